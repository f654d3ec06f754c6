// Debug circles and cylinders: segment counts, closed circles, nothing for too few sides.
#include <gtest/gtest.h>

#include <functional>

#include "core/utilities/RenderUtilityZyr.h"
#include "engine/render/Gizmos.h"
#include "engine/testing/EngineTest.h"

/// Runs the test's drawing inside the gizmo callback, where gizmo drawing takes effect.
class GizmoUtilityZyrTestDrawer : public engine::Behaviour {
 public:
  // The fixture sets this right after adding the component and before the step that runs the
  // callback; while empty, nothing is drawn.
  std::function<void()> draw;
  void OnDrawGizmos() override {
    if (draw) draw();
  }
};

namespace {

// Collects shapes in the order they are drawn. They pile up over frames until `lines` is cleared.
struct LineSink : engine::DebugDrawSink {
  std::vector<engine::DebugShape> lines;
  void Draw(const engine::DebugShape& shape) override { lines.push_back(shape); }
};

class GizmoUtilityZyrTest : public engine::testing::EngineTest {
 protected:
  LineSink sink;
  // Runs `draw` in one stepped frame and returns a copy of all lines recorded so far. The sink is
  // installed only around that step. The drawer object stays alive, so before drawing again a test
  // clears the sink and destroys the drawers.
  std::vector<engine::DebugShape> DrawOneFrame(std::function<void()> draw) {
    engine::Gizmos::SetSink(&sink);
    Make("Drawer")->AddComponent<GizmoUtilityZyrTestDrawer>()->draw = std::move(draw);
    Step();
    engine::Gizmos::SetSink(nullptr);
    return sink.lines;
  }
};

struct CircleCase {
  const char* name;
  std::function<void()> draw;
  std::size_t lines;
};

TEST_F(GizmoUtilityZyrTest, SegmentCounts) {
  const engine::Vector3 c(1, 2, 3);
  // A circle of n points has n − 1 segments. The cylinder has two such rims plus n uprights, so 5
  // sides give 4 + 4 + 5 = 13 lines.
  const CircleCase cases[] = {
      {"CircleY 5", [c] { GizmoUtilityZyr::DrawCircleY(c, 1, 5); }, 4},
      {"CircleXY 9", [c] { GizmoUtilityZyr::DrawCircleXY(c, 1, 9); }, 8},
      {"CircleY 1", [c] { GizmoUtilityZyr::DrawCircleY(c, 1, 1); }, 0},
      {"CircleY 0", [c] { GizmoUtilityZyr::DrawCircleY(c, 1, 0); }, 0},
      {"Cylinder 5", [c] { GizmoUtilityZyr::DrawCylinderY(c, 1, 2, 5); }, 4 + 4 + 5},
      {"Line", [c] { GizmoUtilityZyr::DrawLine(c, 90, 3); }, 1},
  };
  for (const CircleCase& k : cases) {
    SCOPED_TRACE(k.name);
    sink.lines.clear();
    std::vector<engine::DebugShape> lines = DrawOneFrame(k.draw);
    EXPECT_EQ(lines.size(), k.lines);
    for (const engine::DebugShape& s : lines) {
      EXPECT_TRUE(std::isfinite(s.a.x) && std::isfinite(s.b.y));
    }
    // A drawer left alive would draw again in the next case's frame and raise its line count.
    for (auto* d : engine::FindObjectsOfType<GizmoUtilityZyrTestDrawer>()) DestroyImmediate(d->gameObject());
  }
}

TEST_F(GizmoUtilityZyrTest, CircleClosesAndLineHasItsLength) {
  std::vector<engine::DebugShape> lines = DrawOneFrame([] { GizmoUtilityZyr::DrawCircleY({0, 0, 0}, 2, 5); });
  ASSERT_EQ(lines.size(), 4u);
  // The fifth point lies at 360 degrees, so the last line must end where the first one starts, at
  // angle 0 and (2, 0, 0).
  EXPECT_NEAR((lines.front().a - lines.back().b).magnitude(), 0, 1e-4);
  EXPECT_NEAR((lines.front().a - engine::Vector3(2, 0, 0)).magnitude(), 0, 1e-4);
  sink.lines.clear();
  for (auto* d : engine::FindObjectsOfType<GizmoUtilityZyrTestDrawer>()) DestroyImmediate(d->gameObject());
  lines = DrawOneFrame([] { GizmoUtilityZyr::DrawLine({1, 0, 0}, 90, 3); });
  ASSERT_EQ(lines.size(), 1u);
  // An angle of 90 degrees points along +y, so a length of 3 from (1, 0, 0) ends at (1, 3, 0).
  EXPECT_NEAR((lines[0].b - engine::Vector3(1, 3, 0)).magnitude(), 0, 1e-4);
}

}  // namespace
