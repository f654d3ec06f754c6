// The waypoint loop: waypoints collected in hierarchy order, numbers read from object names, a user
// walking the loop on trigger entries (and ignoring other colliders), its target coordinates, the
// guards for empty lists, missing targets and point-less waypoints, and the editor drawing.
#include "components/motion/WaypointController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/motion/WaypointPositionController.h"
#include "components/motion/WaypointUserController.h"
#include "engine/device/Format.h"
#include "engine/physics/tests/PhysicsTestKit.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/RecordingDebugDraw.h"

namespace {

using engine::Vector3;

std::string P(Vector3 v) {
  return "(" + engine::FormatNumber(v.x) + "," + engine::FormatNumber(v.y) + "," + engine::FormatNumber(v.z) +
         ")";
}

class WaypointControllerTest : public engine::testing::PhysicsTest {
 protected:
  engine::GameObject* loopRoot = nullptr;

  // A loop with one waypoint per name at (10 × i, 0, 0), each with points at the given local offsets.
  WaypointController* Loop(const std::vector<std::string>& names, const std::vector<Vector3>& points = {{}}) {
    loopRoot = Make("Loop");
    auto* loop = loopRoot->AddComponent<WaypointController>();
    for (std::size_t i = 0; i < names.size(); ++i) {
      engine::GameObject* go = Make(names[i], loopRoot->transform());
      go->transform()->set_position(Vector3(10.0f * static_cast<float>(i), 0, 0));
      go->AddComponent<WaypointPositionController>();
      for (std::size_t k = 0; k < points.size(); ++k)
        Make("Point " + std::to_string(k), go->transform())->transform()->set_localPosition(points[k]);
    }
    return loop;
  }

  WaypointUserController* User(WaypointController* loop, int first = 0) {
    engine::GameObject* go = Make("User");
    auto* user = go->AddComponent<WaypointUserController>();
    user->_waypointList = loop->WaypointList;
    user->_nextWaypoint = loop->WaypointList[static_cast<std::size_t>(first)];
    return user;
  }

  static std::string Name(const engine::Ref<WaypointPositionController>& w) { return w ? w->name() : "-"; }
};

TEST_F(WaypointControllerTest, ControllerCollectsWaypointsInHierarchyOrderWithNumbersAndWorldPoints) {
  WaypointController* loop = Loop({"Waypoint 2", "Waypoint 1", "W3"}, {{0, 1, 0}, {0, 0, 2}});
  loopRoot->transform()->set_position(Vector3(0, 0, 100));
  Step();  // every Start runs
  ASSERT_EQ(loop->WaypointList.size(), 3u);
  std::string text;
  for (const auto& w : loop->WaypointList) {
    text += w->name() + "=" + std::to_string(w->WaypointIndex);
    for (const Vector3& p : w->Waypoints) text += " " + P(p);
    text += "; ";
  }
  EXPECT_EQ(
      text,
      "Waypoint 2=2 (0,1,100) (0,0,102); Waypoint 1=1 (10,1,100) (10,0,102); W3=3 (20,1,100) (20,0,102); ");

  loop->WaypointList.clear();
  loop->GetWaypoints();  // collecting again replaces the list
  EXPECT_EQ(loop->WaypointList.size(), 3u);
  EXPECT_EQ(Problems(), "");
}

TEST_F(WaypointControllerTest, NumberIsEveryDigitOfTheNameInOrder) {
  struct Case {
    const char* name;
    int number;
    const char* error;  // the one error logged, "" for none
  };
  const Case cases[] = {
      {"Waypoint 12", 12, ""},
      {"W1a2", 12, ""},
      {"A10B2", 102, ""},
      {"007", 7, ""},
      {"Waypoint", 0,
       "Waypoint object Waypoint name must contain number! Example: \"Waypoint (1)\", \"Waypoint1\", "
       "\"name_1\", \"1Waypoint\". "},
      {"W 9999999999", 0, "Waypoint object W 9999999999 has a number beyond 2147483647; its number is 0"},
  };
  auto* waypoint = Make("Reader")->AddComponent<WaypointPositionController>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    EXPECT_EQ(waypoint->GetIndexFromGameObjectName(c.name), c.number);
    EXPECT_EQ(Problems(), *c.error ? std::string(c.error) + "\n" : "");
    EXPECT_EQ(log->Count(engine::LogLevel::Error), *c.error ? 1u : 0u);
  }
}

