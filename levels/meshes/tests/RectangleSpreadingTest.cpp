// Spreading rectangle: growth from the controller's position, clamping and the one-time limit event,
// side chunks, and the slab mesh's brush falloff, arrival event and joystick targets.
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/Transform.h"
#include "engine/testing/RenderCounters.h"
#include "levels/meshes/RectangleSpreadingController.h"
#include "levels/meshes/RectangleSpreadingMeshController.h"
#include "levels/meshes/RectangleSpreadingTopChunk.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using mesh_testing::Near;

// Drives the spreading rectangle, its side chunk and the deformable slab through direct calls,
// without a running game loop, and compares the results with worked numbers. Controller and Slab
// build the objects and hook their events to the two counters, so a test can tell how often an
// event fired as well as where things ended up. GoogleTest makes a fresh fixture for each test, so
// both counts start from zero.
class RectangleSpreadingTest : public mesh_testing::MeshFixture {
 protected:
  // The position is set before Awake is called by hand, so Awake already sees the final place. The
  // two transforms are assigned after it.
  RectangleSpreadingController* Controller(Vector3 at) {
    engine::GameObject* go = Object("spreading");
    go->transform()->set_position(at);
    auto* controller = go->AddComponent<RectangleSpreadingController>();
    controller->Awake();
    controller->CenterTransformToScalePosition = Object("centre")->transform();
    controller->SideRootScaleYTransform = Object("root")->transform();
    controller->OnLimitsReached.AddListener([this] { ++limitEvents; }, ListenerKey::Function(&Dummy));
    return controller;
  }
  // Only its address is used, as the listener key, because a lambda has no address of its own to
  // be identified by.
  static void Dummy() {}

  // The filter is assigned before GenerateMesh, and the listener is added after it, so arrivals
  // counts only what later updates report.
  RectangleSpreadingMeshController* Slab(Vector3 extents) {
    auto* slab = Object("slab")->AddComponent<RectangleSpreadingMeshController>();
    slab->MyMeshFilter = slab->gameObject()->AddComponent<engine::MeshFilter>();
    slab->GenerateMesh({0, 0, 0}, extents, 4);
    slab->OnAllVerticesMovedToLimit.AddListener([this] { ++arrivals; }, ListenerKey::Function(&Dummy));
    return slab;
  }

  int limitEvents = 0;
  int arrivals = 0;
};

// The point (1, 1) reaches 0.5 further to 1.5, so the rectangle runs from 0 to 1.5 with its centre
// at 0.75. It covers 2.25 of the 4 × 4 limit area, and the side root shrinks to 1 − 2.25 / 16 =
// 0.859375.
TEST_F(RectangleSpreadingTest, FirstSpreadAtTheOriginCoversFromTheControllerOut) {
  RectangleSpreadingController* c = Controller({0, 0, 0});
  c->UpdateSpreading({1, 0, 1});
  EXPECT_TRUE(Near(c->CenterTransformToScalePosition->position(), Vector3(0.75f, 0, 0.75f)));
  EXPECT_TRUE(Near(c->CenterTransformToScalePosition->localScale(), Vector3(1.5f, 1, 1.5f)));
  EXPECT_FLOAT_EQ(c->SideRootScaleYTransform->localScale().y, 0.859375f);
  EXPECT_EQ(limitEvents, 0);
}

TEST_F(RectangleSpreadingTest, AControllerAwayFromTheOriginStartsAtItself) {
  // A rectangle that started at the world origin would run from 0 to 11.5 in x, so an off-centre
  // controller is what tells the two starting points apart.
  RectangleSpreadingController* c = Controller({10, 2, -6});
  c->UpdateSpreading({11, 2, -5});
  // The rectangle runs from the controller (10, −6) to the square's far corner (11.5, −4.5).
  EXPECT_TRUE(Near(c->MinReachedSizeLeftBottom, Vector3(10, 0, -6)));
  EXPECT_TRUE(Near(c->MaxReachedSizeRightTop, Vector3(11.5f, 0, -4.5f)));
  EXPECT_TRUE(Near(c->CenterTransformToScalePosition->position(), Vector3(10.75f, 2, -5.25f)));

  RectangleSpreadingController* dragged = Controller({10, 0, -6});
  dragged->UpdateSpreadingDirection({0, 0}, 1);
  // No drag: the ±ReachOffset square around the controller, not around the world origin.
  EXPECT_TRUE(Near(dragged->MinReachedSizeLeftBottom, Vector3(9.5f, 0, -6.5f)));
  EXPECT_TRUE(Near(dragged->MaxReachedSizeRightTop, Vector3(10.5f, 0, -5.5f)));
}

