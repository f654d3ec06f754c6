// Registration of the leaderboard row.
#include "interface/hud/RaceLeaderboardElementUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

// Registers the row's two references under their field names; the row has no behaviour of its own
// here.
ENGINE_REGISTER_TYPE(RaceLeaderboardElementUI) {
  using C = RaceLeaderboardElementUI;
  type.Base<engine::Behaviour>();
  type.Field("NameText", &C::NameText);
  type.Field("PlayerSelectionCanvas", &C::PlayerSelectionCanvas);
}
