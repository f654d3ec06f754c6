// The curve builder: checking the text, taking the track (from the level's template when it has
// one), the arc-length table, placing the cells along the track and removing them again.
#include "levels/builders/GenericCurveLevelController.h"

#include <algorithm>

#include "core/levels/LevelManager.h"
#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "levels/builders/ICurveColorDataSetupable.h"
#include "levels/builders/ICurveDataSetupable.h"

namespace {

constexpr const char* kTag = "Curve Level Controller - ";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

void GenericCurveLevelController::Start() { FillLookups(); }

// Each map is cleared first, so a repeated call reflects the current lists. The records are
// copied: later edits to the lists have no effect until this runs again.
void GenericCurveLevelController::FillLookups() {
  _idToColorData.clear();
  for (const GenericCurveColorData& colorData : ColorDataList) {
    // `emplace` leaves an existing key alone, which is what makes the first record win; its false
    // result marks the duplicate.
    if (!_idToColorData.emplace(colorData.ID, colorData).second)
      engine::Log::Warning(std::string(kTag) + "colour ID " + Quoted(colorData.ID) +
                               " is listed more than once in ColorDataList; the first record is used",
                           this);
  }
  _idToPrefab.clear();
  // Also keeps the first record of a repeated ID, but without a warning.
  for (const auto& piece : LevelPieceList) _idToPrefab.emplace(piece.ID, piece);
  _ignoredCharactersSet =
      std::unordered_set<std::string>(IgnoredCharactersList.begin(), IgnoredCharactersList.end());
  _lookupsFilled = true;
}

// The leading space is part of the result, so messages read correctly both with and without a
// level name.
std::string GenericCurveLevelController::LevelNameSuffix() const {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels || !levels->LevelDataSOSource) return "";
  return " " + Quoted(levels->LevelDataSOSource->name());
}

std::shared_ptr<LevelDataSerializable_GenericCurve> GenericCurveLevelController::CurrentCurveRecord() const {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  if (!levels) {
    engine::Log::Error(std::string(kTag) + "no LevelManager in the scene; the level is not built", this);
    return nullptr;
  }
  // The cast gives null for a level of another type and also for an empty `CurrentLevelData`, so
  // both end in the same error.
  auto record = std::dynamic_pointer_cast<LevelDataSerializable_GenericCurve>(levels->CurrentLevelData);
  if (!record)
    engine::Log::Error(std::string(kTag) + "the current level" + LevelNameSuffix() +
                           " is not a curve level; the level is not built",
                       this);
  return record;
}

// Chooses the track for this build and leaves `MeshGenerator` pointing at it. The flag tells
// whether that track belongs to a template instance, and the scene's own track is remembered so
// that later levels can return to it.
bool GenericCurveLevelController::TakeTrack(const LevelDataSerializable_GenericCurve& record) {
  if (record.Prefab) {
    // Saved only while `MeshGenerator` is the scene's track; saving after an earlier template took
    // over would lose the scene's track for good.
    if (!_meshGeneratorFromTemplate) _sceneMeshGenerator = MeshGenerator;
    engine::GameObject* prefab = record.Prefab.get();
    // Keeps the template's own position and rotation, so the track lies where it was authored.
    engine::GameObject* instance =
        engine::Instantiate(prefab, prefab->transform()->position(), prefab->transform()->rotation());
    LevelInstance = engine::Ref<engine::GameObject>(instance);
    auto* track = instance ? instance->GetComponentInChildren<BezierSegment3DMeshGenerator>() : nullptr;
    if (track) {
      MeshGenerator = engine::Ref<BezierSegment3DMeshGenerator>(track);
      _meshGeneratorFromTemplate = true;
    } else {
      engine::Log::Warning(std::string(kTag) + "the track template " + Quoted(prefab->name()) +
                               " holds no active BezierSegment3DMeshGenerator; the scene's track is used",
                           this);
      // `MeshGenerator` may still name the track of the previous template, so the scene's track
      // has to be put back before building.
      if (_meshGeneratorFromTemplate) MeshGenerator = _sceneMeshGenerator;
      _meshGeneratorFromTemplate = false;
    }
  } else if (_meshGeneratorFromTemplate) {
    // The previous level's template track is gone with its instance.
    MeshGenerator = _sceneMeshGenerator;
    _meshGeneratorFromTemplate = false;
  }
  // Checked after every branch, since the scene may have no track of its own to fall back on.
  if (!MeshGenerator) {
    engine::Log::Error(std::string(kTag) + "no track (MeshGenerator) for the level" + LevelNameSuffix() +
                           "; the level is not built",
                       this);
    return false;
  }
  return true;
}

