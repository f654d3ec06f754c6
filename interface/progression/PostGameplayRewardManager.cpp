// The skin picker: when it shows, dealing the tiles, turning one, and handing the game back.
#include "interface/progression/PostGameplayRewardManager.h"

#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "core/states/GameStates.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "interface/progression/SkinRuntimeManager.h"
#include "interface/progression/SkinRuntimePurchaseManager.h"
#include "interface/views/MissingService.h"

// ---- the tile ----

void RewardButtonView::Setup(int index) { MyIndex = index; }

// Checks `interactable()` itself because the method can also be called by name through its
// registration. Once a tile has been turned, such a call is dropped just like a real click.
void RewardButtonView::Click() {
  if (Button && Button->interactable()) OnClicked.Invoke(MyIndex);
}

// The two pictures are switched in opposite directions, so one call leaves a single face showing.
// Only the images are enabled or disabled; the tile's object and its button stay as they are.
void RewardButtonView::SetRevealed(bool value) {
  if (HiddenImage) HiddenImage->set_enabled(!value);
  if (RevealedImage) RevealedImage->set_enabled(value);
}

void RewardButtonView::SetInteractable(bool value) {
  if (Button) Button->set_interactable(value);
}

// Sets the picture without showing it, so a deal can be made while the tile is face down. Null is
// passed on and replaces the sprite of the previous deal.
void RewardButtonView::SetAwardSprite(engine::Sprite* sprite) {
  if (RevealedImage) RevealedImage->set_sprite(sprite);
}

// ---- the picker ----

void PostGameplayRewardManager::Start() {
  // Also activates everything in `ObjectsToDeactivateWhileShownList`, so an object in that list
  // that was saved inactive is switched on here.
  HideUI();
  for (std::size_t i = 0; i < RewardButtonsList.size(); ++i) {
    RewardButtonView* tile = RewardButtonsList[i].get();
    if (!tile) continue;
    // The tile gets its list position, with empty slots counted. For tile, empty, tile the indices
    // are 0 and 2, which match `AwardIDList` because dealing adds an entry for an empty slot too.
    tile->Setup(static_cast<int>(i));
    tile->OnClicked.AddListener(this, &PostGameplayRewardManager::OnRewardButtonClicked);
  }
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) {
    manager->OnGameStateChanged.AddListener(this, &PostGameplayRewardManager::OnGameStateChanged);
    // From here on the picker decides when the post-over state ends, shown or not.
    manager->ShouldAutoGoToNextState = false;
  } else {
    MissingService::Report(this, "GameplayManager", "the reward screen");
  }
  // Lambdas are removed by ID, not by object and method as above, so the ID is kept for
  // `OnDestroy`. It stays 0 when there is no button.
  if (SkipButton) _skipListener = SkipButton->onClick.AddListener([this] { OnSkipClicked(); });
  if (ContinueButton)
    _continueListener = ContinueButton->onClick.AddListener([this] { OnContinueClicked(); });
}

void PostGameplayRewardManager::OnDestroy() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStateChanged.RemoveListener(this, &PostGameplayRewardManager::OnGameStateChanged);
  for (const auto& tile : RewardButtonsList)
    if (tile) tile->OnClicked.RemoveListener(this, &PostGameplayRewardManager::OnRewardButtonClicked);
  if (SkipButton && _skipListener) SkipButton->onClick.RemoveListener(_skipListener);
  if (ContinueButton && _continueListener) ContinueButton->onClick.RemoveListener(_continueListener);
}

void PostGameplayRewardManager::Continue() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance()) manager->ProgressToNextState();
}

