// Preprocessors change a tween component's configured values just before a wrapper builds its
// tween; the canvas-size one makes a panel slide by exactly its canvas's width or height.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Canvas;
class TweenAnimation;
}  // namespace engine

/// Runs before a wrapper's own preparation.
class QlfTwindlePreprocessorBase : public engine::Behaviour {
 public:
  /// Adjusts the configured values.
  virtual void Prepare() = 0;
};

/// Sets a tween component's 3D end value to the canvas's width (x) or height (y).
class QlfTwindlePreprocessorCanvasSize : public QlfTwindlePreprocessorBase {
 public:
  /// The tween component whose end value is set.
  engine::Ref<engine::TweenAnimation> TwIndleAnimation;
  /// The canvas measured (the nearest on the object or above it when first placed).
  engine::Ref<engine::Canvas> ReferenceCanvas;
  /// Use the width, else the height.
  bool SetWidth = true;

  /// Fills `ReferenceCanvas`.
  void Reset();
  /// Writes (width, 0, 0) or (0, height, 0); a missing component or canvas is one warning.
  void Prepare() override;
};
