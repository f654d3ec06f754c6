// Registration of the animation types: each is found by name with the designer fields and commands that
// data files and wired events address, and a template copy drives its own animator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/animation/SimpleAnimationController.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

// Looks up animation types by name in the type registry and checks that the listed fields and
// methods can be found on them. The table pairs a type name with two lists of member names, and
// one loop runs through it. A second test leaves the registry lookups aside: it instantiates a
// template and checks that the copied component controls the copy's animator.
struct TypeCase {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> methods;
};

// The strings must match the registered names letter for letter, so renaming a registered member
// means changing its row too. The check runs one way: a member that is registered but not listed
// here goes unnoticed. An empty method list means that just the fields are looked up.
const TypeCase kTypeCases[] = {
    {"SimpleAnimationController",
     {"Animator"},
     {"ChangeState", "SetSpeed", "SetTrigger", "ResetTrigger", "Idle", "Move", "Shoot", "Damage", "Die",
      "Victory"}},
    {"SetAnimatorsInWave", {"UseRandomOffsync", "NormalizedOffsync", "AnimatorList"}, {}},
    {"DirectionalWaveAnimationController",
     {"AnimationPreDelay", "AnimationDuration", "AnimationCurvePosition", "PositionBasedOffset",
      "AnimationPositionOffset", "UseAnimationCurveRotation", "AnimationCurveRotation",
      "AnimationCurveRotationAmplitude", "AnimationCurveRotationDirection", "TargetTransforms"},
     {"StartAnimation"}},
    {"SpriteRendererFrameAnimationController",
     {"_renderer", "_spriteList", "_timePerSprite", "_useTimePerSpriteRange", "_timePerSpriteRange",
      "_useRandomInitialWait", "_useRandomInitialFrame", "_currentFrameIndex"},
     {}},
    {"SpriteSineAlpha", {"MySpriteRenderer", "SinTimeScale", "MinMaxAlpha", "CachedColor"}, {}},
    {"SquashStretch",
     {"UseSquashStretch", "UsePosition", "UseScale", "ScaleTransform", "ScaleCurveOnMovement",
      "SingleScalingTime", "PositionCurveOnMovement", "StartLocalPosition", "EndLocalPosition",
      "NormalScale_0", "SquashScale_1", "StretchScale_m1", "RandomTOffsetRange", "RandomTOffset"},
     {"Stop", "MoveProgress"}},
    {"TargetScaleAnimation", {"AnimateSpeed", "TargetScale", "TargetTransform"}, {}},
    {"ScaleNormalizedController",
     {"TargetTransform", "Curve", "ValueRange", "SetValueOnEnable", "ValueOnEnable"},
     {"UpdateValueByNormalizedFactor"}},
    {"ScaleObjectRaycastWorld",
     {"UseEditMode", "CastTransform", "ScaleTransform", "MaxDrawDistance", "InvertPointOrder", "Mask",
      "MaxCastDistance", "TriggerQueryMode", "CastDistanceLengthScale", "CastDistanceLengthOffset"},
     {"CustomUpdate"}},
    {"ScaleTransformByCameraOrthoSize", {"TransformToScale", "ReferenceOrthoSizeForDefaultScale"}, {}},
};

TEST(AnimationTypeRegistration, EveryTypeIsFoundWithItsDesignerFieldsAndCommands) {
  for (const TypeCase& c : kTypeCases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo* type = engine::TypeRegistry::Find(c.type);
    // A missing type ends the whole test here, because the lookups below go through this pointer;
    // later rows are then not checked.
    ASSERT_NE(type, nullptr);
    // These checks carry on after a failure and print the member's name, so one run lists all the
    // missing fields and methods of a type.
    for (const std::string& f : c.fields) EXPECT_NE(type->FindField(f), nullptr) << f;
    for (const std::string& m : c.methods) EXPECT_NE(type->FindMethod(m), nullptr) << m;
  }
}

class AnimationTypeCopyTest : public engine::testing::EngineTest {};

TEST_F(AnimationTypeCopyTest, TemplateCopyDrivesItsOwnAnimator) {
  auto* controller = engine::AnimatorController::Create("walker");
  auto& base = controller->AddLayer("Base Layer");
  base.AddState("Idle");
  base.AddState("Move");
  engine::GameObject* tpl = engine::CreateTemplate("Walker");
  // The animator is added ahead of the component that drives it, and the test never assigns the
  // component's Animator field itself.
  tpl->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller);
  tpl->AddComponent<SimpleAnimationController>();
  engine::GameObject* copy = engine::Instantiate(tpl);
  auto* copied = copy->GetComponent<SimpleAnimationController>();
  // Comparing with the component found on the copy catches a reference that was carried over from
  // the template unchanged.
  EXPECT_EQ(copied->Animator.get(), copy->GetComponent<engine::Animator>());
  copied->Move();
  // Move is called on the copy alone and must show in its state without a step in between.
  EXPECT_TRUE(copied->Animator->GetCurrentAnimatorStateInfo(0).IsName("Move"));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