// Acts on entering the post-over state. Every path from there either shows the picker or calls
// `Continue`; a new path that did neither would leave the game waiting, since `Start` switched the
// automatic step off.
void PostGameplayRewardManager::OnGameStateChanged(engine::Ref<State>, engine::Ref<State> newState) {
  if (!newState || !newState.Is<GameStatePostOver>()) return;
  engine::Ref<SkinRuntimePurchaseManager> shop = SkinRuntimePurchaseManager::Instance();
  if (!shop) {
    // Without a shop there is nothing to grant; the game must still leave the post-over state.
    MissingService::Report(this, "SkinRuntimePurchaseManager", "the reward screen");
    Continue();
    return;
  }
  const bool available = shop->HasAvailableRewards();
  if (!available) engine::Log::Error("No awards available, skipping reward screen", this);
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  // The new state is already post-over, so the outcome has to be read from `LastState`. A loss, or
  // missing game logic, counts as not won and goes straight on.
  const bool won = logic && logic->LastState && logic->LastState.Is<GameStateLevelWon>();
  if (available && won && levels) {
    const int i = levels->CurrentLevelIndex();
    // With first index 0 and spacing 2, levels 0, 2 and 4 qualify and 1 and 3 do not. With first
    // index 3 and spacing 0, only level 3 does. The lower bound is needed because (1 − 3) % 2 is
    // also 0, and testing for a spacing of 0 or less first avoids a division by zero.
    const bool due =
        i >= FirstLevelIndexToWin &&
        (EachXLevelsWon <= 0 ? i == FirstLevelIndexToWin : (i - FirstLevelIndexToWin) % EachXLevelsWon == 0);
    if (due) {
      ShowUI();
      // Leaves without `Continue`: the game stays in the post-over state until Skip or Continue is
      // clicked.
      return;
    }
  }
  Continue();
}

void PostGameplayRewardManager::ShowUI() {
  // Dealing comes before the canvas is enabled, so the tiles appear with their new skins already
  // set. The loop below then undoes what the last showing left behind: a turned tile and locked
  // buttons.
  SetupRewards();
  for (const auto& tile : RewardButtonsList) {
    if (!tile) continue;
    tile->SetRevealed(false);
    tile->SetInteractable(true);
  }
  if (SkipButton) SkipButton->gameObject()->SetActive(true);
  if (ContinueButton) ContinueButton->gameObject()->SetActive(false);
  if (RewardChoiceCanvas) RewardChoiceCanvas->set_enabled(true);
  for (const auto& o : ObjectsToDeactivateWhileShownList)
    if (o) o->SetActive(false);
}

// Activates every listed object without remembering its earlier state, so an object that something
// else had switched off before the picker opened comes back on.
void PostGameplayRewardManager::HideUI() {
  if (RewardChoiceCanvas) RewardChoiceCanvas->set_enabled(false);
  for (const auto& o : ObjectsToDeactivateWhileShownList)
    if (o) o->SetActive(true);
}

void PostGameplayRewardManager::SetupRewards() {
  // Cleared before the early returns. Without a shop, its data or a skin left to win, the list
  // stays empty and `OnRewardButtonClicked` rejects every index instead of granting a skin from
  // the last deal.
  AwardIDList.clear();
  engine::Ref<SkinRuntimePurchaseManager> shop = SkinRuntimePurchaseManager::Instance();
  if (!shop || !shop->SkinPurchaseDataManager) return;
  std::vector<std::string> pool;
  // Ownership is asked anew at each deal, so a skin gained since the last showing drops out.
  for (const SkinData& skin : shop->SkinPurchaseDataManager->SkinDataList)
    if (!skin.IsOwned()) pool.push_back(skin.ID);
  // The untouched copy serves to refill the pool. Once it is known not to be empty, the pool has
  // at least one entry at every draw.
  const std::vector<std::string> all = pool;
  if (all.empty()) return;
  for (const auto& tile : RewardButtonsList) {
    // The draw must lie between 0 and size − 1, since it is used directly as an index and then as
    // the place to erase. Erasing prevents repeats until the pool runs out.
    const int drawn = engine::Random::Range(0, static_cast<int>(pool.size()));
    const std::string id = pool[static_cast<std::size_t>(drawn)];
    pool.erase(pool.begin() + drawn);
    AwardIDList.push_back(id);
    const SkinData* skin = shop->SkinPurchaseDataManager->GetSkinDataForID(id);
    // An ID without skin data clears the picture but keeps its award entry.
    if (tile) tile->SetAwardSprite(skin ? skin->PreviewSprite.get() : nullptr);
    // With skins A and B and three tiles, the first two tiles take both, then the pool is A and B
    // again and the third tile repeats one of them.
    if (pool.empty()) pool = all;
  }
}

