// The sideways nudge: direction by the side of the lane, along the transform's own right
// vector, and on objects the lane builder places.
#include "levels/builders/GenericStraightRunnerOffsetEffect.h"

#include <gtest/gtest.h>

#include <string>

#include "core/levels/LevelManager.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/GenericStraightRunnerLevelController.h"

namespace {

using engine::Vector3;

class OffsetEffect : public engine::testing::EngineTest {};

// `x` is the lane position handed to `Setup`, and `local` the local position the part should end
// at, starting from zero.
struct OffsetCase {
  float x;
  Vector3 local;
};

TEST_F(OffsetEffect, MovesAgainstRightOnTheLeftAndAlongItOtherwise) {
  // Turned a quarter round y: its world right vector is world -z.
  const OffsetCase cases[] = {
      {-1.0f, {0, 0, 0.2f}}, {-0.001f, {0, 0, 0.2f}}, {0.0f, {0, 0, -0.2f}}, {1.0f, {0, 0, -0.2f}}};
  // After the quarter turn, right is (0, 0, -1). For x -1 the part goes 0.2 against it, to z 0.2;
  // for x 1 it goes along it, to z -0.2. The rows at -0.001 and 0 pin the border: zero counts as
  // the right side.
  for (const OffsetCase& c : cases) {
    engine::GameObject* parent = Make("Parent");
    // The parent stands at x 10 in every case, so the negative rows pass only if the side comes
    // from the argument and not from the world position.
    parent->transform()->set_position(Vector3(10, 0, 0));
    engine::Transform* part = Make("Part", parent->transform())->transform();
    part->set_localRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* effect = parent->AddComponent<GenericStraightRunnerOffsetEffect>();
    // The effect sits on the parent but shifts the transform it is given, here the child.
    effect->_transform = part;
    effect->Setup(c.x, 0, 3);
    EXPECT_NEAR(part->localPosition().x, c.local.x, 1e-5f) << c.x;
    EXPECT_NEAR(part->localPosition().y, c.local.y, 1e-5f) << c.x;
    EXPECT_NEAR(part->localPosition().z, c.local.z, 1e-5f) << c.x;
  }
  // Without a transform nothing happens.
  Make("Alone")->AddComponent<GenericStraightRunnerOffsetEffect>()->Setup(-1, 0, 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(OffsetEffect, PlacedObjectsLeanAwayFromTheCentreLane) {
  engine::GameObject* gate = engine::CreateTemplate("Gate");
  engine::Transform* mesh = engine::GameObject::Create("Mesh", gate->transform())->transform();
  // The template's effect points at the template's own mesh. In a placed copy that reference must
  // lead to the copy's mesh, or the placed children would not move.
  gate->AddComponent<GenericStraightRunnerOffsetEffect>()->_transform = mesh;
  auto* levels = Make("LevelManager")->AddComponent<LevelManager>();
  auto* builder = Make("Builder")->AddComponent<GenericStraightRunnerLevelController>();
  builder->FinishLineTransform = Make("Finish")->transform();
  builder->LevelPieceList = {{"G", gate, false}};
  auto* asset = engine::CreateAsset<LevelDataSO_GenericRunnerLanes>("Gates");
  asset->LevelDataSerializable->LevelDataAreaString = "G\nG\nG";
  asset->Initialize();
  levels->CurrentLevelData = asset->LevelDataSerializable;
  builder->Setup();
  ASSERT_EQ(builder->InstanceList.size(), 3u);
  // The lanes lie at x -1, 0 and 1, and the nudge is 0.2: -1 - 0.2 = -1.2, 0 + 0.2 = 0.2 and 1 +
  // 0.2 = 1.2. The centre lane shifts too, because zero counts as the right side.
  const float expected[] = {-1.2f, 0.2f, 1.2f};
  for (std::size_t i = 0; i < 3; ++i) {
    // The first child is the mesh that was nudged; the placed root itself keeps its lane position.
    engine::Transform* placed = builder->InstanceList[i]->transform()->GetChild(0);
    EXPECT_NEAR(placed->position().x, expected[i], 1e-5f) << i;
  }
}

}  // namespace
