// Interval and frame draws and the flip-book routine.
#include "components/animation/SpriteRendererFrameAnimationController.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Plays a list of sprites as a looping flip-book. Enabling validates the set-up, draws the
// optional random interval and frame, and starts a routine that advances the index, shows the
// sprite and waits. The index lives in a field, so without a random start a new run continues from
// where the last one stopped.
void SpriteRendererFrameAnimationController::Reset() {
  _renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void SpriteRendererFrameAnimationController::OnEnable() {
  if (_spriteList.empty() || !_renderer) {
    engine::Log::Warning("SpriteRendererFrameAnimationController on '" + gameObject()->name() + "' has " +
                             (_renderer ? "no sprites" : "no sprite renderer") + "; nothing plays.",
                         this);
    return;
  }
  // Overwrites the field before the routine starts, because CRT reads it once at its beginning.
  if (_useTimePerSpriteRange)
    _timePerSprite = engine::Random::Range(_timePerSpriteRange.x, _timePerSpriteRange.y);
  if (_useRandomInitialFrame) {
    _currentFrameIndex = engine::Random::Range(0, static_cast<int>(_spriteList.size()));
    // Shown here because CRT moves on to the next index before it shows anything.
    Show();
  }
  StartRoutine("CRT", CRT());
}

// Pairs with the start in OnEnable, so each enable begins a new run with its own draws.
void SpriteRendererFrameAnimationController::OnDisable() { StopRoutine("CRT"); }

void SpriteRendererFrameAnimationController::Show() const {
  // The index is a registered field and the list may change while playing, so both bounds are
  // checked; an index out of range leaves the current sprite in place.
  if (!_renderer || _currentFrameIndex < 0 || _currentFrameIndex >= static_cast<int>(_spriteList.size()))
    return;
  _renderer->set_sprite(_spriteList[static_cast<std::size_t>(_currentFrameIndex)].get());
}

engine::Routine SpriteRendererFrameAnimationController::CRT() {
  const float interval = _timePerSprite;
  // The random part of an interval puts objects enabled together out of step.
  if (_useRandomInitialWait) co_await engine::WaitForSeconds(engine::Random::value() * interval);
  for (;;) {
    // Counted anew on each pass, so sprites added or removed during play are respected.
    const int count = static_cast<int>(_spriteList.size());
    if (count == 0) co_return;  // the list was emptied while playing
    // Wraps at the end and also repairs a negative or too large index: with 4 sprites, 2 goes to
    // 3, while 3, 9 and -5 go to 0.
    _currentFrameIndex =
        _currentFrameIndex + 1 >= count || _currentFrameIndex < 0 ? 0 : _currentFrameIndex + 1;
    Show();
    co_await engine::WaitForSeconds(interval);
  }
}

ENGINE_REGISTER_TYPE(SpriteRendererFrameAnimationController) {
  using C = SpriteRendererFrameAnimationController;
  type.Base<engine::Behaviour>();
  type.Field("_renderer", &C::_renderer);
  type.Field("_spriteList", &C::_spriteList);
  type.Field("_timePerSprite", &C::_timePerSprite);
  type.Field("_useTimePerSpriteRange", &C::_useTimePerSpriteRange);
  type.Field("_timePerSpriteRange", &C::_timePerSpriteRange);
  type.Field("_useRandomInitialWait", &C::_useRandomInitialWait);
  type.Field("_useRandomInitialFrame", &C::_useRandomInitialFrame);
  type.Field("_currentFrameIndex", &C::_currentFrameIndex);
  type.Reset(&C::Reset);
}
