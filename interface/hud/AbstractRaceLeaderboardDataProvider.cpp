// Registration of the leaderboard's data-provider base, so scenes can name game providers by it.
#include "interface/hud/AbstractRaceLeaderboardDataProvider.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(AbstractRaceLeaderboardDataProvider) { type.Base<engine::Behaviour>(); }
