// Engine-internal: one started routine, its chain of awaited frames and its current wait.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Routine.h"

namespace engine {

class Behaviour;

/// A routine started on a behaviour. Frames are freed in `DestroyFrames` only, never while running.
class RoutineTask {
 public:
  /// The behaviour that owns the routine (null once it let go).
  Behaviour* owner = nullptr;
  /// Name given at start ("" for none).
  std::string name;
  /// The top-level coroutine; owns the frame chain.
  Routine root;
  /// The innermost frame, resumed next.
  Routine::Handle current;

  RoutineWait::Kind waitKind = RoutineWait::Kind::Frames;
  /// Frame number (frame waits, end of frame), fixed-step number (fixed waits) or clock reading.
  double target = 0;
  /// Frame in which the current wait began.
  int waitFrame = 0;
  /// Order in which the current wait began; wait entries with another seq are stale.
  std::uint64_t waitSeq = 0;
  std::function<bool()> predicate;

  bool running = false;
  bool stopped = false;
  bool finished = false;
  /// Handles, wait entries and the owner's list each hold one.
  std::uint32_t refs = 0;

  void AddRef() { ++refs; }
  void Release() {
    if (--refs == 0) delete this;
  }
  /// True while the routine can still resume.
  bool alive() const { return !stopped && !finished; }
  /// Runs the routine up to its next wait or its end; ends it when it threw or was stopped meanwhile.
  void Resume();
  /// Ends the routine; its frames are freed now, or right after it suspends when it is running.
  void Stop();

 private:
  void End();
  void DetachOwner();
  void DestroyFrames();
};

}  // namespace engine
