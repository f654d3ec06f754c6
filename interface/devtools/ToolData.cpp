// The snapping and spacing tool, the MIDI example's gizmos, and the tool settings' registration.
#include "interface/devtools/ToolData.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"

// ---- ChangeObjectSpacing ----

float ChangeObjectSpacing::Snap(float value, float factor) { return std::nearbyint(value / factor) * factor; }

// Rounds x, y and z of each direct child separately to the nearest multiple of the factor, through
// Snap. With a factor of 0.5, 1.3 becomes 2.6 steps, rounds to 3 and lands on 1.5. In the default
// rounding mode a value exactly halfway goes to the even step, so with a factor of 1 both 1.5 and
// 2.5 become 2.
void ChangeObjectSpacing::ExecuteSnapPosition() {
  if (!Parent) return;
  // Snap divides by the factor, so zero has to be stopped here. The negated test also catches NaN,
  // which a plain "<= 0" would let through.
  if (!(SnapPositionFactor > 0)) {
    engine::Log::Warning("ChangeObjectSpacing: the position snap factor must be above 0; nothing snapped",
                         {this});
    return;
  }
  for (int i = 0; i < Parent->childCount(); ++i) {
    engine::Transform* child = Parent->GetChild(i);
    const engine::Vector3 p = child->position();
    child->set_position(engine::Vector3(Snap(p.x, SnapPositionFactor), Snap(p.y, SnapPositionFactor),
                                        Snap(p.z, SnapPositionFactor)));
  }
}

// Works like ExecuteSnapPosition, but on the three Euler angles: each is rounded on its own and
// the rotation is rebuilt from the result. With a factor of 15, an angle of 37 is about 2.47 steps
// and becomes 30.
void ChangeObjectSpacing::ExecuteSnapRotation() {
  if (!Parent) return;
  if (!(SnapRotationFactor > 0)) {
    engine::Log::Warning("ChangeObjectSpacing: the rotation snap factor must be above 0; nothing snapped",
                         {this});
    return;
  }
  for (int i = 0; i < Parent->childCount(); ++i) {
    engine::Transform* child = Parent->GetChild(i);
    // One orientation can be written as several angle triples, so the result depends on the triple
    // reported here.
    const engine::Vector3 e = child->eulerAngles();
    child->set_rotation(engine::Quaternion::Euler(
        Snap(e.x, SnapRotationFactor), Snap(e.y, SnapRotationFactor), Snap(e.z, SnapRotationFactor)));
  }
}

// Scales each direct child's offset from the group's minimum corner. Children at x = 1, 3 and 6
// with a factor of 2 move to 1, 5 and 11. A factor of 1 changes nothing and 0 gathers the children
// in the corner. Running it again scales the already scaled offsets.
void ChangeObjectSpacing::ExecuteSpacing() {
  // The minimum search starts from child 0, so at least one child must exist.
  if (!Parent || Parent->childCount() == 0) return;
  // The minimum is taken per axis, so the corner may be a point where no child stands: (0, 5, 0)
  // and (4, 1, 0) give (0, 1, 0).
  engine::Vector3 m = Parent->GetChild(0)->position();
  for (int i = 1; i < Parent->childCount(); ++i) {
    const engine::Vector3 p = Parent->GetChild(i)->position();
    m = engine::Vector3(std::min(m.x, p.x), std::min(m.y, p.y), std::min(m.z, p.z));
  }
  // Moving waits for a second pass because m must cover all children first; otherwise early
  // children would be scaled from a different corner than later ones.
  for (int i = 0; i < Parent->childCount(); ++i) {
    engine::Transform* child = Parent->GetChild(i);
    child->set_position(m + (child->position() - m) * SpacingFactor);
  }
}

// ---- DryWetMidiExampleUsage ----

void DryWetMidiExampleUsage::OnDrawGizmos() {
  // This test and the one in OnDrawGizmosSelected are opposites, so the notes are not drawn twice
  // when both callbacks run.
  if (GizmosDrawAlways) DrawNotes();
}

void DryWetMidiExampleUsage::OnDrawGizmosSelected() {
  if (!GizmosDrawAlways) DrawNotes();
}

