// The level view: number, prefix and node row.
#include "interface/views/LevelView.h"

#include <string>

#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {
// Draws the level number, its prefix and the node row in answer to manager events. Start
// subscribes and draws once; an index change then rewrites both labels and the row, while a win
// redraws only the row, with the won node filled. The view stores no level: each redraw works from
// the index it is handed. A label with neither renderer set is skipped silently.
void Write(const engine::Ref<engine::Text>& plain, const engine::Ref<engine::RichText>& rich,
           const std::string& text) {
  if (plain)
    plain->set_text(text);
  else if (rich)
    rich->set_text(text);
}
}  // namespace

void LevelView::Start() {
  if (engine::Ref<LevelManager> levels = LevelManager::Instance()) {
    levels->OnCurrentLevelIndexChanged.AddListener(this, &LevelView::OnLevelNumberChangedListener);
    // Draws the present index without waiting for a change to be reported.
    OnLevelNumberChangedListener(levels->CurrentLevelIndex());
  }
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameWon.AddListener(this, &LevelView::OnGameWon);
}

void LevelView::OnDestroy() {
  // The managers are looked up again, so one that is already gone is skipped.
  if (engine::Ref<LevelManager> levels = LevelManager::Instance())
    levels->OnCurrentLevelIndexChanged.RemoveListener(this, &LevelView::OnLevelNumberChangedListener);
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameWon.RemoveListener(this, &LevelView::OnGameWon);
}

// IsBonusLevel takes no level and answers for the manager's own state, so `level` should be its
// current index. With a mod of 5, a bonus index 9 gives 10 / 5 = 2.
int LevelView::DisplayedNumber(int level) {
  engine::Ref<LevelManager> levels = LevelManager::Instance();
  // The manager's own rule answers, so a BonusLevelMod of 0 (no bonus level) divides nothing.
  if (levels && levels->IsBonusLevel()) return (level + 1) / levels->BonusLevelMod;
  return level + 1;
}

void LevelView::OnLevelNumberChangedListener(int level) {
  Write(LevelPrefixText, LevelPrefixText_Glyphon, "关卡");
  Write(LevelText, LevelText_Glyphon, std::to_string(DisplayedNumber(level)));
  SetLevelAreaNodesToLevelIndex(level, false);
}

void LevelView::OnGameWon(int passedLevelIndex) { SetLevelAreaNodesToLevelIndex(passedLevelIndex, true); }

void LevelView::SetLevelAreaNodesToLevelIndex(int level, bool isThisActive) {
  const int n = static_cast<int>(LevelAreaNodeList.size());
  if (n == 0) return;
  // A C++ remainder keeps the sign of `level`; adding n brings it into 0 to n - 1. For n = 5, 6
  // gives 1 and -1 gives 4.
  const int p = ((level % n) + n) % n;
  for (int i = 0; i < n; ++i) {
    LevelAreaNode* node = LevelAreaNodeList[static_cast<std::size_t>(i)].get();
    // An empty slot still counts in n, so the other nodes keep their places.
    if (!node) continue;
    // Every node is written on or off, so old fills clear when the row wraps.
    node->SetFillActive(i < p || (isThisActive && i == p));
    node->SetBGSelected(i == p);
  }
}

ENGINE_REGISTER_TYPE(LevelView) {
  using C = LevelView;
  type.Base<engine::Behaviour>();
  type.Field("LevelText", &C::LevelText);
  type.Field("LevelText_Glyphon", &C::LevelText_Glyphon);
  type.Field("LevelPrefixText", &C::LevelPrefixText);
  type.Field("LevelPrefixText_Glyphon", &C::LevelPrefixText_Glyphon);
  type.Field("LevelAreaNodeList", &C::LevelAreaNodeList);
  type.Method("OnLevelNumberChangedListener", &C::OnLevelNumberChangedListener);
}