// Each stage relies on the one before: lookups, record, text check, track, mesh, arc-length table,
// then the cells. A failing stage returns before any cell is placed.
void GenericCurveLevelController::Setup() {
  // `Setup` may be called before the component has started; without this the lookups would be
  // empty and every cell would count as unknown.
  if (!_lookupsFilled) FillLookups();
  std::shared_ptr<LevelDataSerializable_GenericCurve> record = CurrentCurveRecord();
  if (!record) return;
  // Fills the lane data that the colour check and the placement loop read, so it must come first.
  record->ConvertStringsToData();

  // Everything the text can get wrong is checked here, before the first object is spawned.
  if (UseColors &&
      !record->ValidateColorCells([this](const std::string& id) { return _idToPrefab.count(id) != 0; }, this))
    return;

  if (!TakeTrack(*record)) return;
  // Taken only after `TakeTrack`, which may have exchanged the track.
  BezierSegment3DMeshGenerator* track = MeshGenerator.get();
  if (!track->HasGeneratedMesh || AlwaysGenerateMesh) track->GenerateMesh();
  // Checked again because the generation just attempted can leave the track without a mesh.
  if (!track->HasGeneratedMesh) {
    engine::Log::Error(std::string(kTag) + "the track " + Quoted(track->gameObject()->name()) +
                           " has no mesh; the level" + LevelNameSuffix() + " is not built",
                       this);
    return;
  }
  // Must follow the choice of track and precede the loop, because `Place` looks up every cell in
  // this table.
  PresampleDistances();
  const float length = track->TotalLength;

  // A copy: templates set up below may touch the record.
  const std::vector<LevelDataSerializable_GenericCurve::LaneData> lanes = record->Data;
  const int laneCount = static_cast<int>(lanes.size());
  for (int lane = 0; lane < laneCount; ++lane) {
    // With `SpawnWidth` 4 and three lanes the offsets are -2, 0 and 2.
    const float x = LevelDataSerializable_GenericCurve::LaneSideOffset(lane, laneCount, SpawnWidth);
    const std::vector<std::string>& cells = lanes[static_cast<std::size_t>(lane)].IDList;
    const int cellCount = static_cast<int>(cells.size());
    for (int j = 0; j < cellCount; ++j) {
      // The same `UseColors` flag governs the split and the check above, so a cell is read here as
      // it was validated.
      const auto parts =
          LevelDataSerializable_GenericCurve::SplitCell(cells[static_cast<std::size_t>(j)], UseColors);
      auto it = _idToPrefab.find(parts.ID);
      if (it == _idToPrefab.end()) {
        // Unknown IDs are skipped silently unless the debug flag is on; the ignore set only
        // suppresses the warning and does not change what is built.
        if (DebugLogInvalidCharacters && _ignoredCharactersSet.count(parts.ID) == 0)
          engine::Log::Warning("Invalid ID " + Quoted(parts.ID), this);
        continue;
      }
      // A listed ID without a template is a deliberate empty cell.
      if (!it->second.Prefab) continue;
      // The position depends on the cell's index, so skipped cells still take up their space: in a
      // lane of five, cell 1 stands at 0.25 whether or not cell 0 placed anything.
      Place(it->second, parts.ID, parts.ColorID,
            LevelDataSerializable_GenericCurve::CellFraction(j, cellCount), x, length);
    }
  }
}

void GenericCurveLevelController::Place(const GenericStraightRunnerLevelSerializableData& piece,
                                        const std::string& id, const std::string& colorID, float f, float x,
                                        float length) {
  // The even spacing is in length, not in the curve's parameter: on a track of 60 units fraction
  // 0.25 means 15 units, and the table turns that into t.
  const float t = GetTForDistance(length * f);
  engine::Vector3 normal, forward;
  const engine::Vector3 position = GetPositionForwardNormalForT(t, normal, forward);
  // Normalized so that `x` stays a distance in world units even if normal and forward are not
  // exactly perpendicular.
  const engine::Vector3 side = engine::Vector3::Cross(normal, forward).normalized();
  // The object looks along the track with its up axis on the track's normal, so it follows slopes
  // and banking.
  engine::GameObject* instance = engine::Instantiate(piece.Prefab.get(), position + side * x,
                                                     engine::Quaternion::LookRotation(forward, normal));
  if (!instance) return;
  // Recorded before the set-up calls below, so `Unsetup` can find the object whatever they do.
  InstanceList.emplace_back(instance);
  if (auto* colorSetupable = instance->GetComponent<ICurveColorDataSetupable>()) {
    // Without colours every cell names the empty colour ID: its record when one is listed, else
    // plain white without an error, since nothing in the text can name a colour.
    GenericCurveColorData colorData;
    colorData.ID = colorID;
    // An unlisted colour logs an error only in colour mode. With colours off, the lookup runs only
    // if the empty ID has a record.
    if (UseColors || _idToColorData.count(colorID) != 0) colorData = GetColorDataByID(colorID);
    colorSetupable->Setup(colorData);
  }
  // Comes after the colour, so a component that receives both already has its colour when its cell
  // data arrives.
  if (auto* dataSetupable = instance->GetComponent<ICurveDataSetupable>()) dataSetupable->Setup(id, f, x);
}

