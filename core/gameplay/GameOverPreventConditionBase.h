// Vetoes of a game over: a scene component asked before a level may be lost.
#pragma once

#include "engine/object/Component.h"

/// One entry of `GameplayManager::GameOverPreventConditionList`.
class GameOverPreventConditionBase : public engine::Behaviour {
 public:
  /// True while a game over must be refused; asked inside `GameplayManager::GameOver`.
  virtual bool IsGameOverPrevented() = 0;
};
