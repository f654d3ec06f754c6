// The game flow effects.
#include "components/effects/GameFlowEffects.h"

#include <algorithm>

#include "core/gameplay/GameplayManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Connects designer-bound events with the game flow. One class subscribes to the gameplay manager
// while enabled and forwards its game-over signal; another looks the manager up on each call and
// tells it that the level is won or lost. The two trigger classes need no manager: they turn a
// bool into one of two events, or raise an event when a string is on a list.
void GameOverEffect::OnEnable() {
  _manager = GameplayManager::Instance();
  if (GameplayManager* manager = _manager.get())
    manager->OnGameOver.AddListener(this, &GameOverEffect::HandleGameOver);
}

void GameOverEffect::OnDisable() {
  // Unsubscribes from the manager stored in OnEnable, because Instance() might return a different
  // one or none by now.
  if (GameplayManager* manager = _manager.get())
    manager->OnGameOver.RemoveListener(this, &GameOverEffect::HandleGameOver);
  _manager = nullptr;
}

// The signal's number is dropped; the bound event is raised without arguments.
void GameOverEffect::HandleGameOver(int) { OnGameOverEvent.Invoke(); }

void WinLoseGameEffect::WinGame() {
  // The manager is fetched anew on each call, so this component needs no set-up before it is used.
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->GameWon();
  else
    engine::Log::Error("WinLoseGameEffect - no GameplayManager in the loaded scenes; \"" + name() +
                           "\" cannot win the level",
                       this);
}

void WinLoseGameEffect::LoseGame() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->GameOver();
  else
    engine::Log::Error("WinLoseGameEffect - no GameplayManager in the loaded scenes; \"" + name() +
                           "\" cannot lose the level",
                       this);
}

void OstrelEventBoolEffect::Trigger(bool value) {
  if (value)
    OnTrue.Invoke();
  else
    OnFalse.Invoke();
}

void OstrelEventStringConditionEffect::Trigger(const std::string& id) {
  // The match is exact, including case, and an empty list lets nothing through. An id listed twice
  // still raises the event once.
  if (std::find(AcceptableStringList.begin(), AcceptableStringList.end(), id) != AcceptableStringList.end())
    BypassEvent.Invoke();
}

ENGINE_REGISTER_TYPE(GameOverEffect) {
  type.Base<engine::Behaviour>();
  type.Field("OnGameOverEvent", &GameOverEffect::OnGameOverEvent);
}
ENGINE_REGISTER_TYPE(WinLoseGameEffect) {
  type.Base<engine::Behaviour>();
  type.Method("WinGame", &WinLoseGameEffect::WinGame);
  type.Method("LoseGame", &WinLoseGameEffect::LoseGame);
}
ENGINE_REGISTER_TYPE(OstrelEventBoolEffect) {
  type.Base<engine::Behaviour>();
  type.Field("OnTrue", &OstrelEventBoolEffect::OnTrue);
  type.Field("OnFalse", &OstrelEventBoolEffect::OnFalse);
  type.Method("Trigger", &OstrelEventBoolEffect::Trigger);
}
ENGINE_REGISTER_TYPE(OstrelEventStringConditionEffect) {
  type.Base<engine::Behaviour>();
  type.Field("AcceptableStringList", &OstrelEventStringConditionEffect::AcceptableStringList);
  type.Field("BypassEvent", &OstrelEventStringConditionEffect::BypassEvent);
  type.Method("Trigger", &OstrelEventStringConditionEffect::Trigger);
}
