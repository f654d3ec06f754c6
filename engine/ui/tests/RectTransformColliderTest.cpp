// A collider on an object whose transform is replaced by a rect transform: the world keeps
// following the object's transform, so moving the rect moves the collider.
#include <gtest/gtest.h>

#include "engine/physics/tests/PhysicsTestKit.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

class RectTransformColliderTest : public PhysicsTest {};

TEST_F(RectTransformColliderTest, ColliderSurvivesItsTransformBeingReplaced) {
  GameObject* go = Box("Panel", {0, 0, 5});
  RectTransform* rect = RectTransform::Ensure(go);
  ASSERT_EQ(go->transform(), rect);
  rect->set_position({0, 0, 8});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance(), 7.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
