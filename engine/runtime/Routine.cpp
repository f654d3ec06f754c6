// Routines: starting, awaiting, resuming and ending coroutine frames.
#include "engine/runtime/Routine.h"

#include <algorithm>

#include "engine/log/Guard.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/RoutineTask.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"

namespace engine {

// Runs coroutines as tasks owned by a behaviour. StartRoutine wraps the root frame in a
// reference-counted RoutineTask and resumes it at once; a wait then records its target and queues
// the task in the current FrameState. The task's current handle names the innermost suspended
// frame, moving down when a routine awaits a child and back up here when the child ends. The
// owner's list, handles and queue entries hold references, so a task can outlive its frames.
// Resume and Stop may drop the list's reference, so their callers must hold one of their own.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

// Awaiting a child passes it the parent's task and remembers the parent as its continuation.
// Returning the child's handle starts it directly, without nesting another resume call.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.task = parent.promise().task;
  child.continuation = parent;
  if (child.task) child.task->current = handle_;
  return handle_;
}

void Routine::await_resume() {
  // An error stored in the child is thrown again inside the parent, which can catch it or let it
  // climb on to the root.
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void RoutineWait::await_suspend(Routine::Handle h) {
  RoutineTask* t = h.promise().task;
  if (!t) return;  // not started through a behaviour: nothing will resume it
  t->current = h;
  FrameState& rt = FrameState::Current();
  auto& c = rt.clock;
  t->waitKind = kind;
  t->waitFrame = c.frameCount;
  t->waitSeq = ++rt.routineSeq;
  t->predicate = std::move(predicate);
  // The entry carries the sequence number of this wait, so it can be told apart from a later wait
  // of the same task. The reference taken for it keeps the task alive while queued, even if it is
  // stopped.
  FrameState::WaitEntry entry{t, t->waitSeq};
  t->AddRef();
  switch (kind) {
    case Kind::Frames:
      // Waits at least one frame: from frame 10, an amount of 1 gives 11, and so would 0.
      t->target = c.frameCount + std::max(1.0, amount);
      rt.waiting.push_back(entry);
      break;
    case Kind::ScaledSeconds:
      // A wait begun inside a fixed step counts from the fixed clock, which can differ from the
      // frame clock.
      t->target = (c.inFixedStep ? c.fixedTime : c.time) + amount;
      rt.waiting.push_back(entry);
      break;
    case Kind::RealtimeSeconds:
      t->target = c.unscaledTime + amount;
      rt.waiting.push_back(entry);
      break;
    case Kind::Until:
    case Kind::While:
      rt.waiting.push_back(entry);
      break;
    case Kind::EndOfFrame: {
      // Before the end-of-frame phase the wait can still be served in this frame. From that phase
      // on, or outside a frame, it moves to the next, so a loop on this wait cannot run twice in
      // one frame.
      bool beforeEnd = rt.runtime.inFrame() && rt.phase != FrameState::Phase::EndOfFrame &&
                       rt.phase != FrameState::Phase::Destroy;
      t->target = beforeEnd ? c.frameCount : c.frameCount + 1;
      rt.endOfFrameWaiting.push_back(entry);
      break;
    }
    case Kind::FixedUpdate:
      t->target = static_cast<double>(c.inFixedStep ? c.fixedStepCount : c.fixedStepCount + 1);
      rt.fixedWaiting.push_back(entry);
      break;
  }
}

RoutineWait NextFrame() { return RoutineWait{RoutineWait::Kind::Frames, 1, {}}; }
RoutineWait WaitFrames(int n) { return RoutineWait{RoutineWait::Kind::Frames, static_cast<double>(std::max(1, n)), {}}; }
RoutineWait WaitForSeconds(float seconds) {
  // Written as a negated comparison so that NaN, like zero and negative values, becomes a
  // one-frame wait.
  if (!(seconds > 0)) return NextFrame();
  return RoutineWait{RoutineWait::Kind::ScaledSeconds, seconds, {}};
}
RoutineWait WaitForSecondsRealtime(float seconds) {
  if (!(seconds > 0)) return NextFrame();
  return RoutineWait{RoutineWait::Kind::RealtimeSeconds, seconds, {}};
}
RoutineWait WaitUntil(std::function<bool()> predicate) {
  return RoutineWait{RoutineWait::Kind::Until, 0, std::move(predicate)};
}
RoutineWait WaitWhile(std::function<bool()> predicate) {
  return RoutineWait{RoutineWait::Kind::While, 0, std::move(predicate)};
}
RoutineWait WaitForEndOfFrame() { return RoutineWait{RoutineWait::Kind::EndOfFrame, 0, {}}; }
RoutineWait WaitForFixedUpdate() { return RoutineWait{RoutineWait::Kind::FixedUpdate, 0, {}}; }

RoutineHandle::RoutineHandle(RoutineTask* task) : task_(task) {
  if (task_) task_->AddRef();
}
RoutineHandle::RoutineHandle(const RoutineHandle& o) : task_(o.task_) {
  if (task_) task_->AddRef();
}
RoutineHandle& RoutineHandle::operator=(const RoutineHandle& o) {
  // The new reference is taken before the old one is dropped, so assigning a handle to itself
  // cannot free the task in between.
  if (o.task_) o.task_->AddRef();
  if (task_) task_->Release();
  task_ = o.task_;
  return *this;
}
RoutineHandle::~RoutineHandle() {
  if (task_) task_->Release();
}
bool RoutineHandle::IsRunning() const { return task_ && task_->alive(); }

void RoutineTask::Resume() {
  if (!alive() || !current) return;
  // While this is set, Stop only marks the task. A routine that stops itself is still executing in
  // its frame, which must not be destroyed until control returns here and End runs.
  running = true;
  current.resume();
  running = false;
  if (root.handle().done()) {
    finished = true;
    if (auto err = root.handle().promise().error) {
      // Logged before End, because End clears the owner that gives the message its context.
      Guarded(owner, [&] { std::rethrow_exception(err); });
    }
    End();
  } else if (stopped) {
    End();
  }
}

void RoutineTask::Stop() {
  if (stopped || finished) return;
  stopped = true;
  DetachOwner();
  if (!running) DestroyFrames();
}

void RoutineTask::End() {
  DetachOwner();
  DestroyFrames();
}

void RoutineTask::DetachOwner() {
  Behaviour* b = owner;
  if (!b) return;
  // Cleared before the reference is dropped, since Release may be the last use of the task.
  owner = nullptr;
  auto& list = b->routines_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) {
    list.erase(it);
    Release();  // the owner's reference; callers that resume hold their own
  }
}

