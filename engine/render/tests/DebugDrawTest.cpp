// Debug drawing: gizmo callbacks of every active object (and of the selected ones), the
// gizmo colour and matrix, and debug lines that last seconds of unscaled time.
#include <gtest/gtest.h>

#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Debug.h"
#include "engine/render/Gizmos.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RecordingDebugDraw.h"

namespace {

using engine::Color;
using engine::Gizmos;
using engine::Vector3;

// Runs frames over small behaviours that draw gizmos and checks what the recording sink received.
// Marker draws from both gizmo callbacks and also from Update, where drawing must have no effect;
// the other behaviours count, trace or shift their calls. Step runs one frame, and the fixture's
// `draw` then holds that frame's shapes, so tests read it straight after each Step.
class Marker : public engine::Behaviour {
 public:
  void OnDrawGizmos() override {
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
    Gizmos::set_color(Color::red());
    Gizmos::DrawWireCube(transform()->position(), {1, 2, 3});
  }
  void OnDrawGizmosSelected() override {
    Gizmos::set_color(Color::green());
    Gizmos::DrawWireSphere({0, 0, 0}, 2);
  }
  void Update() override { Gizmos::DrawLine({9, 9, 9}, {9, 9, 9}); }  // ignored outside the gizmo pass
};

class DebugDrawTest : public engine::testing::EngineTest {
 protected:
  // The result is dropped, so the call is made for its effect. Members are constructed before this
  // body runs, so `draw` already exists.
  DebugDrawTest() { engine::RenderSystem::Get(); }
  engine::testing::RecordingDebugDraw draw;
};

TEST_F(DebugDrawTest, GizmoCallbacksDrawEveryFrameWithFreshColour) {
  auto* go = Make("marker");
  go->transform()->set_position({5, 0, 0});
  go->AddComponent<Marker>();
  Step();
  // The line is drawn before any colour is set and comes out white; the box follows set_color and
  // is red.
  EXPECT_EQ(draw.Text(), "line (0,0,0)-(1,0,0) FFFFFFFF\nwirecube (5,0,0) (1,2,3) FF0000FF");
  Step();
  // Two shapes rather than four: each frame starts its record afresh.
  EXPECT_EQ(draw.lastFrame().size(), 2u);
  EXPECT_EQ(draw.lastFrameNumber(), 2);
}

TEST_F(DebugDrawTest, SelectedObjectsAlsoDrawTheirSelectedGizmos) {
  auto* go = Make("marker");
  go->AddComponent<Marker>();
  Gizmos::Select(go);
  Step();
  EXPECT_EQ(draw.lastFrame().size(), 3u);
  // The sphere comes last, so the selected callback runs after OnDrawGizmos.
  EXPECT_EQ(draw.lastFrame()[2].kind, engine::DebugShape::Kind::WireSphere);
  Gizmos::Select(go, false);
  Step();
  EXPECT_EQ(draw.lastFrame().size(), 2u);
}

TEST_F(DebugDrawTest, InactiveAndDisabledComponentsDrawNothing) {
  auto* go = Make("marker");
  auto* marker = go->AddComponent<Marker>();
  marker->set_enabled(false);
  Step();
  EXPECT_TRUE(draw.lastFrame().empty());
  // Enabled again first, so only the inactive object can explain the empty frame.
  marker->set_enabled(true);
  go->SetActive(false);
  Step();
  EXPECT_TRUE(draw.lastFrame().empty());
}

TEST_F(DebugDrawTest, GizmoMatrixIsPassedWithEachShape) {
  struct Rotated : engine::Behaviour {
    void OnDrawGizmos() override {
      Gizmos::set_matrix(engine::Matrix4x4::Translate({0, 3, 0}));
      Gizmos::DrawCube({0, 0, 0}, {1, 1, 1});
    }
  };
  Make("a")->AddComponent<Rotated>();
  Step();
  ASSERT_EQ(draw.lastFrame().size(), 1u);
  EXPECT_EQ(draw.lastFrame()[0].matrix.GetPosition(), Vector3(0, 3, 0));
}

TEST_F(DebugDrawTest, DebugLinesLastTheirSecondsOfUnscaledTime) {
  // Scaled time stands still at 0, so the lines can only expire by unscaled time.
  engine::Time::set_timeScale(0);
  engine::Debug::DrawLine({0, 0, 0}, {0, 1, 0}, Color::red(), 0.1f);
  // DrawRay takes a direction, so the end is (1,0,0) + (0,0,2) = (1,0,2). Without a colour or
  // duration it is white and lasts one frame.
  engine::Debug::DrawRay({1, 0, 0}, {0, 0, 2});
  Step(0.05f);
  EXPECT_EQ(draw.Text(), "debug line (0,0,0)-(0,1,0) FF0000FF\ndebug line (1,0,0)-(1,0,2) FFFFFFFF");
  Step(0.04f);
  EXPECT_EQ(draw.Text(), "debug line (0,0,0)-(0,1,0) FF0000FF");
  Step(0.02f);
  // The steps add up to 0.05, 0.09 and 0.11 seconds, and the last passes the red line's 0.1.
  EXPECT_EQ(draw.Text(), "");
}

// Gizmo callbacks run only while a sink takes what they draw: a headless run without one skips them.
class Counted : public engine::Behaviour {
 public:
  int calls = 0;
  void OnDrawGizmos() override { ++calls; }
};

TEST_F(DebugDrawTest, GizmoSinkDetachedSkipsGizmoCallbacksAndAttachedRunsThem) {
  auto* counted = Make("counted")->AddComponent<Counted>();
  Step();
  EXPECT_EQ(counted->calls, 1);
  Gizmos::SetSink(nullptr);
  Step();
  Step();
  // Frames without a sink are skipped for good; attaching it again adds one call, not three.
  EXPECT_EQ(counted->calls, 1);
  Gizmos::SetSink(&draw);
  Step();
  EXPECT_EQ(counted->calls, 2);
}

TEST_F(DebugDrawTest, GizmoSinkRunsCallbacksInSearchOrderAsComponentsComeAndGo) {
  struct Named : engine::Behaviour {
    std::string id;
    void OnDrawGizmos() override { engine::testing::Trace(id); }
  };
  auto add = [&](engine::GameObject* go, const std::string& id) {
    auto* n = go->AddComponent<Named>();
    n->id = id;
    return n;
  };
  engine::GameObject* a = Make("a");
  engine::GameObject* b = Make("b");
  engine::GameObject* child = Make("child", a->transform());
  add(b, "b1");
  auto* a1 = add(a, "a1");
  add(child, "c1");
  add(a, "a2");
  Step();
  // Objects go in creation order and components in order of adding within each. b1 was added first
  // but follows a's, and c1 comes last although its object is a child of a.
  EXPECT_EQ(engine::testing::TraceText(true), "a1 a2 b1 c1");
  a1->set_enabled(false);
  a->SetActive(false);
  Step();
  // Switching off a also silences its child.
  EXPECT_EQ(engine::testing::TraceText(true), "b1");
  a->SetActive(true);
  a1->set_enabled(true);
  engine::DestroyImmediate(b);
  Step();
  // a1 returns to its old place ahead of a2 instead of joining at the end.
  EXPECT_EQ(engine::testing::TraceText(true), "a1 a2 c1");
}

}  // namespace

// Registers Behaviour as Marker's base. Marker can be named here because members of an unnamed
// namespace are visible in the rest of the file.
ENGINE_REGISTER_TYPE(Marker) { type.Base<engine::Behaviour>(); }