// Draws one horizontal line per note, with time along x and the note number as height.
void DryWetMidiExampleUsage::DrawNotes() const {
  if (!GizmosDraw || NoteInfoList.empty()) return;
  // The limit is a count, not a last index: a value of 3 draws entries 0, 1 and 2. Raising
  // negatives to 0 before the cast matters, since -1 as size_t would be huge and lift the limit.
  const std::size_t count =
      std::min(NoteInfoList.size(), static_cast<std::size_t>(std::max(0, GizmoMaxDrawIndex)));
  for (std::size_t i = 0; i < count; ++i) {
    const NoteInfo& n = NoteInfoList[i];
    // A negative note number marks a rest; it still gets a line, at its own negative multiple of
    // the note height.
    engine::Gizmos::set_color(n.NoteNumber < 0 ? GizmoColorRest : GizmoColorNote);
    const float x = GizmoDistancePerSecond * static_cast<float>(n.TimeMetric);
    const float y = GizmoHeightPerNote * static_cast<float>(n.NoteNumber);
    // The length has its own scale, so lines match the time axis only when GizmoLengthScale equals
    // GizmoDistancePerSecond. The offset moves the end but not the start. With distance 2, time 3,
    // scale 2, length 0.5 and offset 0.1, the line runs from 6 to 7.1.
    const float end = GizmoLengthOffset + x + GizmoLengthScale * static_cast<float>(n.LengthMetric);
    engine::Gizmos::DrawLine(engine::Vector3(x, y, 0), engine::Vector3(end, y, 0));
  }
}

// ---- registration ----

ENGINE_ENUM_VALUES(BakeStaticCubemap::AntialiasingType, None, AA_2, AA_4, AA_8)

ENGINE_REGISTER_TYPE(TextureExporterMono) {
  using C = TextureExporterMono;
  type.Base<engine::Behaviour>();
  // The registered name is a separate string: renaming the member does not change it, and lookups
  // by name depend on it.
  type.Field("Gradient", &C::Gradient);
  type.Field("Width", &C::Width);
  type.Field("Height", &C::Height);
  type.Field("UseMip", &C::UseMip);
  type.Field("WrapMode", &C::WrapMode);
}

ENGINE_REGISTER_TYPE(BakeStaticCubemap) {
  using C = BakeStaticCubemap;
  type.Base<engine::Behaviour>();
  type.Field("RenderPosition", &C::RenderPosition);
  type.Field("Cubemap", &C::Cubemap);
  type.Field("CubemapSize", &C::CubemapSize);
  type.Field("CameraDepth", &C::CameraDepth);
  type.Field("CameraLayerMask", &C::CameraLayerMask);
  type.Field("CameraBackgroundColor", &C::CameraBackgroundColor);
  type.Field("CameraNearPlane", &C::CameraNearPlane);
  type.Field("CameraFarPlane", &C::CameraFarPlane);
  type.Field("CameraUseOcclusion", &C::CameraUseOcclusion);
  type.Field("CameraHDR", &C::CameraHDR);
  type.Field("CubemapFilterMode", &C::CubemapFilterMode);
  type.Field("AntiAliasing", &C::AntiAliasing);
  type.Field("CreateIndividualImages", &C::CreateIndividualImages);
  type.Field("ShouldRotateOriginal", &C::ShouldRotateOriginal);
}

ENGINE_REGISTER_TYPE(PropertyRemoverFromAnimationClip) {
  using C = PropertyRemoverFromAnimationClip;
  type.Base<engine::Behaviour>();
  type.Field("AnimationToEdit", &C::AnimationToEdit);
  type.Field("RemovePosition", &C::RemovePosition);
  type.Field("RemoveRotation", &C::RemoveRotation);
  type.Field("RemoveScale", &C::RemoveScale);
}

ENGINE_REGISTER_TYPE(ResolutionListDataSO) {
  type.Base<engine::Asset>();
  type.Field("ResolutionList", &ResolutionListDataSO::ResolutionList);
}