TEST_F(RectangleSpreadingTest, ClampedToTheLimitsAndReportedOnce) {
  RectangleSpreadingController* c = Controller({0, 0, 0});
  // The first two points already fill the limits from −2 to 2 on both axes. The other three
  // updates are there to show that a full rectangle stays silent.
  const Vector3 far[] = {{-9, 0, -9}, {9, 0, 9}, {9, 0, -9}, {-9, 0, 9}, {0, 0, 0}};
  for (const Vector3& p : far) c->UpdateSpreading(p);
  EXPECT_TRUE(Near(c->MinReachedSizeLeftBottom, Vector3(-2, 0, -2)));
  EXPECT_TRUE(Near(c->MaxReachedSizeRightTop, Vector3(2, 0, 2)));
  // Full cover would give a height of 1 − 16 / 16 = 0, and the scale is held at 0.001 instead.
  EXPECT_FLOAT_EQ(c->SideRootScaleYTransform->localScale().y, 0.001f);
  EXPECT_EQ(limitEvents, 1) << "the rectangle filled once; later updates do not report it again";
}

TEST_F(RectangleSpreadingTest, ZeroLimitAreaGivesTheMinimumScale) {
  engine::GameObject* go = Object("flat");
  auto* c = go->AddComponent<RectangleSpreadingController>();
  // With no area to fill, the covered share would be 0 / 0. A NaN would fail the comparison below,
  // so the test pins the minimum scale and counts the limits as reached.
  c->SizeLimits = {0, 0};
  c->Awake();
  c->SideRootScaleYTransform = Object("root")->transform();
  c->UpdateSpreading({1, 0, 1});
  const float y = c->SideRootScaleYTransform->localScale().y;
  EXPECT_FLOAT_EQ(y, 0.001f);
  EXPECT_TRUE(c->HasReachedLimits());
}

TEST_F(RectangleSpreadingTest, TopChunkPlacesItsStripAndCorner) {
  auto* chunk = Object("chunk")->AddComponent<RectangleSpreadingTopChunk>();
  chunk->MainTransform = Object("main")->transform();
  chunk->MainTransform->set_position({0, 3, 0});
  chunk->InnerTransform = Object("inner")->transform();
  chunk->CenterTransform = Object("middle")->transform();
  chunk->OuterTransform = Object("outer")->transform();
  chunk->CornerTransform = Object("corner")->transform();
  // The results fit a rectangle centred on (1, 1) and sized 2 by 4, with its right edge at x = 2
  // and far edge at z = 3. The strip sits 0.5 inside that edge at 1.5 and keeps its own height of
  // 3. The length of 4 is cut by 0.6 for the inner part and by 0.2 for the other two.
  chunk->Apply({1, 0, 1}, {2, 1, 4});
  EXPECT_TRUE(Near(chunk->MainTransform->position(), Vector3(1.5f, 3, 1)));
  EXPECT_FLOAT_EQ(chunk->InnerTransform->localScale().z, 3.4f);
  EXPECT_FLOAT_EQ(chunk->CenterTransform->localScale().z, 3.8f);
  EXPECT_FLOAT_EQ(chunk->OuterTransform->localScale().z, 3.8f);
  EXPECT_TRUE(Near(chunk->CornerTransform->position(), Vector3(2, 0, 3)));
}