void RoutineTask::DestroyFrames() {
  // Cleared before the frames go, so that Resume returns early if a destructor in a frame leads
  // back to it.
  current = {};
  predicate = nullptr;
  Routine dead = std::move(root);  // frees the whole chain of frames here
}

// ---- Behaviour's routine API ----

RoutineHandle Behaviour::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

// Runs the routine up to its first wait before returning. An invalid routine or an inactive object
// yields an empty handle, and only the latter logs an error.
RoutineHandle Behaviour::StartRoutine(const std::string& routineName, Routine routine) {
  if (!routine.valid()) return {};
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine '" + routineName + "' couldn't be started because the game object '" +
                   (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive!",
               this);
    return {};
  }
  auto* task = new RoutineTask();
  task->owner = this;
  task->name = routineName;
  task->root = std::move(routine);
  task->current = task->root.handle();
  // Has to be set before Resume, because a wait that finds no task returns without queueing
  // anything.
  task->root.handle().promise().task = task;
  task->AddRef();  // the owner's list
  routines_.push_back(task);
  // Made before Resume: a routine that finishes straight away loses the list's reference, and this
  // handle keeps the task alive for the return.
  RoutineHandle handle(task);
  task->Resume();
  return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  RoutineTask* t = handle.task();
  // Handles of finished tasks have no owner any more, so they are ignored just like those of
  // another behaviour.
  if (!t || t->owner != this) return;
  t->Stop();
}

void Behaviour::StopRoutine(const std::string& routineName) {
  // Stop erases from routines_, so the loop walks a copy. The added references keep the tasks
  // valid when stopping one destroys objects that stop others, and the owner check skips those
  // already detached.
  std::vector<RoutineTask*> copy = routines_;
  for (RoutineTask* t : copy) t->AddRef();
  for (RoutineTask* t : copy)
    if (t->owner == this && t->name == routineName) t->Stop();
  for (RoutineTask* t : copy) t->Release();
}

void Behaviour::StopAllRoutines() {
  std::vector<RoutineTask*> copy = routines_;
  for (RoutineTask* t : copy) t->AddRef();
  for (RoutineTask* t : copy)
    if (t->owner == this) t->Stop();
  for (RoutineTask* t : copy) t->Release();
}

std::size_t Behaviour::runningRoutineCount() const {
  std::size_t n = 0;
  for (RoutineTask* t : routines_)
    if (t->alive()) ++n;
  return n;
}

}  // namespace engine
