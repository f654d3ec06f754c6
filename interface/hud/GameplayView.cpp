// The state-driven view.
#include "interface/hud/GameplayView.h"

#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/states/State.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/views/MissingService.h"

// Switches groups of objects on and off as the game moves between states. Start subscribes to
// state changes and applies the current state once; after that each change passes the old and new
// state to every group. A group compares its membership before and after, and touches its objects
// only when that differs. States match by object identity, and empty list entries are skipped.
bool UIObjectPerStateData::Contains(const engine::Ref<State>& state) const {
  if (!state) return false;
  for (const engine::Ref<State>& s : StateList)
    if (s && s.get() == state.get()) return true;
  return false;
}

void UIObjectPerStateData::SetGoListActive(bool value) const {
  for (const engine::Ref<engine::GameObject>& go : GoList)
    if (go) go->SetActive(value);
}

void UIObjectPerStateData::SetActive(const engine::Ref<State>& oldState,
                                     const engine::Ref<State>& newState) const {
  // Take a group listing A and B: A to B is true and true, so nothing is touched; B to C turns the
  // objects off; C to A turns them on.
  const bool inNew = Contains(newState);
  if (!oldState) {
    SetGoListActive(inNew);
    return;
  }
  if (Contains(oldState) != inNew) SetGoListActive(inNew);
}

void GameplayView::Start() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStateChanged.AddListener(this, &GameplayView::OnGameStateChanged);
  else
    MissingService::Report(this, "GameplayManager", "GameplayView.Start");
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  if (!logic) {
    MissingService::Report(this, "GameLogic", "GameplayView.Start");
    return;
  }
  // The empty old state forces every group to be set, whatever active flags its objects started
  // with.
  SetUIObjectsPerState(engine::Ref<State>(), logic->CurrentState);
}

void GameplayView::OnDestroy() {
  // The manager is looked up again and may already be gone, in which case there is nothing to
  // leave.
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStateChanged.RemoveListener(this, &GameplayView::OnGameStateChanged);
}

void GameplayView::SetUIObjectsPerState(const engine::Ref<State>& oldState,
                                        const engine::Ref<State>& newState) {
  for (const UIObjectPerStateData& group : UIObjectsPerStateList) group.SetActive(oldState, newState);
}

void GameplayView::OnGameStateChanged(engine::Ref<State> oldState, engine::Ref<State> newState) {
  SetUIObjectsPerState(oldState, newState);
}

ENGINE_REGISTER_TYPE(UIObjectPerStateData) {
  type.Field("StateList", &UIObjectPerStateData::StateList);
  type.Field("GoList", &UIObjectPerStateData::GoList);
}

ENGINE_REGISTER_TYPE(GameplayView) {
  type.Base<engine::Behaviour>();
  type.Field("UIObjectsPerStateList", &GameplayView::UIObjectsPerStateList);
}
