// A praise spawner that shows every text of its list once, in a shuffled order, before any repeats.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"

/// Called by editor-wired scene controls; shows through the scene's `FloatingTextUI` at its default
/// root with its default template.
class SpawnCustomFloatingTextsController : public engine::Behaviour {
 public:
  /// The praise words.
  std::vector<std::string> TextList{"Fantastic!", "Great!", "Awesome!", "Wow!", "Amazing!"};
  /// The working bag of words not yet shown in this cycle.
  std::vector<std::string> _texts;

  /// Refills and shuffles the bag when empty, then shows one word drawn from it. An empty list logs
  /// an error and shows nothing; without a `FloatingTextUI` one error is logged and nothing is drawn.
  void Spawn();
};
