// Timed routines: C++20 coroutines the runtime resumes frame by frame, owned by the
// behaviour that started them, with the waits game code uses.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/object/Ref.h"

namespace engine {

class Behaviour;
class RoutineTask;

/// The coroutine type of timed routines: `engine::Routine Blink() { co_await NextFrame(); }`.
/// Member coroutines or free functions taking arguments by value; never a capturing lambda.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    /// The top-level routine this frame runs in (set when started or awaited).
    RoutineTask* task = nullptr;
    /// The awaiting routine, resumed when this one ends.
    std::coroutine_handle<promise_type> continuation;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  /// A routine never started is freed here; a started one is owned by its task.
  ~Routine() { Reset(); }

  /// True when this object holds a coroutine frame.
  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting another routine runs it inside this one; this one goes on when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// What a routine waits for; made by the wait functions below.
struct RoutineWait {
  enum class Kind { Frames, ScaledSeconds, RealtimeSeconds, Until, While, EndOfFrame, FixedUpdate };
  Kind kind = Kind::Frames;
  /// Frames to wait (Frames), or seconds (timed kinds).
  double amount = 1;
  /// Polled in the routine pass (Until/While).
  std::function<bool()> predicate;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine pass.
RoutineWait NextFrame();
/// Resumes after `n` frames (n ≤ 0 behaves like one frame).
RoutineWait WaitFrames(int n);
/// Scaled seconds; over in the first routine pass where the scaled clock reached start + s, never in the same
/// frame.
RoutineWait WaitForSeconds(float seconds);
/// Unscaled seconds; runs on while the time scale is 0.
RoutineWait WaitForSecondsRealtime(float seconds);
// GCC 12 destroys a temporary inside a `co_await` expression twice. A predicate whose captures own
// something (a handle, a string, a shared pointer) must be a named local, awaited as
// `co_await WaitUntil(done)`, never written as a lambda in the `co_await` line itself; captures of
// `this` or plain pointers are safe either way.
/// Until `predicate` is true, polled in each routine pass from the next frame on.
RoutineWait WaitUntil(std::function<bool()> predicate);
/// While `predicate` is true, polled in each routine pass from the next frame on.
RoutineWait WaitWhile(std::function<bool()> predicate);
/// After the frame's rendering step.
RoutineWait WaitForEndOfFrame();
/// After the physics and contacts of a fixed step (this one when begun inside a fixed step).
RoutineWait WaitForFixedUpdate();

/// A started routine: stop it by handle, ask whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(RoutineTask* task);
  RoutineHandle(const RoutineHandle& o);
  RoutineHandle& operator=(const RoutineHandle& o);
  ~RoutineHandle();
  /// True until the routine ends or is stopped.
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  RoutineTask* task() const { return task_; }
  bool operator==(const RoutineHandle& o) const { return task_ == o.task_; }

 private:
  RoutineTask* task_ = nullptr;
};

}  // namespace engine
