// The skin picker after a level: after the win of every n-th level it shows a row of face-down
// tiles, each hiding a skin the player does not own yet; the player turns one and gets that skin.
#pragma once

#include <string>
#include <vector>

#include "core/events/SafeEvent.h"
#include "core/states/State.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

/// One tile of the picker; its button's click is wired in data to `Click`.
class RewardButtonView : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> Button;
  /// The face-down picture.
  engine::Ref<engine::Image> HiddenImage;
  /// The skin's preview, shown when turned.
  engine::Ref<engine::Image> RevealedImage;
  /// Raised with `MyIndex` by a click while the button is interactable.
  SafeEvent<int> OnClicked;
  /// Position in the manager's list.
  int MyIndex = 0;

  void Setup(int index);
  void Click();
  void SetRevealed(bool value);
  void SetInteractable(bool value);
  void SetAwardSprite(engine::Sprite* sprite);
};

/// Takes over the gameplay manager's step from the post-over state: the next level begins only
/// when the picker lets it.
class PostGameplayRewardManager : public engine::Behaviour {
 public:
  /// First level index after whose win the picker may appear.
  int FirstLevelIndexToWin = 0;
  /// Spacing of the picker in level indices; 0 or less shows it only after `FirstLevelIndexToWin`.
  int EachXLevelsWon = 2;
  /// Dress the scene in the won skin at once (the shop's selection is not changed).
  bool ApplyRewardedSkin = false;
  engine::Ref<engine::Canvas> RewardChoiceCanvas;
  /// Shown after a tile was turned.
  engine::Ref<engine::Button> ContinueButton;
  /// Shown before a tile is turned.
  engine::Ref<engine::Button> SkipButton;
  std::vector<engine::Ref<RewardButtonView>> RewardButtonsList;
  /// Hidden while the picker is shown.
  std::vector<engine::Ref<engine::GameObject>> ObjectsToDeactivateWhileShownList;
  /// Tile turned last; −1 before any.
  int LastAwardIndex = -1;
  /// Skin ID hidden under tile i.
  std::vector<std::string> AwardIDList;

  /// At every post-over: shows the picker after a qualifying win, else goes on to the next state.
  void OnGameStateChanged(engine::Ref<State> oldState, engine::Ref<State> newState);
  /// Deals the tiles face down and shows the picker with Skip.
  void ShowUI();
  void HideUI();
  /// Turns tile `index`, grants its skin and shows Continue; an index without an award is ignored.
  void OnRewardButtonClicked(int index);
  void OnSkipClicked();
  void OnContinueClicked();
  /// Deals a skin not owned to every tile (the pool refills when there are fewer skins than tiles).
  void SetupRewards();

  void Start() override;
  void OnDestroy() override;

 private:
  void HideAndContinue();
  void Continue();
  engine::ListenerId _skipListener = 0;
  engine::ListenerId _continueListener = 0;
};
