// The reward progress bar: its state per won level and the filling screen.
#include "interface/progression/PostGameplayRewardController.h"

#include <algorithm>

#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "interface/views/MissingService.h"

namespace {
// Tracks progress towards the next reward and shows it as a filling bar after a win. The
// controller derives its index and fill from the level index at start, updates the fill in `Stop`
// and moves to the next reward in `Unsetup`. The view's `Stop` reads that fill, so it has to run
// after the controller's; its routine then animates the last step and reveals the picture of a
// full bar. Closing the view raises the controller's continue event.
int LevelIndex() {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  return levels ? levels->CurrentLevelIndex() : 0;
}
bool GameWon() {
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  return manager && manager->IsGameWon();
}
}  // namespace

// ---- the controller ----

bool PostGameplayRewardController::IsUsable() {
  // The result is kept after the first call, so the error is logged once and a later change of
  // `LevelsPerReward` is not picked up here.
  if (!_checked) {
    _checked = true;
    _usable = LevelsPerReward > 0;
    // Every fill divides by it: a bar without a positive step is switched off.
    if (!_usable)
      engine::Log::Error("PostGameplayRewardController - LevelsPerReward " + std::to_string(LevelsPerReward) +
                             " is not positive; the reward bar is off",
                         this);
  }
  return _usable;
}

void PostGameplayRewardController::Start() {
  if (!IsUsable()) return;
  const int i = LevelIndex();
  // Level index 12 with 5 levels per reward gives reward 2 and a fill of 2 / 5 = 0.4.
  CurrentRewardIndex = i / LevelsPerReward;
  CurrentRewardPercentage = static_cast<float>(i % LevelsPerReward) / static_cast<float>(LevelsPerReward);
}

bool PostGameplayRewardController::HasReward() const {
  // `_usable` is true until the first check has run, so the step is tested here as well.
  return !OverrideHasRewardToFalse && _usable && LevelsPerReward > 0 &&
         CurrentRewardIndex < static_cast<int>(RewardList.size());
}

const PostGameplayReward* PostGameplayRewardController::GetCurrentlyAchievingReward() const {
  if (RewardList.empty()) return nullptr;
  const int last = static_cast<int>(RewardList.size()) - 1;
  // Index 7 in a list of three gives entry 2.
  return &RewardList[static_cast<std::size_t>(std::clamp(CurrentRewardIndex, 0, last))];
}

const PostGameplayReward* PostGameplayRewardController::GetLastWonReward() const {
  if (CurrentRewardIndex < 1 || RewardList.empty()) return nullptr;
  const int n = static_cast<int>(RewardList.size());
  // Index 2 gives entry 1; index 9 in a list of three gives entry 2.
  return &RewardList[static_cast<std::size_t>(std::min(CurrentRewardIndex, n) - 1)];
}

void PostGameplayRewardController::Continue() { OnContinue.Invoke(); }

void PostGameplayRewardController::Stop() {
  // A level that was not won leaves the fill as it was.
  if (!GameWon()) return;
  const int i = LevelIndex();
  // Multiplied in 64 bits, since the product of two ints may not fit in an int.
  const long long rewards =
      static_cast<long long>(LevelsPerReward) * static_cast<long long>(RewardList.size());
  // With 5 levels and three rewards, level indices 0 to 14 earn progress and 15 onwards raise the
  // event. A bar that is switched off raises it too.
  if (!OverrideHasRewardToFalse && IsUsable() && i < rewards) {
    const int r = (i + 1) % LevelsPerReward;
    // Index 4 is the fifth win: the remainder is 0, which means a full bar and not an empty one.
    // Index 6 gives 7 % 5 = 2, so 0.4.
    CurrentRewardPercentage = r == 0 ? 1.0f : static_cast<float>(r) / static_cast<float>(LevelsPerReward);
  } else {
    OnStopNoMoreRewards.Invoke();
  }
}

void PostGameplayRewardController::Unsetup(bool) {
  // The index moves on here and not in `Stop`, because the view still looks up the reward just
  // completed by the current index. A partly filled bar is left alone.
  if (CurrentRewardPercentage >= 1.0f) {
    ++CurrentRewardIndex;
    CurrentRewardPercentage = 0.0f;
  }
}

// ---- the view ----

void PostGameplayRewardView::Awake() {
  if (Canvas) Canvas->set_enabled(false);
}