ENGINE_REGISTER_TYPE(LevelDataParsingManager) {
  using C = LevelDataParsingManager;
  type.Base<engine::Behaviour>();
  type.Field("FileNameSuffix", &C::FileNameSuffix);
  type.Field("PathRelativeToAssets", &C::PathRelativeToAssets);
  type.Field("LevelText", &C::LevelText);
  type.Field("TextLinesPerData", &C::TextLinesPerData);
  type.Field("ClassName", &C::ClassName);
  type.Method("ParseCreateFiles", &C::ParseCreateFiles);
  type.Method("ReparseAllLevelData", &C::ReparseAllLevelData);
}

ENGINE_REGISTER_TYPE(PhysicsMatrixAndLayersDataSO::PhysicsMatrixData) {
  using C = PhysicsMatrixAndLayersDataSO::PhysicsMatrixData;
  type.Field("Layer1", &C::Layer1);
  type.Field("Layer2", &C::Layer2);
  type.Field("IsColliding", &C::IsColliding);
}

ENGINE_REGISTER_TYPE(PhysicsMatrixAndLayersDataSO) {
  using C = PhysicsMatrixAndLayersDataSO;
  type.Base<engine::Asset>();
  type.Field("_layerNameList", &C::_layerNameList);
  type.Field("_physics3DLayerCollisionMatrix", &C::_physics3DLayerCollisionMatrix);
  type.Field("_physics2DLayerCollisionMatrix", &C::_physics2DLayerCollisionMatrix);
}

ENGINE_REGISTER_TYPE(ChangeObjectSpacing) {
  using C = ChangeObjectSpacing;
  type.Base<engine::Behaviour>();
  type.Field("Parent", &C::Parent);
  type.Field("SpacingFactor", &C::SpacingFactor);
  type.Field("SnapPositionFactor", &C::SnapPositionFactor);
  type.Field("SnapRotationFactor", &C::SnapRotationFactor);
  type.Method("ExecuteSnapPosition", &C::ExecuteSnapPosition);
  type.Method("ExecuteSnapRotation", &C::ExecuteSnapRotation);
  type.Method("ExecuteSpacing", &C::ExecuteSpacing);
}

ENGINE_REGISTER_TYPE(DryWetMidiExampleUsage::NoteInfo) {
  using C = DryWetMidiExampleUsage::NoteInfo;
  // Element type of NoteInfoList. DrawNotes uses NoteNumber, TimeMetric and LengthMetric; Time and
  // Length do not affect the drawing.
  type.Field("NoteNumber", &C::NoteNumber);
  type.Field("Time", &C::Time);
  type.Field("Length", &C::Length);
  type.Field("TimeMetric", &C::TimeMetric);
  type.Field("LengthMetric", &C::LengthMetric);
}

ENGINE_REGISTER_TYPE(DryWetMidiExampleUsage) {
  using C = DryWetMidiExampleUsage;
  type.Base<engine::Behaviour>();
  type.Field("PathInAssets", &C::PathInAssets);
  type.Field("DurationMidi", &C::DurationMidi);
  type.Field("DurationMetric", &C::DurationMetric);
  type.Field("NoteInfoListCount", &C::NoteInfoListCount);
  type.Field("NoteCount", &C::NoteCount);
  type.Field("RestCount", &C::RestCount);
  type.Field("NoteInfoList", &C::NoteInfoList);
  type.Field("GizmosDrawAlways", &C::GizmosDrawAlways);
  type.Field("GizmosDraw", &C::GizmosDraw);
  type.Field("GizmoDistancePerSecond", &C::GizmoDistancePerSecond);
  type.Field("GizmoHeightPerNote", &C::GizmoHeightPerNote);
  type.Field("GizmoColorRest", &C::GizmoColorRest);
  type.Field("GizmoColorNote", &C::GizmoColorNote);
  type.Field("GizmoLengthScale", &C::GizmoLengthScale);
  type.Field("GizmoLengthOffset", &C::GizmoLengthOffset);
  type.Field("GizmoMaxDrawIndex", &C::GizmoMaxDrawIndex);
  type.Method("ReadFileFromPath", &C::ReadFileFromPath);
}
