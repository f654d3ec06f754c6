// The reward progress bar after a won level: one reward every `LevelsPerReward` levels, the bar
// filling towards it, and the reward's picture revealed when it is full. It hands out nothing;
// designers wire its continue and no-more-rewards events.
#pragma once

#include <string>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Image;
class RichText;
class Sprite;
}  // namespace engine

/// One reward of the bar.
class PostGameplayReward : public engine::Record {
 public:
  /// Outline of the revealed picture (optional).
  engine::Ref<engine::Sprite> OutlineSprite;
  engine::Ref<engine::Sprite> RewardSprite;
};

/// The bar's state; listed in the gameplay manager's behaviours before its view (`Stop` runs in list order).
class PostGameplayRewardController : public GameplayBehaviourBase {
 public:
  /// Raised by `Continue`.
  engine::WiredEvent<> OnContinue;
  /// Raised after a won level that earns no further reward progress.
  engine::WiredEvent<> OnStopNoMoreRewards;
  /// Won levels per reward; not positive switches the bar off (with an error).
  int LevelsPerReward = 5;
  std::vector<PostGameplayReward> RewardList;
  /// Reward being worked towards.
  int CurrentRewardIndex = 0;
  /// Fill of the bar, [0, 1].
  float CurrentRewardPercentage = 0.0f;
  /// Switches the bar off (the default).
  bool OverrideHasRewardToFalse = true;

  /// The bar is on and a reward is still ahead.
  bool HasReward() const;
  /// The reward at `CurrentRewardIndex`, the last one past the end; null for an empty list.
  const PostGameplayReward* GetCurrentlyAchievingReward() const;
  /// The reward before `CurrentRewardIndex` (capped at the list), null before the first.
  const PostGameplayReward* GetLastWonReward() const;
  /// Raises `OnContinue`.
  void Continue();

  void Setup() override {}
  /// After a win: the fill for the won level, or `OnStopNoMoreRewards`.
  void Stop() override;
  /// A full bar moves on to the next reward with an empty bar.
  void Unsetup(bool isQuittingGameplay) override;

  /// Derives the state from the level index alone (nothing of it is saved).
  void Start() override;
  /// `LevelsPerReward` is positive (checked once, with an error when not).
  bool IsUsable();

 private:
  bool _checked = false;
  bool _usable = true;
};

/// The bar's screen; fills the bar over `FillUpdateTime` after the controller's `Stop`.
class PostGameplayRewardView : public GameplayBehaviourBase {
 public:
  engine::Ref<PostGameplayRewardController> Controller;
  /// Hidden when the view wakes.
  engine::Ref<engine::Canvas> Canvas;
  /// The bar (a filled image).
  engine::Ref<engine::Image> FilledImage;
  engine::Ref<engine::Image> OutlineImage;
  engine::Ref<engine::Image> RewardImage;
  /// The continue button, faded in at the end of the fill.
  engine::Ref<engine::CanvasGroup> ContinueButtonCanvasGroup;
  /// Seconds of scaled time.
  float FillUpdateTime = 2.0f;
  /// Time factor to fill factor.
  engine::AnimationCurvePtr SliderUpdateCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  /// Label of the continue button.
  engine::Ref<engine::RichText> ContinueText;
  std::string ClaimTextContent = "Claim";
  std::string CollectTextContent = "Collect";
  engine::Ref<engine::Sprite> DefaultOutlineSprite;
  engine::Ref<engine::Sprite> DefaultRewardSprite;

  void Setup() override {}
  void Unsetup(bool) override {}
  /// After a win with a reward pending: shows the screen and starts "TweenCRT".
  void Stop() override;
  /// Hides the screen, then `Controller.Continue()`.
  void Close();

  void Awake() override;

 private:
  engine::Routine TweenCRT();
};
