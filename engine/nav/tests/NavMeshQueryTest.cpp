// Navigation queries and data: paths around the obstacle, partial and invalid paths, nearest
// points near and at any distance, several instances, the bake's bytes and the committed data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/data/Resources.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/tests/NavTestKit.h"

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using engine::testing::NavWorldTest;

using NavMeshQueryTest = NavWorldTest;

// Asks the navigation layer for paths and nearest points without any agent, and checks how the
// data behind them is baked, loaded, placed and removed. The fixture supplies a flat 20 by 20
// ground with a 4 by 4 box, 2 high, in its middle; the top of the box is walkable but cut off,
// which makes it the island used for partial paths. Expected positions follow from that geometry,
// with slack for the voxel size and the margin kept at edges. Tests that need other data remove
// the fixture's instance first.
TEST_F(NavMeshQueryTest, PathAroundTheObstacleKeepsOffItAndEndsAtTheTarget) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  const auto& c = path.corners();
  ASSERT_GE(c.size(), 3u) << "a straight line would cross the box";
  EXPECT_LT(Vector3::Distance(c.front(), {-6, 0, 0}), 0.3f);
  EXPECT_LT(Vector3::Distance(c.back(), {6, 0, 0}), 0.3f);
  // Every point of every leg stays off the box, with the agent's radius to spare (less the voxel size).
  for (std::size_t i = 1; i < c.size(); ++i)
    for (int k = 0; k <= 20; ++k) {
      // Takes 21 points per leg, both corners included, because a leg can cut through the box even
      // when its two ends are clear of it.
      const Vector3 p = Vector3::Lerp(c[i - 1], c[i], k / 20.0f);
      EXPECT_FALSE(InsideObstacle(p, settings.agentRadius - 0.15f)) << p.x << ", " << p.z;
    }
  // The straight line is 12 long and blocked, so the way around must be longer.
  EXPECT_GT(path.Length(), 12.0f);
}

TEST_F(NavMeshQueryTest, TargetOnTheIslandGivesAPartialPathToTheNearestReachablePoint) {
  NavMeshPath path;
  // A partial path still counts as success; the status is what tells it from a complete one.
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {0, 2, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners().empty());
  const Vector3 end = path.corners().back();
  EXPECT_LT(end.y, 0.5f) << "the path ends on the ground";
  // The corners of the box lie about 2.8 from its centre, so 4 leaves room for the agent's radius
  // and still means right beside it.
  EXPECT_LT(Vector3::Distance({end.x, 0, end.z}, {0, 0, 0}), 4.0f) << "beside the box";
}

TEST_F(NavMeshQueryTest, TargetFarOffTheDataGivesAPartialPathToItsEdge) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
  // The ground ends at x = 10 and the walkable part a little earlier, so the path has to reach
  // almost to the edge.
  EXPECT_GT(path.corners().back().x, 9.0f);
}

TEST_F(NavMeshQueryTest, StartOffTheDataGivesAnInvalidPath) {
  NavMeshPath path;
  // A start off the data fails outright, while a target off the data in the test above still gave
  // a partial path.
  EXPECT_FALSE(NavMesh::CalculatePath({30, 0, 30}, {6, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners().empty());
  // An area mask that admits no polygon is as good as no data.
  EXPECT_FALSE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, 0, path));
}

