// The two users of a tween wrapper that block interface input while it plays: a block controller and
// a pointer-down button. Each holds the blocker by its own token and releases only that token when
// its play ends, is rewound, loses its completion callback, or the component is disabled or
// destroyed; the blocker goes off once nobody holds a token, so one rewound play can never leave the
// whole interface blocked, nor end another's block.
#pragma once

#include <cstddef>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/EventHandlers.h"

class QlfTwindleControllerBase;

/// The input-blocker tokens of the running game.
class QlfTwindleBlockTokens {
 public:
  /// Takes `owner`'s token and switches the blocker on.
  static void Hold(const void* owner);
  /// Gives `owner`'s token back (nothing when it holds none); the last one switches the blocker off.
  static void Release(const void* owner);
  /// True while `owner` holds a token.
  static bool Holds(const void* owner);
  /// Tokens held.
  static std::size_t Count();
};

/// Plays a wrapper while interface input is blocked, then raises `OnComplete`.
class QlfTwindleBlockController : public engine::Behaviour {
 public:
  /// The wrapper (the one on the own object when first placed).
  engine::Ref<QlfTwindleControllerBase> QlfTwindleController;
  /// Raised when the play completes.
  engine::WiredEvent<> OnComplete;

  /// Fills `QlfTwindleController`.
  void Reset();
  /// Blocks input, sets the wrapper's completion callback and plays it forward.
  void Execute();
  /// Listens to the wrapper's rewinds.
  void OnEnable() override;
  /// Releases its token and stops listening.
  void OnDisable() override;
  /// Releases its token.
  void OnDestroy() override;

 private:
  void HandleComplete();
  void HandleRewound();
  engine::Ref<QlfTwindleControllerBase> _listened;
  int _play = 0;
};

/// Plays a wrapper when the pointer goes down on its object, optionally blocking input meanwhile; a
/// stoppable button pressed again mid-play puts the wrapper back at the start.
class QlfTwindleButtonDown : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  /// Raised when a play starts.
  engine::WiredEvent<> OnPointerDownEventStarted;
  /// Raised when a play completes.
  engine::WiredEvent<> OnPointerDownEventCompleted;
  /// The wrapper played.
  engine::Ref<QlfTwindleControllerBase> QlfTwindleController;
  /// Block input while a non-stoppable play runs.
  bool UseUIBlock = true;
  /// A press during a play stops it and rewinds.
  bool IsStoppableOnClickWhileProcessing = true;

  /// True while a play runs.
  bool IsInProcessing() const { return _isInProcessing; }
  /// The press.
  void OnPointerDown(engine::PointerEventData& eventData) override;
  /// Listens to the wrapper's rewinds.
  void OnEnable() override;
  /// Ends a running play quietly and stops listening.
  void OnDisable() override;
  /// Releases its token.
  void OnDestroy() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  engine::Routine WaitRoutine();
  // Sets the wrapper's completion callback for a new play and plays it forward.
  void PlayWrapper();
  // Ends a running play without its completion event: routine stopped, token released.
  void Abandon();
  void HandleRewound();
  bool _isInProcessing = false;
  bool _ready = false;
  int _play = 0;
  engine::Ref<QlfTwindleControllerBase> _listened;
};