TEST_F(RectangleSpreadingTest, BrushFalloffIsSampledOverTheRadius) {
  struct Row {
    float radius;
    float expectedStep;  // linear falloff at d / radius with d = 0.5
  };
  const Row rows[] = {{1.0f, 0.5f}, {2.0f, 0.25f}};
  // The tangents of 1 make the curve a straight line, so its value equals d / radius.
  const engine::AnimationCurve linear({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
  for (const Row& row : rows) {
    // Each row takes a new slab, so the second radius is measured from an outline that has not
    // moved yet.
    RectangleSpreadingMeshController* slab = Slab({1, 0, 1});
    const Vector3 before = slab->ImplicitVertices()[0];
    slab->UpdateMesh(before + Vector3(0.5f, 0, 0), row.radius, 1.0f, linear);
    const float moved = (slab->ImplicitVertices()[0] - before).magnitude();
    EXPECT_NEAR(moved, row.expectedStep, 1e-4f) << "radius " << row.radius;
    EXPECT_TRUE(Near(slab->Vertices()[1], slab->ImplicitVertices()[0] + Vector3(0, 0.1f, 0)))
        << "the mesh follows the outline";
  }
}

TEST_F(RectangleSpreadingTest, BrushesThatReachNothingChangeNothing) {
  RectangleSpreadingMeshController* slab = Slab({1, 0, 1});
  const std::vector<Vector3> before = slab->ImplicitVertices();
  // An unchanged version shows that the mesh was not written again, which comparing positions
  // alone would not reveal.
  const std::uint64_t version = slab->MyMesh->version();
  const engine::AnimationCurve one({{0.0f, 1.0f}, {1.0f, 1.0f}});
  slab->UpdateMesh({50, 0, 50}, 1.0f, 1.0f, one);
  // Aimed exactly at a point, a zero radius would turn d / radius into 0 / 0, so such brushes have
  // to be turned away before the division.
  slab->UpdateMesh(before[0], 0.0f, 1.0f, one);
  slab->UpdateMesh(before[0], -1.0f, 1.0f, one);
  EXPECT_EQ(slab->ImplicitVertices(), before);
  EXPECT_EQ(slab->MyMesh->version(), version);
  EXPECT_EQ(arrivals, 0);
}

TEST_F(RectangleSpreadingTest, ArrivalIsReportedInTheUpdateTheLastPointArrives) {
  RectangleSpreadingMeshController* slab = Slab({1, 0, 1});
  const engine::AnimationCurve one({{0.0f, 1.0f}, {1.0f, 1.0f}});
  // The radius of 100 covers the whole outline and the flat curve gives each point the full step.
  // A step of 0.5 leaves points short of their limits, while the later step of 100 must stop at
  // them.
  slab->UpdateMesh({0, 0, 0}, 100.0f, 0.5f, one);
  EXPECT_EQ(arrivals, 0);
  slab->UpdateMesh({0, 0, 0}, 100.0f, 100.0f, one);
  EXPECT_EQ(arrivals, 1);
  slab->UpdateMesh({0, 0, 0}, 100.0f, 100.0f, one);
  EXPECT_EQ(arrivals, 1) << "nothing moved, so nothing is reported";
  for (std::size_t i = 0; i < slab->ImplicitVertices().size(); ++i) {
    EXPECT_TRUE(Near(slab->ImplicitVertices()[i], slab->ImplicitVerticesLimits()[i])) << i;
  }
}

TEST_F(RectangleSpreadingTest, JoystickAimsAtTheOutlinePointOfTheDirection) {
  for (JoystickType type :
       {JoystickType::ClosestVertexByAngle, JoystickType::ClosestVertexByAngle_ClosestNeighbourByDistance,
        JoystickType::ClosestVertexByDistanceWithinAngle}) {
    // A new slab for each type keeps one aiming rule's movement out of the next.
    RectangleSpreadingMeshController* slab = Slab({1, 0, 1});
    slab->CurrentJoystickType = type;
    const std::vector<Vector3> before = slab->ImplicitVertices();
    // Toward the (−x, −z) corner, outline point 0.
    slab->UpdateMeshWithDefaultParameters(Vector3(-1, 0, -1), Vector3(0, 0, 0));
    EXPECT_TRUE(Near(slab->DebugSpreadDirection, Vector3::Normalize(Vector3(-1, 0, -1))));
    EXPECT_GT((slab->ImplicitVertices()[0] - before[0]).magnitude(), 0.0f) << static_cast<int>(type);
    EXPECT_TRUE(Near(slab->ImplicitVertices()[8], before[8])) << "the opposite corner stays";
  }
}

TEST_F(RectangleSpreadingTest, ClearKeepsTheOutlineAndSmallCountsBecomeTwo) {
  RectangleSpreadingMeshController* slab = Slab({1, 0, 1});
  const std::vector<Vector3> outline = slab->ImplicitVertices();
  // Counted after the slab has its mesh, so the drop by one below is that mesh being destroyed.
  const int live = engine::testing::RenderCounters::LiveMeshes();
  slab->ClearMesh();
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live - 1);
  EXPECT_EQ(slab->ImplicitVertices(), outline);
  // The mesh is rebuilt from the outline that ClearMesh left in place.
  slab->RegenerateMesh();
  EXPECT_EQ(slab->MyMeshFilter->sharedMesh()->vertexCount(), 65);

  // A count of 1 is raised to 2 for each of the four sides, which gives the 8 outline points.
  slab->GenerateMesh({0, 0, 0}, {1, 0, 1}, 1);
  EXPECT_EQ(slab->ImplicitVertices().size(), 8u);
  EXPECT_EQ(slab->MyMeshFilter->sharedMesh()->vertexCount(), 25);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