// One nearest-point query and its outcome. `within` is the tolerance around `expected` and can be
// left out, which gives 0.2.
struct SampleCase {
  const char* name;
  Vector3 from;
  float maxDistance;
  bool found;
  Vector3 expected;  // checked when found
  float within = 0.2f;
};

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The widest tolerance belongs to the query from x = -1e5: any point of the near edge may come
  // back, and its ends lie 9.5 from the expected middle, hence 9.6.
  const SampleCase cases[] = {
      {"on the ground", {3, 0, 3}, 0.5f, true, {3, 0, 3}},
      {"just above it", {3, 0.8f, 3}, 1.0f, true, {3, 0, 3}},
      {"beyond the distance", {3, 3, 3}, 1.0f, false, {}},
      {"far off with a finite distance", {30, 0, 0}, 5.0f, false, {}},
      {"far off at any distance", {30, 0, 0}, inf, true, {9.5f, 0, 0}},
      // Detour walks every tile cell a query box covers: a box this wide must be cut to the data first.
      {"very far off at any distance", {1e7f, 0, 1e7f}, inf, true, {9.5f, 0, 9.5f}},
      // From that far every point of the near edge is equally near to float precision.
      {"very far off within a wider distance", {-1e5f, 0, 0}, 1e6f, true, {-9.5f, 0, 0}, 9.6f},
      {"on the island", {0, 2, 0}, 0.5f, true, {0, 2, 0}},
      {"not a number", {nan, 0, 0}, inf, false, {}},
      {"a negative distance", {3, 0, 3}, -1.0f, false, {}},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.from, c.maxDistance, NavMesh::AllAreas, hit), c.found);
    // The flag in the result must agree with the return value, also when nothing was found.
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_LT(Vector3::Distance(hit.position, c.expected), c.within)
        << hit.position.x << ", " << hit.position.y;
    // The distance is measured from the query point. From (3, 0.8, 3) to the ground it is about
    // 0.8, inside the limit of 1; from (3, 3, 3) it would be about 3, and the query fails.
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.from), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
  }
}

TEST_F(NavMeshQueryTest, InstancesSitAtTheirPosesAndLeaveWhenRemoved) {
  // The same data is in twice now, at two poses, and each instance can be queried and removed on
  // its own.
  auto far = NavMesh::AddNavMeshData(data, {100, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
  ASSERT_TRUE(far.valid());
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({103, 0, 3}, 0.5f, NavMesh::AllAreas, hit));
  // Turned a quarter: the island's edge along local x now runs along world z.
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({100, 0, -6}, {100, 0, 6}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_GE(path.corners().size(), 3u);
  // A path never crosses from one instance to the other.
  ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {100, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);

  NavMesh::RemoveNavMeshData(far);
  // Removing also clears the caller's handle, so the second removal below gets a handle that no
  // longer names anything.
  EXPECT_FALSE(far.valid());
  EXPECT_FALSE(NavMesh::SamplePosition({103, 0, 3}, 0.5f, NavMesh::AllAreas, hit));
  // The fixture's own instance still answers after its twin has gone.
  EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 3}, 0.5f, NavMesh::AllAreas, hit));
  NavMesh::RemoveNavMeshData(far);  // twice is harmless
  NavMesh::RemoveAllNavMeshData();
  EXPECT_FALSE(instance.valid());
  // With no limit on the distance, finding nothing means that no instance is left at all.
  EXPECT_FALSE(
      NavMesh::SamplePosition({3, 0, 3}, std::numeric_limits<float>::infinity(), NavMesh::AllAreas, hit));
  EXPECT_EQ(Problems(), "");
}

TEST_F(NavMeshQueryTest, EqualGeometryBakesToEqualBytes) {
  GameObject* root = Make("Again");
  auto* ground = root->AddComponent<engine::BoxCollider>();
  // A height of 0.2 centred at -0.1 puts the top of the ground at y = 0. The box, centred at y = 1
  // and 2 high, stands on it and ends at y = 2.
  ground->set_size({20, 0.2f, 20});
  ground->set_center({0, -0.1f, 0});
  GameObject* box = Make("Obstacle", root->transform());
  box->transform()->set_position({0, 1, 0});
  box->AddComponent<engine::BoxCollider>()->set_size({4, 2, 4});
  std::vector<std::uint8_t> again;
  std::string error;
  ASSERT_TRUE(
      engine::NavMeshBuilder::Bake(engine::NavMeshBuilder::Collect(root, false), settings, again, error));
  // Compares byte for byte, so a bake that depended on object identity or left bytes unset could
  // fail here although the mesh is the same.
  EXPECT_EQ(again, blob);
}

