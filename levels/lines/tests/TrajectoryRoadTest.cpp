// One road through a data scene: the path line follows a projectile's aim at its target, the
// projectile fired at the target flies there with the line anchored at the launch, and a strip
// trail follows it in flight, trimmed to its limits.
#include <gtest/gtest.h>

#include <cmath>

#include "components/physics/Projectile.h"
#include "components/physics/ProjectileTrajectoryLineRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "levels/lines/CustomLineRenderer.h"
#include "levels/lines/CustomLineRendererTrailController.h"

namespace {

using engine::Vector3;

class TrajectoryRoad : public engine::testing::EngineTest {
 protected:
  void Load() {
    engine::SceneManager::SetBuildList({{"TrajectoryRoad", {}, "scenes/samples/TrajectoryRoad.json"}});
    engine::SceneManager::LoadSceneImmediate(0);
    Step();
    projectile = engine::GameObject::Find("Projectile")->GetComponent<Projectile>();
    line = engine::GameObject::Find("Aim Line")->GetComponent<engine::LineRenderer>();
    strip = engine::GameObject::Find("Trail")->GetComponent<CustomLineRenderer>();
    arrow = engine::GameObject::Find("Aim Arrow")->transform();
  }
  Projectile* projectile = nullptr;
  engine::LineRenderer* line = nullptr;
  CustomLineRenderer* strip = nullptr;
  engine::Transform* arrow = nullptr;
};

TEST_F(TrajectoryRoad, ThePathLineFollowsTheAimAndTheTrailFollowsTheFlight) {
  Load();
  ASSERT_TRUE(projectile && line && strip && arrow);
  EXPECT_EQ(Problems(), "");

  // Aimed at the target: the line runs from the launch to the ground near the target.
  projectile->Rigidbody->set_rotation(projectile->GetRotationToFireAtPosition(Vector3(0, 0, 8)));
  Step();
  ASSERT_GT(line->positionCount(), 10);
  EXPECT_LT((line->GetPosition(0) - Vector3(0, 1, 0)).magnitude(), 1e-4f);
  const Vector3 aimedEnd = line->GetPosition(line->positionCount() - 1);
  EXPECT_NEAR(aimedEnd.z, 8.0f, 0.75f);
  EXPECT_LT(aimedEnd.y, 0.5f);
  EXPECT_LT((arrow->position() - aimedEnd).magnitude(), 1e-4f);
  EXPECT_EQ(strip->PointCount, 0) << "the trail waits for the projectile to move";

  projectile->FireToTestPosition();
  const int pathPoints = line->positionCount();
  float highest = 0.0f, closest = 100.0f;
  for (int frame = 0; frame < 90; ++frame) {
    Step(0.02f);
    const Vector3 p = projectile->transform()->position();
    highest = std::max(highest, p.y);
    closest = std::min(closest, (p - Vector3(0, 0, 8)).magnitude());
    ASSERT_LE(strip->PointCount, 31) << "the trail is trimmed to its limits";
  }
  EXPECT_LT(closest, 0.5f) << "the projectile came down by the target";
  EXPECT_GT(highest, 1.2f);
  const Vector3 now = projectile->transform()->position();
  // The path line stays anchored at the launch while the body flies.
  EXPECT_EQ(line->positionCount(), pathPoints);
  EXPECT_LT((line->GetPosition(0) - Vector3(0, 1, 0)).magnitude(), 1e-4f);

  // The strip's points follow the flight: increasing z, the newest one close behind the projectile.
  ASSERT_GE(strip->PointCount, 5);
  const auto points = strip->Positions();
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GE(points[i].z, points[i - 1].z - 1e-3f) << i;
  EXPECT_LT((points.back() - now).magnitude(), 0.5f);
  ASSERT_NE(strip->GeneratedMesh(), nullptr);
  EXPECT_EQ(strip->GeneratedMesh()->vertexCount() >= 2 * strip->PointCount, true);
  EXPECT_GT(strip->AccumulatedUVLength, 0.0f) << "the trail was trimmed, its texture carried on";
  EXPECT_EQ(Problems(), "");
}

}  // namespace
