// Flip-book animation: shows the sprites of a list one after another at a fixed (optionally random) interval.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"

/// While enabled the routine "CRT" advances `_currentFrameIndex` (wrapping) and shows that sprite every
/// `_timePerSprite` seconds. An empty list or a missing renderer plays nothing (with a warning).
class SpriteRendererFrameAnimationController : public engine::Behaviour {
 public:
  /// The renderer whose sprite changes (its own renderer when first placed).
  engine::Ref<engine::SpriteRenderer> _renderer;
  /// The frames, in order.
  std::vector<engine::Ref<engine::Sprite>> _spriteList;
  /// Seconds per frame (scaled time), fixed for one run of the routine.
  float _timePerSprite = 0.5f;
  /// Draws `_timePerSprite` from `_timePerSpriteRange` at each enable.
  bool _useTimePerSpriteRange = true;
  /// Seconds per frame: low (x) and high (y) end of the draw.
  engine::Vector2 _timePerSpriteRange{0.5f, 1.0f};
  /// Waits a random fraction of one interval before the first advance.
  bool _useRandomInitialWait = true;
  /// Starts on a random frame at each enable.
  bool _useRandomInitialFrame = true;
  /// Index of the frame shown, into `_spriteList`.
  int _currentFrameIndex = 0;

  /// Takes its own sprite renderer when first placed.
  void Reset();
  /// Draws the interval and the frame, then starts "CRT".
  void OnEnable() override;
  /// Stops "CRT".
  void OnDisable() override;

 private:
  engine::Routine CRT();
  void Show() const;
};
