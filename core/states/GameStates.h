// The seven marker states of the game machine; they add nothing and are told apart by type.
#pragma once

#include "core/states/State.h"

/// The menu.
class GameStateMenu : public State {};
/// The set-up of a level; left for Gameplay within the change that entered it.
class GameStateSetup : public State {};
/// A level is being played.
class GameStateGameplay : public State {};
/// The pause; the global time scale is 0 while it lasts.
class GameStatePaused : public State {};
/// After a won level.
class GameStateLevelWon : public State {};
/// After a lost level.
class GameStateGameOver : public State {};
/// After a finished level, before the next set-up.
class GameStatePostOver : public State {};
