// The six scene-changing steps run as one composite: each completes inside its own run, so the
// whole chain completes inside one `Execute`, and each leaves its change in the scene; missing
// registries and targets are one log line each and the chain still completes.
#include <gtest/gtest.h>

#include <string>

#include "components/effects/CompositeEffect.h"
#include "components/effects/SceneSteps.h"
#include "components/effects/tests/SequenceTestSupport.h"
#include "core/registries/IDRegistries.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Builds small scenes in which effect steps hang as children under a composite, runs them, and
// checks both the order of completion and what changed. Each step reports its end to a shared
// trace as "Name.done", and Took() returns that trace and empties it. The composite must have its
// children before CacheEffectsFromChildren, then Setup, and only then Execute. Targets are reached
// either by direct reference or by an ID looked up in a registry component, and failed lookups are
// read from the log.
class OneShotStepsTest : public SequenceTest {
 protected:
  // Puts the step on its own child object, so the order of the AddStep calls is the order in which
  // the composite runs them. The object's name becomes the step's label in the trace and in log
  // messages.
  template <class T>
  T* AddStep(const std::string& name, GameObject* parent) {
    T* step = Make(name, parent->transform())->template AddComponent<T>();
    TraceDone(step);
    return step;
  }
};

TEST_F(OneShotStepsTest, SixStepsInACompositeCompleteInOneRunAndChangeTheScene) {
  // The registries are made before any tagged object is switched on, so a tag that registers on
  // activation has one to go to.
  GameObject* registries = Make("Registries");
  registries->AddComponent<TextIDMainController>();
  registries->AddComponent<UIImageIDMainController>();
  registries->AddComponent<TransformIDMainController>();
  registries->AddComponent<AnimatorIDMainController>();

  auto* scoreLabel = Make("ScoreLabel")->AddComponent<engine::RichText>();
  GameObject* scoreObject = Make("Score");
  // Inactive while it is built, because on an active object the tag would be enabled before its ID
  // is written. The icon, target and hero follow the same pattern.
  scoreObject->SetActive(false);
  auto* scoreText = scoreObject->AddComponent<engine::RichText>();
  scoreObject->AddComponent<TextID>()->_id = "score";
  scoreObject->SetActive(true);

  GameObject* iconObject = Make("Icon");
  iconObject->SetActive(false);
  auto* image = iconObject->AddComponent<engine::Image>();
  iconObject->AddComponent<UIImageID>()->_id = "icon";
  iconObject->SetActive(true);

  GameObject* target = Make("Target");
  target->SetActive(false);
  // This tag and the animator's are handed the component they stand for; the text and image tags
  // get only an ID.
  auto* transformTag = target->AddComponent<TransformID>();
  transformTag->_id = "target";
  transformTag->_transform = Ref<Transform>(target->transform());
  target->SetActive(true);
  GameObject* source = Make("Source");
  // Position and scale both differ from the target's defaults, so a copy that did not happen
  // cannot pass unnoticed.
  source->transform()->set_position({4, 5, 6});
  source->transform()->set_localScale({2, 2, 2});

  auto* controller = engine::AnimatorController::Create("hero");
  auto& base = controller->AddLayer("Base");
  base.AddState("Idle");
  // A second state is needed so that finding "Cheer" at the end proves the step switched to it.
  base.AddState("Cheer");
  GameObject* hero = Make("Hero");
  hero->SetActive(false);
  auto* animator = hero->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(controller);
  auto* heroTag = hero->AddComponent<AnimatorID>();
  heroTag->_id = "hero";
  heroTag->_animator = Ref<engine::Animator>(animator);
  hero->SetActive(true);
  // Discards anything recorded during set-up, so the later comparison covers the run alone.
  Took();

  CompositeEffect* seq = Composite("Seq");
  AddStep<SetPlayerPrefsIntEffect>("Prefs", seq->gameObject());
  // This label is reached by direct reference and needs no registry, unlike the text step after
  // it.
  auto* label = AddStep<SetGlyphonTextEffect>("Label", seq->gameObject());
  label->_textComponent = Ref<engine::RichText>(scoreLabel);
  label->_textContent = "Well done";
  auto* text = AddStep<SetTextContentEffect>("Text", seq->gameObject());
  text->_textID = "score";
  text->_textContent = "42";
  auto* icon = AddStep<SetUIImageIDContentEffect>("Image", seq->gameObject());
  icon->_uiImageID = "icon";
  engine::Sprite* sprite = engine::Sprite::Create(engine::Texture2D::Create(4, 4), engine::Rect(0, 0, 4, 4));
  icon->_sprite = Ref<engine::Sprite>(sprite);
  auto* place = AddStep<SetTransformPropertyEffect>("Place", seq->gameObject());
  place->_transformId = "target";
  place->_sourceTransform = Ref<Transform>(source->transform());
  // Scale is switched on explicitly, while position is copied with the step's other settings left
  // at their defaults.
  place->_applyScale = true;
  auto* anim = AddStep<PlayAnimationEffect>("Anim", seq->gameObject());
  anim->_characterID = "hero";
  anim->_animationID = "Cheer";
  TraceDone(seq);
  // Called once all six steps are attached, since it collects the children present at that moment.
  seq->CacheEffectsFromChildren();
  seq->Setup();

  seq->Execute();
  // No frame is stepped between Execute and this check, so a step that had to wait for a later
  // frame would be absent. The composite comes last because it completes after its children.
  EXPECT_EQ(Took(), "Prefs.done Label.done Text.done Image.done Place.done Anim.done Seq.done");
  // Left at its defaults the preference step writes 0 under "PPKey", without a save to disk.
  EXPECT_TRUE(engine::Prefs::HasKey("PPKey"));
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::Prefs::GetInt("PPKey", -1), 0);
  EXPECT_EQ(scoreLabel->text(), "Well done");
  EXPECT_EQ(scoreText->text(), "42");
  // Compares pointers: the image must show this very sprite, not an equal one.
  EXPECT_EQ(image->sprite(), sprite);
  EXPECT_LT((target->transform()->position() - engine::Vector3(4, 5, 6)).magnitude(), 1e-4f);
  EXPECT_LT((target->transform()->localScale() - engine::Vector3(2, 2, 2)).magnitude(), 1e-4f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Cheer"));
  EXPECT_EQ(Problems(), "");
}

