// What a race leaderboard is filled from: the game's competitors in finishing order, each able
// to say its name and whether it is the player.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"

/// One competitor as the leaderboard sees it.
class IEntityID {
 public:
  virtual ~IEntityID() = default;
  /// True for the player's own competitor (its row is highlighted).
  virtual bool IsPlayer() const = 0;
  /// The name shown on the competitor's row.
  virtual std::string GetName() const = 0;
};

/// The game's own source of the leaderboard's order.
class AbstractRaceLeaderboardDataProvider : public engine::Behaviour {
 public:
  /// The competitors in row order (first entry on the first row). The pointers are read during the
  /// call that asked for them and not kept.
  virtual std::vector<const IEntityID*> GetEntityIDList() = 0;
};