TEST_F(NavMeshQueryTest, BakeRefusesBadSettingsAndEmptyGeometry) {
  engine::NavBuildGeometry plane;
  // A 10 by 10 square at height 0. Its two triangles share the diagonal from corner 0 to corner 2
  // and are wound so that their normals point up.
  plane.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  plane.triangles = {0, 1, 2, 0, 2, 3};
  struct Case {
    const char* name;
    float engine::NavMeshBuildSettings::*field;
    float value;
  };
  // Each case changes a single field of otherwise default settings through a member pointer. The
  // last asks for 10 / 0.001 = 10,000 cells along each side, 100 million in all.
  const Case cases[] = {
      {"zero cell size", &engine::NavMeshBuildSettings::cellSize, 0},
      {"NaN radius", &engine::NavMeshBuildSettings::agentRadius, std::numeric_limits<float>::quiet_NaN()},
      {"vertical slope", &engine::NavMeshBuildSettings::agentSlope, 90},
      {"a grid too fine for the plane", &engine::NavMeshBuildSettings::cellSize, 0.001f},
  };
  std::vector<std::uint8_t> out;
  std::string error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::NavMeshBuildSettings s;
    s.*c.field = c.value;
    EXPECT_FALSE(engine::NavMeshBuilder::Bake(plane, s, out, error));
    EXPECT_FALSE(error.empty());
    // A failed bake must not leave bytes behind that a caller could take for a mesh.
    EXPECT_TRUE(out.empty());
  }
  EXPECT_FALSE(engine::NavMeshBuilder::Bake({}, {}, out, error));
  // A wall alone has nothing to walk on.
  engine::NavBuildGeometry wall;
  // All corners have z = 0, so the surface stands upright and no slope limit below 90 degrees
  // admits it.
  wall.vertices = {{0, 0, 0}, {0, 5, 0}, {5, 5, 0}, {5, 0, 0}};
  wall.triangles = {0, 1, 2, 0, 2, 3};
  EXPECT_FALSE(engine::NavMeshBuilder::Bake(wall, {}, out, error));
  // The same square bakes with default settings, so the refusals above are due to the changed
  // fields and not to the geometry.
  EXPECT_TRUE(engine::NavMeshBuilder::Bake(plane, {}, out, error)) << error;
}

TEST_F(NavMeshQueryTest, CommittedSampleDataLoadsThroughTheResources) {
  // Takes the fixture's instance out so that the path below can only come from the loaded data.
  NavMesh::RemoveAllNavMeshData();
  engine::Ref<engine::NavMeshData> sample =
      engine::Resources::Load<engine::NavMeshData>("nav/NavSamplePlaneData");
  ASSERT_TRUE(sample);
  // The settings are read from the loaded asset, before it is added anywhere.
  EXPECT_FLOAT_EQ(sample->settings().agentRadius, 0.5f);
  ASSERT_TRUE(NavMesh::AddNavMeshData(sample.get()).valid());
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -8}, {8, 0, 8}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(Problems(), "");
}

TEST_F(NavMeshQueryTest, SurfaceBakesItsMarkedGeometryWhenItWakesAndAddsItWhileEnabled) {
  NavMesh::RemoveAllNavMeshData();
  GameObject* floor = Make("Floor");
  // At x = 50 the floor spans 47 to 53, far from the fixture's ground, so the samples at x = 51
  // land on it.
  floor->transform()->set_position({50, 0, 0});
  auto* box = floor->AddComponent<engine::BoxCollider>();
  box->set_size({6, 0.2f, 6});
  box->set_center({0, -0.1f, 0});
  // Added after the collider has its size, because the surface bakes while it is being added; a
  // collider set up later would be missing from the mesh.
  auto* surface = floor->AddComponent<engine::NavMeshSurface>();
  NavMeshHit hit;
  EXPECT_TRUE(surface->instance().valid());
  EXPECT_TRUE(NavMesh::SamplePosition({51, 0, 1}, 0.5f, NavMesh::AllAreas, hit));
  // Disabling takes the instance out and enabling puts it back, so the same query fails and then
  // succeeds again.
  surface->set_enabled(false);
  EXPECT_FALSE(NavMesh::SamplePosition({51, 0, 1}, 0.5f, NavMesh::AllAreas, hit));
  surface->set_enabled(true);
  EXPECT_TRUE(NavMesh::SamplePosition({51, 0, 1}, 0.5f, NavMesh::AllAreas, hit));

  // Nothing to walk on: one error naming the object, no instance.
  GameObject* bare = Make("Bare");
  auto* none = bare->AddComponent<engine::NavMeshSurface>();
  EXPECT_FALSE(none->instance().valid());
  // The log is not cleared in this test, so a count of one also shows that the working surface
  // reported no error.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  EXPECT_THAT(Errors(), ::testing::HasSubstr("'Bare'"));
}

}  // namespace
