// One row of the race leaderboard: a name label and the canvas highlighting the player's row.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

/// A leaderboard row; `RaceLeaderboardManagerUI` writes it.
class RaceLeaderboardElementUI : public engine::Behaviour {
 public:
  /// Shows the competitor's name.
  engine::Ref<engine::Text> NameText;
  /// Enabled exactly on the player's row.
  engine::Ref<engine::Canvas> PlayerSelectionCanvas;
};