void PostGameplayRewardView::Stop() {
  if (!Controller) {
    MissingService::Report(this, "PostGameplayRewardController", "the reward bar");
    return;
  }
  // The win that completes the last reward still passes, as the index has not moved on yet.
  if (!GameWon() || !Controller->HasReward()) return;
  if (ContinueText)
    ContinueText->set_text(Controller->CurrentRewardPercentage >= 1.0f ? CollectTextContent
                                                                       : ClaimTextContent);
  if (ContinueButtonCanvasGroup) ContinueButtonCanvasGroup->set_alpha(0.0f);
  // An earlier reveal may have replaced the pictures or switched the outline off, so both are put
  // back first.
  if (RewardImage) RewardImage->set_sprite(DefaultRewardSprite.get());
  if (OutlineImage) {
    OutlineImage->set_enabled(true);
    OutlineImage->set_sprite(DefaultOutlineSprite.get());
  }
  if (Canvas) Canvas->set_enabled(true);
  StartRoutine("TweenCRT", TweenCRT());
}

engine::Routine PostGameplayRewardView::TweenCRT() {
  const float end = Controller->CurrentRewardPercentage;
  // The bar starts one level back: an end of 0.4 with 5 levels per reward starts at 0.2.
  // `HasReward` has already ruled out a divisor of 0.
  const float start = end - 1.0f / static_cast<float>(Controller->LevelsPerReward);
  float t = 0.0f;
  // A `FillUpdateTime` of 0 or less skips the loop, and with it the division, and goes straight to
  // the final fill.
  while (t < FillUpdateTime) {
    const float k = SliderUpdateCurve ? SliderUpdateCurve->Evaluate(t / FillUpdateTime) : t / FillUpdateTime;
    // A curve that overshoots is held between the start and end fill.
    if (FilledImage) FilledImage->set_fillAmount(engine::Mathf::Lerp(start, end, std::clamp(k, 0.0f, 1.0f)));
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // The last pass of the loop runs before the full time is reached, so the exact end is set here.
  if (FilledImage) FilledImage->set_fillAmount(end);
  // The controller is tested again because it may have gone during the waits.
  if (end >= 1.0f && Controller) {
    if (const PostGameplayReward* reward = Controller->GetCurrentlyAchievingReward()) {
      if (RewardImage) RewardImage->set_sprite(reward->RewardSprite.get());
      if (OutlineImage) {
        if (reward->OutlineSprite)
          OutlineImage->set_sprite(reward->OutlineSprite.get());
        else
          OutlineImage->set_enabled(false);
      }
    }
  }
  // Reached for full and partial bars alike, so the button appears after each completed fill.
  if (ContinueButtonCanvasGroup) ContinueButtonCanvasGroup->set_alpha(1.0f);
}

void PostGameplayRewardView::Close() {
  if (Canvas) Canvas->set_enabled(false);
  if (Controller) Controller->Continue();
}

ENGINE_REGISTER_TYPE(PostGameplayReward) {
  type.Field("OutlineSprite", &PostGameplayReward::OutlineSprite);
  type.Field("RewardSprite", &PostGameplayReward::RewardSprite);
}
ENGINE_REGISTER_TYPE(PostGameplayRewardController) {
  using C = PostGameplayRewardController;
  type.Base<GameplayBehaviourBase>();
  type.Field("OnContinue", &C::OnContinue);
  type.Field("OnStopNoMoreRewards", &C::OnStopNoMoreRewards);
  type.Field("LevelsPerReward", &C::LevelsPerReward);
  type.Field("RewardList", &C::RewardList);
  type.Field("CurrentRewardIndex", &C::CurrentRewardIndex);
  type.Field("CurrentRewardPercentage", &C::CurrentRewardPercentage);
  type.Field("OverrideHasRewardToFalse", &C::OverrideHasRewardToFalse);
  type.Method("Continue", &C::Continue);
}
ENGINE_REGISTER_TYPE(PostGameplayRewardView) {
  using C = PostGameplayRewardView;
  type.Base<GameplayBehaviourBase>();
  type.Field("Controller", &C::Controller);
  type.Field("Canvas", &C::Canvas);
  type.Field("FilledImage", &C::FilledImage);
  type.Field("OutlineImage", &C::OutlineImage);
  type.Field("RewardImage", &C::RewardImage);
  type.Field("ContinueButtonCanvasGroup", &C::ContinueButtonCanvasGroup);
  type.Field("FillUpdateTime", &C::FillUpdateTime);
  type.Field("SliderUpdateCurve", &C::SliderUpdateCurve);
  type.Field("ContinueText", &C::ContinueText);
  type.Field("ClaimTextContent", &C::ClaimTextContent);
  type.Field("CollectTextContent", &C::CollectTextContent);
  type.Field("DefaultOutlineSprite", &C::DefaultOutlineSprite);
  type.Field("DefaultRewardSprite", &C::DefaultRewardSprite);
  type.Method("Close", &C::Close);
}
