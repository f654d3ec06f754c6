// The race leaderboard: a fixed list of rows filled with the competitors' names when a level
// stops, in the order the game's data provider gives, with the player's row highlighted.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "interface/hud/AbstractRaceLeaderboardDataProvider.h"
#include "interface/hud/RaceLeaderboardElementUI.h"

/// Redraws only at the gameplay manager's `OnGameStop`.
class RaceLeaderboardManagerUI : public engine::Behaviour {
 public:
  /// Where the order comes from; without one nothing is drawn (reported once).
  engine::Ref<AbstractRaceLeaderboardDataProvider> DataProvider;
  /// The rows, top first.
  std::vector<engine::Ref<RaceLeaderboardElementUI>> RaceLeaderboardElementUIList;

  /// Follows the gameplay manager's `OnGameStop`.
  void Start() override;
  /// Stops following it.
  void OnDestroy() override;
  /// Fills row i with entry i when there are at least as many entries as rows; fewer entries leave
  /// every row as it was, entries beyond the last row are not shown.
  void OnGameStop();

 private:
  bool _reportedNoProvider = false;
};