TEST_F(OneShotStepsTest, ThePreferenceStepWritesWithoutSaving) {
  auto* prefs = Make("Prefs")->AddComponent<SetPlayerPrefsIntEffect>();
  prefs->_playerPrefsKey = "Seen";
  prefs->_playerPrefsValue = 7;
  TraceDone(prefs);
  // Runs alone, without a composite or a Setup call.
  prefs->Execute();
  EXPECT_EQ(Took(), "Prefs.done");
  EXPECT_EQ(engine::Prefs::GetInt("Seen", 0), 7);
  // Nothing reached the file: a new run without a save in between does not see it.
  Restart();
  EXPECT_FALSE(engine::Prefs::HasKey("Seen"));
}

TEST_F(OneShotStepsTest, TheChainCompletesWhenRegistriesOrIDsAreMissing) {
  CompositeEffect* seq = Composite("Seq");
  // This scene has no registry, so the lookup fails before the ID matters; the message names the
  // missing registry, not "nothing".
  AddStep<SetTextContentEffect>("Text", seq->gameObject())->_textID = "nothing";
  AddStep<SetTransformPropertyEffect>("Place", seq->gameObject())->_transformId = "nowhere";
  AddStep<SetGlyphonTextEffect>("Label", seq->gameObject());
  TraceDone(seq);
  seq->CacheEffectsFromChildren();
  seq->Setup();
  seq->Execute();
  // Steps that change nothing still report completion; otherwise the composite would wait and the
  // later entries would be missing.
  EXPECT_EQ(Took(), "Text.done Place.done Label.done Seq.done");
  // The whole log is compared, so this also fixes one line per failed step, in running order.
  EXPECT_EQ(
      Problems(),
      "SetTextContentEffect - no TextIDMainController in the loaded scenes for \"Text\"; nothing is changed\n"
      "SetTransformPropertyEffect - no TransformIDMainController in the loaded scenes for \"Place\"; nothing "
      "is changed\n"
      "SetGlyphonTextEffect - no label set on \"Label\"; no text is written\n");

  // With the registry present an unknown ID is the registry's own error and nothing is copied.
  log->Clear();
  // The log was emptied first, so the three earlier messages cannot mix with the one expected
  // below.
  Make("Registry")->AddComponent<TransformIDMainController>();
  // No source transform is set either, yet only the unknown ID is reported: the failed lookup ends
  // the work before the source matters.
  auto* alone = Make("Alone")->AddComponent<SetTransformPropertyEffect>();
  alone->_transformId = "nowhere";
  TraceDone(alone);
  alone->Execute();
  // The earlier entries are gone because the previous Took() emptied the trace, and the step
  // completes despite its error.
  EXPECT_EQ(Took(), "Alone.done");
  EXPECT_EQ(Problems(), "TransformID \"nowhere\" not found!\n");
}

}  // namespace
