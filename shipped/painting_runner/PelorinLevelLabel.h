// The painting runner's level label: "Level N" on a text, following the level manager.
#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

/// Writes `Prefix` and the one-based level number into `Label` when it starts and whenever the current
/// level changes.
class PelorinLevelLabel : public engine::Behaviour {
 public:
  /// The text written to; nothing is written without one.
  engine::Ref<engine::Text> Label;
  /// Put before the number ("Level " by default).
  std::string Prefix = "Level ";

  void Start() override;
  void OnDestroy() override;
  /// Raised by the level manager with the new zero-based index.
  void OnLevelChanged(int index);
};
