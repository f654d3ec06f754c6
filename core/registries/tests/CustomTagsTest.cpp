// Scene-tag group switching (set-up, delayed unsetup) and objects switched by played animation names.
#include "core/registries/CustomTags.h"

#include <gtest/gtest.h>

#include "core/registries/IDRegistries.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The tests drive scene tags from two sides: a controller that switches groups of objects by the
// tags of the active sources, and a component that switches objects by the animation names its tag
// reports. Each test builds its objects by hand, sets their fields, fires one call and reads
// `activeSelf()` back. The delayed unsetup takes effect only once frames are stepped.
class CustomTagsTest : public engine::testing::EngineTest {};

TEST_F(CustomTagsTest, GroupShownWhileAnyRequiredTagIsActive) {
  GameObject* shown = Make("Shown");
  GameObject* alwaysOff = Make("AlwaysOff");
  auto* controller = Make("Controller")->AddComponent<CustomTagObjectActiveController>();
  auto group = std::make_shared<CustomTagObjectData>();
  group->TagsRequiredList = {"a", "b"};
  group->ObjectList = {Ref<GameObject>(shown)};
  auto untagged = std::make_shared<CustomTagObjectData>();
  untagged->ObjectList = {Ref<GameObject>(alwaysOff)};
  controller->_tagObjectDataList = {group, untagged};

  GameObject* source = Make("Source");
  source->AddComponent<CustomTagSource>()->_customTag = "b";
  // Off before the set-up, so the later true can only come from the controller. One active source
  // with "b" is enough although the list also names "a"; the group without required tags ends up
  // off.
  shown->SetActive(false);
  controller->Setup();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(alwaysOff->activeSelf());

  // Without an active source the group goes, but only one frame after the unsetup.
  source->SetActive(false);
  controller->Unsetup(false);
  EXPECT_TRUE(shown->activeSelf());
  StepFrames(2);
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_EQ(Problems(), "");
}

TEST_F(CustomTagsTest, AnimationNamesSwitchObjects) {
  GameObject* character = Make("Character");
  // Switched off first, so the ID and the rule are in place before the components are enabled.
  character->SetActive(false);
  auto* tag = character->AddComponent<AnimatorID>();
  tag->_id = "hero";
  auto* activation = character->AddComponent<AnimatorIDStringObjectActivation>();
  EXPECT_EQ(activation->_animatorID.get(), tag);  // taken when first placed
  GameObject* on = Make("On");
  GameObject* off = Make("Off");
  auto rule = std::make_shared<AnimatorIDStringObjectActivation::Data>();
  rule->ContainedString = "Run";
  rule->ObjectsToActivateList = {Ref<GameObject>(on)};
  rule->ObjectsToDeactivateList = {Ref<GameObject>(off)};
  activation->_animationDataList = {rule};
  character->SetActive(true);

  struct Step {
    const char* name;
    bool trigger;
    bool onActive;
  };
  // The rule looks for "Run" anywhere in the name and minds the case: "RunFast" and "StartRun"
  // match, "Idle" and "run" do not. A miss sets both lists the other way round, and played and
  // triggered names count alike.
  const Step steps[] = {{"RunFast", false, true}, {"Idle", false, false}, {"run", true, false}, {"StartRun", true, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.trigger) {
      tag->Trigger(s.name);
    } else {
      tag->Play(s.name, 0);
    }
    EXPECT_EQ(on->activeSelf(), s.onActive);
    EXPECT_EQ(off->activeSelf(), !s.onActive);
  }
}

}  // namespace

#include "core/testing/GameSceneTest.h"

namespace {

class CustomTagsMenuTest : public core_testing::GameSceneTest {};

TEST_F(CustomTagsMenuTest, AppliedWhenTheMenuIsEnteredFreshOrAfterALevel) {
  engine::GameObject* group = nullptr;
  CustomTagObjectActiveController* controller = nullptr;
  engine::GameObject* source = nullptr;
  traceEvents = false;
  // The pointers above stay null until `Load()` has run this lambda.
  configure = [&] {
    group = engine::GameObject::Create("Group");
    group->SetActive(false);
    source = engine::GameObject::Create("Source");
    source->AddComponent<CustomTagSource>()->_customTag = "a";
    controller = engine::GameObject::Create("Tags")->AddComponent<CustomTagObjectActiveController>();
    auto data = std::make_shared<CustomTagObjectData>();
    data->TagsRequiredList = {"a"};
    data->ObjectList = {engine::Ref<engine::GameObject>(group)};
    controller->_tagObjectDataList = {data};
  };
  Load();
  EXPECT_TRUE(group->activeSelf());  // the first menu entry applied
  // The controller joins the list only now, so the first menu entry switched the group on without
  // it; the calls below run with it listed.
  manager->GameplayBehaviourList.push_back(engine::Ref<GameplayBehaviourBase>(controller));
  group->SetActive(false);
  manager->GoToSetup();  // the set-up applies as well
  EXPECT_TRUE(group->activeSelf());
  // Off again by hand, so the next true shows a fresh apply and not a leftover state.
  group->SetActive(false);
  manager->GoToMenu();  // from gameplay, not after a level: no apply on entry
  EXPECT_FALSE(group->activeSelf());
  StepFrames(2);  // but the unsetup's delayed apply follows
  EXPECT_TRUE(group->activeSelf());
}

}  // namespace
