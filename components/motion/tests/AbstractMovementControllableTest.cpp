// The path movers' target: an abstract behaviour the registry cannot create, reached through its base
// by lookups and by reference fields, with both operations dispatched to the implementation.
#include "components/motion/AbstractMovementControllable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Moves its own transform and traces each call.
class TransformControllable : public AbstractMovementControllable {
 public:
  std::string calls;
  void SetPosition(const Vector3& position) override {
    calls += "position ";
    transform()->set_position(position);
  }
  void SetRotation(const Quaternion& rotation) override {
    calls += "rotation ";
    transform()->set_rotation(rotation);
  }
};

class AbstractMovementControllableTest : public engine::testing::EngineTest {};

TEST_F(AbstractMovementControllableTest, IsAnAbstractBehaviourReachedThroughItsBase) {
  const engine::TypeInfo* type = engine::TypeRegistry::Of<AbstractMovementControllable>();
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->isAbstract);
  EXPECT_FALSE(type->create);
  EXPECT_TRUE(type->IsA(engine::TypeRegistry::Of<engine::Behaviour>()));

  engine::GameObject* go = Make("Runner");
  go->AddComponent<TransformControllable>();
  engine::Ref<AbstractMovementControllable> target(go->GetComponent<AbstractMovementControllable>());
  ASSERT_TRUE(target);
  target->SetPosition(Vector3(1, 2, 3));
  target->SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(go->GetComponent<TransformControllable>()->calls, "position rotation ");
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  EXPECT_TRUE(go->transform()->rotation() == Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