TEST_F(WaypointControllerTest, UserWalkingToItsTargetsGoesRoundTheLoop) {
  WaypointController* loop = Loop({"Waypoint 1", "Waypoint 2", "Waypoint 3"});
  for (const auto& go : {"Waypoint 1", "Waypoint 2", "Waypoint 3"}) {
    engine::GameObject* w = engine::GameObject::Find(go);
    w->set_tag("Waypoint");
    w->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
  }
  // An untagged trigger on the way must not count as a waypoint.
  Box("Bush", Vector3(5, 0, 0), Vector3::one(), true);
  Steps(1);
  WaypointUserController* user = User(loop);
  user->transform()->set_position(Vector3(-10, 0, 0));
  user->gameObject()->AddComponent<engine::SphereCollider>()->set_radius(0.25f);
  Body(user->gameObject(), true);
  Steps(1);

  std::string road;
  for (int leg = 0; leg < 4; ++leg) {
    const Vector3 target = user->NextWaypointCordinate();
    // Walk there in two hops, the first ending in the bush between waypoints 1 and 2.
    user->transform()->set_position(Vector3(5, 0, 0));
    Steps(1);
    user->transform()->set_position(Vector3(-10, 0, 0));
    Steps(1);
    user->transform()->set_position(target);
    Steps(1);
    road += P(target) + " > " + Name(user->_lastWaypoint) + " > " + Name(user->_nextWaypoint) + "; ";
    user->transform()->set_position(Vector3(-10, 0, 0));  // leave before the next leg
    Steps(1);
  }
  EXPECT_EQ(road,
            "(0,0,0) > Waypoint 1 > Waypoint 2; (10,0,0) > Waypoint 2 > Waypoint 3; "
            "(20,0,0) > Waypoint 3 > Waypoint 1; (0,0,0) > Waypoint 1 > Waypoint 2; ");
  EXPECT_EQ(Problems(), "");
}

TEST_F(WaypointControllerTest, NearestPointIsTheFirstOfEqualDistances) {
  WaypointController* loop = Loop({"Waypoint 1"}, {{4, 0, 0}, {-3, 0, 0}, {3, 0, 0}, {0, 0, 5}});
  Step();
  WaypointUserController* user = User(loop);
  EXPECT_EQ(P(user->NextWaypointCordinate()), "(4,0,0)");
  EXPECT_EQ(P(user->NextNearesWaypointCordinate()), "(-3,0,0)");  // (3,0,0) is as near, but later
  user->transform()->set_position(Vector3(0, 0, 4));
  EXPECT_EQ(P(user->NextNearesWaypointCordinate()), "(0,0,5)");
}

TEST_F(WaypointControllerTest, MisconfiguredLoopsFallBackWithoutCrashing) {
  WaypointController* loop = Loop({"Waypoint 7", "Waypoint 1"}, {});
  Step();
  WaypointUserController* user = User(loop);
  user->transform()->set_position(Vector3(1, 2, 3));

  // A waypoint without points: the user's own position, one warning however often it is read.
  EXPECT_EQ(P(user->NextWaypointCordinate()), "(1,2,3)");
  EXPECT_EQ(P(user->NextNearesWaypointCordinate()), "(1,2,3)");
  EXPECT_EQ(
      log->Texts(engine::LogLevel::Warning),
      std::vector<std::string>{
          "WaypointUserController - waypoint Waypoint 7 has no points; the user keeps its own position"});

  // A number past the end of the list leads back to the first element.
  user->GetNextWaypoint();
  EXPECT_EQ(Name(user->_lastWaypoint) + " > " + Name(user->_nextWaypoint), "Waypoint 7 > Waypoint 7");

  // No target at all: the first element becomes the target.
  user->_nextWaypoint = nullptr;
  user->GetNextWaypoint();
  EXPECT_EQ(Name(user->_lastWaypoint) + " > " + Name(user->_nextWaypoint), "- > Waypoint 7");

  // An empty list: a warning, nothing changes.
  log->Clear();
  user->_waypointList.clear();
  user->GetNextWaypoint();
  EXPECT_EQ(Name(user->_nextWaypoint), "Waypoint 7");
  EXPECT_EQ(
      log->Texts(engine::LogLevel::Warning),
      std::vector<std::string>{"WaypointUserController - the waypoint list is empty; the target stays"});
}

TEST_F(WaypointControllerTest, EditorDrawingColoursByNumberAndLinksSiblingsInACircle) {
  engine::RenderSystem::Get();
  engine::testing::RecordingDebugDraw recorder;
  Loop({"Waypoint 1", "Waypoint 2", "Waypoint 3"});
  Step();
  EXPECT_EQ(recorder.Text(),
            "sphere (0,0,0) 1 FF0000FF\n"
            "line (0,0,0)-(10,0,0) 00FF00FF\n"
            "sphere (10,0,0) 1 FFEB04FF\n"
            "line (10,0,0)-(20,0,0) 00FF00FF\n"
            "sphere (20,0,0) 1 00FF00FF\n"
            "line (20,0,0)-(0,0,0) 00FF00FF");
}

}  // namespace