// `MeshGenerator` is left as it is, even when it names the track of the destroyed instance; the
// next `TakeTrack` sees the flag and restores or replaces it.
void GenericCurveLevelController::Unsetup(bool isQuittingGameplay) {
  if (LevelInstance) engine::Destroy(LevelInstance.get());
  ListUtilityZyr::DestroyObjects(InstanceList);
}

GenericCurveColorData GenericCurveLevelController::GetColorDataByID(const std::string& id) const {
  auto it = _idToColorData.find(id);
  if (it != _idToColorData.end()) return it->second;
  engine::Log::Error(
      std::string(kTag) + "no colour record with ID " + Quoted(id) + " in ColorDataList; white is used",
      this);
  GenericCurveColorData fallback;
  // The requested ID is kept in the white record, so the receiver still learns which colour the
  // cell named.
  fallback.ID = id;
  return fallback;
}

// Both output vectors are written on either path, so callers may pass them uninitialised.
engine::Vector3 GenericCurveLevelController::GetPositionForwardNormalForT(float t, engine::Vector3& normal,
                                                                          engine::Vector3& forward) const {
  if (!MeshGenerator) {
    normal = engine::Vector3::up();
    forward = engine::Vector3::forward();
    return engine::Vector3::zero();
  }
  return MeshGenerator->GetPositionForwardNormalForT(t, normal, forward);
}

void GenericCurveLevelController::PresampleDistances() {
  if (_sampleCount < 2)
    engine::Log::Warning(std::string(kTag) + "_sampleCount is " + std::to_string(_sampleCount) +
                             "; the arc-length table needs at least 2 entries, 2 are used",
                         this);
  _tLengthList = SampleTLengthTable(MeshGenerator.get(), _sampleCount);
}

float GenericCurveLevelController::GetTForDistance(float distance) const {
  return TForDistance(_tLengthList, distance);
}

// Walks the track once and adds up straight distances between neighbouring samples. The sums
// approach the curve's length from below as the sample count grows, so the last entry can differ
// from the track's own `TotalLength`.
GenericCurveLevelController::TLengthTable GenericCurveLevelController::SampleTLengthTable(
    const BezierSegment3DMeshGenerator* track, int sampleCount) {
  TLengthTable table;
  if (!track) return table;
  // At least two samples keep the divisor `count - 1` above zero.
  const int count = std::max(sampleCount, 2);
  table.reserve(static_cast<std::size_t>(count));
  engine::Vector3 previous = track->GetPositionForT(0.0f);
  table.emplace_back(0.0f, 0.0f);
  float length = 0.0f;
  for (int i = 1; i < count; ++i) {
    // Five samples give 0, 0.25, 0.5, 0.75 and 1; the last is exactly 1, so the track's end is
    // included.
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    const engine::Vector3 position = track->GetPositionForT(t);
    length += engine::Vector3::Distance(previous, position);
    table.emplace_back(t, length);
    previous = position;
  }
  return table;
}

float GenericCurveLevelController::TForDistance(const TLengthTable& table, float distance) {
  // A linear scan: the mover overwrites the last length, so the table need not be ordered.
  for (std::size_t c = 0; c < table.size(); ++c) {
    // The strict test steps over entries of equal length, as on a stretch where the track does not
    // move. The negated form also skips a NaN length.
    if (!(table[c].y > distance)) continue;
    // Reached only when the distance lies below the first length; there is no earlier entry to
    // interpolate from.
    if (c == 0) return table[0].x;
    const engine::Vector2& previous = table[c - 1];
    const engine::Vector2& current = table[c];
    // previous.y <= distance < current.y, so the span is never 0.
    const float share = engine::Mathf::Clamp01((distance - previous.y) / (current.y - previous.y));
    // For entries (0, 0), (0.5, 10), (1, 30) and distance 20 the share is (20 - 10) / (30 - 10) =
    // 0.5, so t = 0.5 + 0.5 * 0.5 = 0.75.
    return previous.x + (current.x - previous.x) * share;
  }
  // Also the answer for an empty table, so a lookup without samples lands on the track's end.
  return 1.0f;
}

ENGINE_REGISTER_TYPE(GenericCurveLevelController) {
  using C = GenericCurveLevelController;
  type.Base<GameplayBehaviourBase>();
  type.Field("MeshGenerator", &C::MeshGenerator);
  type.Field("ColorDataList", &C::ColorDataList);
  type.Field("SpawnWidth", &C::SpawnWidth);
  type.Field("UseColors", &C::UseColors);
  type.Field("AlwaysGenerateMesh", &C::AlwaysGenerateMesh);
  type.Field("DebugLogInvalidCharacters", &C::DebugLogInvalidCharacters);
  type.Field("IgnoredCharactersList", &C::IgnoredCharactersList);
  type.Field("LevelPieceList", &C::LevelPieceList);
  type.Field("LevelInstance", &C::LevelInstance);
  type.Field("InstanceList", &C::InstanceList);
  type.Field("_sampleCount", &C::_sampleCount);
  // Registered by name so that the table can be rebuilt through reflection, for instance after
  // `_sampleCount` changes.
  type.Method("PresampleDistances", &C::PresampleDistances);
}
