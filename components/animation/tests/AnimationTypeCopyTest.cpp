// Template copies of the animation types drive their own animator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/animation/SimpleAnimationController.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

// Builds a template with an animator and its controller component, instantiates it and checks that
// the copy works on its own animator.
class AnimationTypeCopyTest : public engine::testing::EngineTest {};

TEST_F(AnimationTypeCopyTest, TemplateCopyDrivesItsOwnAnimator) {
  auto* controller = engine::AnimatorController::Create("walker");
  auto& base = controller->AddLayer("Base Layer");
  base.AddState("Idle");
  base.AddState("Move");
  engine::GameObject* tpl = engine::CreateTemplate("Walker");
  tpl->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller);
  tpl->AddComponent<SimpleAnimationController>();
  engine::GameObject* copy = engine::Instantiate(tpl);
  auto* copied = copy->GetComponent<SimpleAnimationController>();
  // A reference still pointing at the template's animator would fail here, although it would be
  // neither empty nor of the wrong type.
  EXPECT_EQ(copied->Animator.get(), copy->GetComponent<engine::Animator>());
  copied->Move();
  // The state is read without a step in between, so Move has to switch it at once.
  EXPECT_TRUE(copied->Animator->GetCurrentAnimatorStateInfo(0).IsName("Move"));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