void PostGameplayRewardManager::OnRewardButtonClicked(int index) {
  // Compared with the awards dealt, not with the number of tiles: what matters is whether an ID
  // exists for this index.
  if (index < 0 || index >= static_cast<int>(AwardIDList.size())) {
    engine::Log::Warning(
        "PostGameplayRewardManager - tile " + std::to_string(index) + " hides no award; the click is ignored",
        this);
    return;
  }
  // All tiles are locked before anything is granted, so a further click on any of them stops in
  // `Click` and one showing gives one skin.
  for (const auto& tile : RewardButtonsList)
    if (tile) tile->SetInteractable(false);
  // A separate check, because the tile list may have become shorter than the awards since the
  // deal. The award is still granted then, only no tile turns.
  if (index < static_cast<int>(RewardButtonsList.size()))
    if (RewardButtonView* tile = RewardButtonsList[static_cast<std::size_t>(index)].get())
      tile->SetRevealed(true);
  LastAwardIndex = index;
  // A copy, so the ID stays valid even if a call below leads to a new deal that clears
  // `AwardIDList`.
  const std::string id = AwardIDList[static_cast<std::size_t>(index)];
  // A missing shop is reported without returning, so Continue still appears and the player can
  // leave the screen.
  if (engine::Ref<SkinRuntimePurchaseManager> shop = SkinRuntimePurchaseManager::Instance())
    shop->ExternalPurchaseOverrideID(id);
  else
    MissingService::Report(this, "SkinRuntimePurchaseManager", "the reward grant");
  if (ApplyRewardedSkin) {
    if (engine::Ref<SkinRuntimeManager> looks = SkinRuntimeManager::Instance())
      looks->SetSkinID(id);
    else
      MissingService::Report(this, "SkinRuntimeManager", "the rewarded look");
  }
  // From here Continue is the only way out; the next `ShowUI` swaps the two buttons back.
  if (ContinueButton) ContinueButton->gameObject()->SetActive(true);
  if (SkipButton) SkipButton->gameObject()->SetActive(false);
}

void PostGameplayRewardManager::HideAndContinue() {
  // Hiding comes first, so the listed objects are active again before the next state begins.
  HideUI();
  Continue();
}

void PostGameplayRewardManager::OnSkipClicked() { HideAndContinue(); }
void PostGameplayRewardManager::OnContinueClicked() { HideAndContinue(); }

ENGINE_REGISTER_TYPE(RewardButtonView) {
  using C = RewardButtonView;
  type.Base<engine::Behaviour>();
  type.Field("Button", &C::Button);
  type.Field("HiddenImage", &C::HiddenImage);
  type.Field("RevealedImage", &C::RevealedImage);
  type.Field("MyIndex", &C::MyIndex);
  // Registered so that the button's click can be wired to it in data. `Setup` and `SetAwardSprite`
  // are called from code and have no entry.
  type.Method("Click", &C::Click);
  type.Method("SetRevealed", &C::SetRevealed);
  type.Method("SetInteractable", &C::SetInteractable);
}
ENGINE_REGISTER_TYPE(PostGameplayRewardManager) {
  using C = PostGameplayRewardManager;
  type.Base<engine::Behaviour>();
  type.Field("FirstLevelIndexToWin", &C::FirstLevelIndexToWin);
  type.Field("EachXLevelsWon", &C::EachXLevelsWon);
  type.Field("ApplyRewardedSkin", &C::ApplyRewardedSkin);
  type.Field("RewardChoiceCanvas", &C::RewardChoiceCanvas);
  type.Field("ContinueButton", &C::ContinueButton);
  type.Field("SkipButton", &C::SkipButton);
  type.Field("RewardButtonsList", &C::RewardButtonsList);
  type.Field("ObjectsToDeactivateWhileShownList", &C::ObjectsToDeactivateWhileShownList);
  type.Field("LastAwardIndex", &C::LastAwardIndex);
  type.Field("AwardIDList", &C::AwardIDList);
  type.Method("ShowUI", &C::ShowUI);
  type.Method("HideUI", &C::HideUI);
  type.Method("OnRewardButtonClicked", &C::OnRewardButtonClicked);
  type.Method("OnSkipClicked", &C::OnSkipClicked);
  type.Method("OnContinueClicked", &C::OnContinueClicked);
}
