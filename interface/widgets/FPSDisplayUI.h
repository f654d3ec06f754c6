// A development display of the rate `FPSCounter` measures, in an interface text coloured green,
// yellow or red, switched on and off with a key.
#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/widgets/FPSCounter.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

/// Runs after every other frame update; the text is left untouched while the display is hidden.
class FPSDisplayUI : public engine::Behaviour {
 public:
  /// The display's canvas; its enabled flag is the display's visibility.
  engine::Ref<engine::Canvas> Canvas;
  /// Shows the rate.
  engine::Ref<engine::Text> Text;
  /// Flips the counter and shows the display when the counter is on, hides it when off.
  engine::KeyCode ToggleKey = engine::KeyCode::F12;
  /// Number pattern of the rate.
  std::string FPSFormat = "0.00";
  /// Rates above it are green.
  float GreenThreshold = 59.0f;
  /// Rates above it (and not above `GreenThreshold`) are yellow; the rest red.
  float YellowThreshold = 30.0f;
  engine::Color GreenColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color YellowColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color RedColor{1.0f, 0.0f, 0.0f, 1.0f};

  void LateUpdate() override;
  /// The colour of `fps` (thresholds exclusive: exactly 59 is yellow, exactly 30 red).
  engine::Color ColorFor(float fps) const;

 private:
  ENGINE_REGISTRY_ACCESS;
  FPSCounter* Counter();
  engine::Ref<FPSCounter> _counter;
  bool _counterLookedUp = false;
  float _oldFPS = 0.0f;
};
