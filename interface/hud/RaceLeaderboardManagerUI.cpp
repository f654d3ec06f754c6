// Filling the leaderboard rows at the level's end.
#include "interface/hud/RaceLeaderboardManagerUI.h"

#include "core/gameplay/GameplayManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "interface/views/MissingService.h"

// Writes competitor names into the leaderboard rows each time the game stops. Start subscribes to
// the gameplay manager, and OnGameStop then asks the data provider for its ordered entries and
// pairs them with the rows by index. Between stops the rows keep what was last written.
void RaceLeaderboardManagerUI::Start() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStop.AddListener(this, &RaceLeaderboardManagerUI::OnGameStop);
  else
    MissingService::Report(this, "GameplayManager", "RaceLeaderboardManagerUI.Start");
}

void RaceLeaderboardManagerUI::OnDestroy() {
  if (engine::Ref<GameplayManager> manager = GameplayManager::Instance())
    manager->OnGameStop.RemoveListener(this, &RaceLeaderboardManagerUI::OnGameStop);
}

void RaceLeaderboardManagerUI::OnGameStop() {
  if (!DataProvider) {
    // Nothing resets this flag, so later stops without a provider return silently.
    if (!_reportedNoProvider)
      engine::Log::Error("RaceLeaderboardManagerUI - DataProvider is not set; the leaderboard is not drawn",
                         this);
    _reportedNoProvider = true;
    return;
  }
  const std::vector<const IEntityID*> entries = DataProvider->GetEntityIDList();
  // This also keeps entries[i] in bounds: 5 rows with 4 entries change nothing, while 5 rows with
  // 8 entries show the first 5.
  if (entries.size() < RaceLeaderboardElementUIList.size()) return;
  for (std::size_t i = 0; i < RaceLeaderboardElementUIList.size(); ++i) {
    RaceLeaderboardElementUI* row = RaceLeaderboardElementUIList[i].get();
    const IEntityID* entry = entries[i];
    // A gap skips only its own position, so later names don't move up and a skipped row keeps its
    // old content.
    if (!row || !entry) continue;
    if (row->NameText) row->NameText->set_text(entry->GetName());
    if (row->PlayerSelectionCanvas) row->PlayerSelectionCanvas->set_enabled(entry->IsPlayer());
  }
}

ENGINE_REGISTER_TYPE(RaceLeaderboardManagerUI) {
  using C = RaceLeaderboardManagerUI;
  type.Base<engine::Behaviour>();
  type.Field("DataProvider", &C::DataProvider);
  type.Field("RaceLeaderboardElementUIList", &C::RaceLeaderboardElementUIList);
  type.Method("OnGameStop", &C::OnGameStop);
}
