// The tool settings: snapping (halves to even) and spacing of a parent's children, a snap factor
// of 0, the MIDI example's notes as gizmo lines, and the settings' defaults.
#include "interface/devtools/ToolData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DataFile.h"
#include "engine/object/GameObject.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RecordingDebugDraw.h"

namespace {

using engine::Vector3;

// Exercises the spacing tool on small parent and child hierarchies, then the MIDI example's gizmo
// output and the settings types. Tool builds a parent with one child per position and a component
// pointing at it; a test sets factors, runs an operation and reads the children back. The gizmo
// test steps frames and compares the text of a recording debug draw. The settings test needs no
// scene objects and loads its assets from text.
class ToolDataTest : public engine::testing::EngineTest {
 protected:
  // Every call makes a new parent and tool, so loop cases don't share children. Child i takes
  // positions[i], which lets results be compared by index.
  ChangeObjectSpacing* Tool(const std::vector<Vector3>& positions) {
    engine::GameObject* parent = Make("Parent");
    for (std::size_t i = 0; i < positions.size(); ++i)
      Make("Child" + std::to_string(i), parent->transform())->transform()->set_position(positions[i]);
    auto* tool = Make("Tool")->AddComponent<ChangeObjectSpacing>();
    tool->Parent = parent->transform();
    return tool;
  }
  // Values come in child order, not sorted, so a test can see that each child kept its own place.
  static std::vector<float> Xs(const ChangeObjectSpacing* tool) {
    std::vector<float> out;
    for (int i = 0; i < tool->Parent->childCount(); ++i)
      out.push_back(tool->Parent->GetChild(i)->position().x);
    return out;
  }
};

TEST_F(ToolDataTest, SnapRoundsToTheNearestMultipleWithHalvesToEven) {
  const struct {
    float value;
    float factor;
    // The value is divided by the factor, rounded and multiplied back: 44 / 15 is about 2.93,
    // rounds to 3 and gives 45. Exact halves go to the even neighbour, so 2.5 becomes 2 but 3.5
    // becomes 4.
    float snapped;
  } cases[] = {{0.34f, 0.1f, 0.3f}, {2.5f, 1, 2}, {3.5f, 1, 4},      {-2.5f, 1, -2},
               {0.36f, 0.1f, 0.4f}, {7, 5, 5},    {-0.04f, 0.1f, 0}, {44, 15, 45}};
  for (const auto& c : cases)
    EXPECT_NEAR(ChangeObjectSpacing::Snap(c.value, c.factor), c.snapped, 1e-5f)
        << c.value << " by " << c.factor;
}

TEST_F(ToolDataTest, SnapPositionMovesEveryChild) {
  ChangeObjectSpacing* tool = Tool({Vector3(0.34f, 1.26f, -0.05f), Vector3(2.5f, 0, 0)});
  // Uses the default factor, which behaves as 0.1 here: 1.26 goes to 1.3, and -0.05 is half a step
  // and goes to the even multiple 0.
  tool->ExecuteSnapPosition();
  const Vector3 first = tool->Parent->GetChild(0)->position();
  EXPECT_NEAR(first.x, 0.3f, 1e-5f);
  EXPECT_NEAR(first.y, 1.3f, 1e-5f);
  EXPECT_NEAR(first.z, 0.0f, 1e-5f);
  // The second child came through the first snap still at 2.5, so a factor of 1 now meets an exact
  // half and takes it to 2.
  tool->SnapPositionFactor = 1;
  tool->ExecuteSnapPosition();
  EXPECT_NEAR(tool->Parent->GetChild(1)->position().x, 2.0f, 1e-5f);
}

TEST_F(ToolDataTest, SnapRotationRebuildsTheRotation) {
  ChangeObjectSpacing* tool = Tool({Vector3()});
  engine::Transform* child = tool->Parent->GetChild(0);
  child->set_eulerAngles(Vector3(0, 50, 0));
  tool->ExecuteSnapRotation();
  EXPECT_NEAR(child->eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(ToolDataTest, SpacingSpreadsFromTheMinimum) {
  const struct {
    std::vector<float> xs;
    float factor;
    // Each distance from the smallest x is multiplied by the factor. For 1, 2, 4 by 2.5 the
    // distances 0, 1, 3 become 0, 2.5, 7.5, giving 1, 3.5, 8.5. The second row shows that child
    // order does not matter.
    std::vector<float> spaced;
  } cases[] = {{{1, 2, 4}, 2.5f, {1, 3.5f, 8.5f}},
               {{4, 2, 1}, 2.5f, {8.5f, 3.5f, 1}},
               {{-1, 1}, 0.5f, {-1, 0}},
               {{3}, 2.5f, {3}}};
  for (const auto& c : cases) {
    std::vector<Vector3> positions;
    for (float x : c.xs) positions.emplace_back(x, 5, 0);
    ChangeObjectSpacing* tool = Tool(positions);
    tool->SpacingFactor = c.factor;
    tool->ExecuteSpacing();
    const std::vector<float> got = Xs(tool);
    // Sizes must match before the loop below indexes both lists.
    ASSERT_EQ(got.size(), c.spaced.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.spaced[i], 1e-5f);
    for (int i = 0; i < tool->Parent->childCount(); ++i)
      EXPECT_NEAR(tool->Parent->GetChild(i)->position().y, 5, 1e-5f);  // the minimum's own axis stays
  }
  // A parent without children has no minimum to spread from; the call must pass without logging a
  // problem.
  ChangeObjectSpacing* empty = Tool({});
  empty->ExecuteSpacing();
  EXPECT_EQ(Problems(), "");
}

TEST_F(ToolDataTest, SnapFactorOfZeroOrLessLeavesTheChildrenWithAWarning) {
  for (float factor : {0.0f, -1.0f}) {
    // Clearing per factor keeps the warning count below from adding up over the loop.
    log->Clear();
    ChangeObjectSpacing* tool = Tool({Vector3(0.34f, 0, 0)});
    tool->SnapPositionFactor = factor;
    tool->SnapRotationFactor = factor;
    tool->Parent->GetChild(0)->set_eulerAngles(Vector3(0, 50, 0));
    tool->ExecuteSnapPosition();
    tool->ExecuteSnapRotation();
    EXPECT_NEAR(tool->Parent->GetChild(0)->position().x, 0.34f, 1e-6f);
    EXPECT_NEAR(tool->Parent->GetChild(0)->eulerAngles().y, 50.0f, 1e-3f);
    // The position snap and the rotation snap together leave two warnings for each factor.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2u) << factor;
  }
}

TEST_F(ToolDataTest, MidiNotesDrawAsGizmoLines) {
  engine::RenderSystem::Get();
  engine::testing::RecordingDebugDraw recorder;
  auto* midi = Make("Midi")->AddComponent<DryWetMidiExampleUsage>();
  auto note = [](int number, double time, double length) {
    DryWetMidiExampleUsage::NoteInfo n;
    n.NoteNumber = number;
    n.TimeMetric = time;
    n.LengthMetric = length;
    return n;
  };
  // Note numbers become y and one second is 10 units of x. The middle note starts at 0.5 * 10 = 5
  // and ends at 5 + 0.5 + 0.25 = 5.75; its number, -1, draws in red instead of green.
  midi->NoteInfoList = {note(60, 0, 0.5), note(-1, 0.5, 0.25), note(62, 1, 1)};
  midi->GizmoLengthOffset = 0.5f;
  Step();
  // x from the start time scaled per second; the length is added as given (scaled by the
  // length scale only), after the offset.
  EXPECT_EQ(recorder.Text(),
            "line (0,60,0)-(1,60,0) 00FF00FF\n"
            "line (5,-1,0)-(5.75,-1,0) FF0000FF\n"
            "line (10,62,0)-(11.5,62,0) 00FF00FF");
  // The limit is exclusive: 1 leaves only the note at index 0. The recorded text holds just the
  // latest frame, as the earlier three lines are gone.
  midi->GizmoMaxDrawIndex = 1;
  Step();
  EXPECT_EQ(recorder.Text(), "line (0,60,0)-(1,60,0) 00FF00FF");
  midi->GizmosDraw = false;
  Step();
  EXPECT_EQ(recorder.Text(), "");
  // Drawn only while selected once "always" is off.
  midi->GizmosDraw = true;
  midi->GizmosDrawAlways = false;
  Step();
  EXPECT_EQ(recorder.Text(), "");
  // Selecting the object brings the drawing back, still cut to one note by the draw index set
  // above.
  engine::Gizmos::Select(midi->gameObject());
  Step();
  EXPECT_EQ(recorder.Text(), "line (0,60,0)-(1,60,0) 00FF00FF");
}

TEST_F(ToolDataTest, SettingsDefaultsAndData) {
  BakeStaticCubemap bake;
  EXPECT_EQ(bake.CubemapSize, 256);
  EXPECT_EQ(bake.AntiAliasing, BakeStaticCubemap::AntialiasingType::AA_4);
  // -1 has every bit set, so the default mask includes all layers.
  EXPECT_EQ(static_cast<int>(bake.CameraLayerMask), -1);
  EXPECT_EQ(bake.CubemapFilterMode, engine::FilterMode::Trilinear);
  TextureExporterMono exporter;
  EXPECT_EQ(exporter.WrapMode, engine::TextureWrapMode::Clamp);
  EXPECT_NE(exporter.Gradient, nullptr);
  EXPECT_EQ(PhysicsMatrixAndLayersDataSO::kLayerCount, 32);
  EXPECT_EQ(PhysicsMatrixAndLayersDataSO::kFirstUserLayer, 8);
  const PhysicsMatrixAndLayersDataSO::PhysicsMatrixData pair(3, 9, true);
  EXPECT_EQ(pair.Layer1, 3);
  EXPECT_EQ(pair.Layer2, 9);
  EXPECT_TRUE(pair.IsColliding);

  // A scene names the cubemap asset and the enumerations by value name.
  engine::DataFile::LoadAssetText(R"({"$type": "Cubemap", "faceSize": 64})", "sky.json", "Sky");
  // The cast gives null when the text yields another type, so the pointer is asserted before use.
  // Layers 8 and 9 are the first two user layers by the constants above.
  auto* matrix = dynamic_cast<PhysicsMatrixAndLayersDataSO*>(engine::DataFile::LoadAssetText(
      R"({"$type": "PhysicsMatrixAndLayersDataSO", "_layerNameList": ["Ground"],
          "_physics3DLayerCollisionMatrix": [{"Layer1": 8, "Layer2": 9, "IsColliding": false}]})",
      "matrix.json", "Matrix"));
  ASSERT_NE(matrix, nullptr);
  auto* resolutions = dynamic_cast<ResolutionListDataSO*>(engine::DataFile::LoadAssetText(
      R"({"$type": "ResolutionListDataSO", "ResolutionList": [[1080, 1920], [750, 1334]]})", "res.json", "Res"));
  ASSERT_NE(resolutions, nullptr);
  EXPECT_EQ(resolutions->ResolutionList,
            (std::vector<engine::Vector2Int>{engine::Vector2Int(1080, 1920), engine::Vector2Int(750, 1334)}));
  // The size is asserted first because the next line indexes entry 0.
  ASSERT_EQ(matrix->_physics3DLayerCollisionMatrix.size(), 1u);
  EXPECT_EQ(matrix->_physics3DLayerCollisionMatrix[0].Layer2, 9);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
