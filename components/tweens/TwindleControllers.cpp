// The tween wrappers: one command set shared by every wrapper over a small driver (a tween handle or
// the tween component itself), the preparation of each kind and the library's reports.
#include "components/tweens/TwindleControllers.h"

#include <string>

#include "components/tweens/TwindlePreprocessors.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace {

using Loc = QlfTWindleStateLocation;
using Play = QlfTWindleStatePlayback;

// Drives a tween handle; restart and rewind wait the start delay again.
struct TweenDriver {
  // The base and standalone commands test the handle before building a driver, so an empty tween
  // never reaches the shared templates.
  engine::Tween tween;
  void Restart() { tween.Restart(true); }
  void Complete() { tween.Complete(); }
  void PlayBackwards() { tween.PlayBackwards(); }
  void Pause() { tween.Pause(); }
  void Play() { tween.Play(); }
  void Flip() { tween.Flip(); }
  void Rewind() { tween.Rewind(true); }
};

// Drives a tween component through its own commands.
struct ComponentDriver {
  // Borrowed for one command; the callers build the driver only after a null test.
  engine::TweenAnimation* animation;
  void Restart() { animation->Restart(); }
  void Complete() { animation->Complete(); }
  void PlayBackwards() { animation->PlayBackwards(); }
  void Pause() { animation->Pause(); }
  void Play() { animation->Play(); }
  void Flip() { animation->Flip(); }
  void Rewind() { animation->Rewind(); }
};

// States are written after the restart, so a rewind report raised inside that call cannot leave
// the wrapper marked as standing at the start. It needs no guard: a playing, paused or finished
// tween restarts alike.
template <class D>
void PlayForward(D d, QlfTwindleState& s) {
  d.Restart();
  s.isForward = true;
  s.location = Loc::Between;
  s.playback = Play::Playing;
}

// Jumping to the end first gives the backward play its full length from wherever the tween stood.
// If that jump raises the completion report, the report sets End and NotPlaying and, on the base
// wrapper, also runs the pending one-shot callback. The direction is therefore set before the
// jump, for that callback to read, and the two states after it, to overwrite the report's.
template <class D>
void PlayBackward(D d, QlfTwindleState& s) {
  s.isForward = false;
  d.Complete();
  d.PlayBackwards();
  s.location = Loc::Between;
  s.playback = Play::Playing;
}

// Only Playing passes the guard. After an end report the playback is NotPlaying, so a late call
// logs the error and touches neither tween nor state.
template <class D>
void Pause(D d, QlfTwindleState& s) {
  if (s.playback != Play::Playing) {
    engine::Log::Error("Cannot pause non-playing");
    return;
  }
  d.Pause();
  s.playback = Play::Paused;
}

// Continues from the paused position in the current direction, since location and isForward stay
// as they were. Calling it on a finished or never started tween is refused; those need a play
// command.
template <class D>
void Resume(D d, QlfTwindleState& s) {
  if (s.playback != Play::Paused) {
    engine::Log::Error("Cannot resume non-paused");
    return;
  }
  d.Play();
  s.playback = Play::Playing;
}

// Accepts both Playing and Paused and leaves the playback state alone, so a paused tween stays
// paused and merely faces the other way. ReverseAnyStateAndPlay relies on this when it resumes
// afterwards.
template <class D>
void ReverseDirection(D d, QlfTwindleState& s) {
  if (s.playback == Play::NotPlaying) {
    engine::Log::Error("Cannot reverse non-playing");
    return;
  }
  d.Flip();
  s.isForward = !s.isForward;
}

// Two idle cases and two running ones. Idle at Start plays forward and idle at End plays backward.
// When running, the tween flips where it is: paused at the middle with isForward true, it becomes
// isForward false, still Paused, and then Resume makes it Playing towards the start.
template <class D>
void ReverseAnyStateAndPlay(D d, QlfTwindleState& s) {
  if (s.playback == Play::NotPlaying) {
    if (s.location == Loc::Start)
      PlayForward(d, s);
    else
      PlayBackward(d, s);
    return;
  }
  const bool paused = s.playback == Play::Paused;
  ReverseDirection(d, s);
  // Resume accepts only Paused, so calling it for a tween that was already playing would log an
  // error.
  if (paused) Resume(d, s);
}

// Only location and playback change; isForward keeps the last commanded direction, so it still
// reads false after a backward play has ended.
void ReportEnd(QlfTwindleState& s) {
  s.location = Loc::End;
  s.playback = Play::NotPlaying;
}

void ReportStart(QlfTwindleState& s) {
  s.location = Loc::Start;
  s.playback = Play::NotPlaying;
}

// Passes the wrapper as the log context besides naming its object in the text.
void ReportMissing(const engine::Component* wrapper) {
  engine::Log::Error(
      "No MyTWindleAnimation assigned on this object \"" + wrapper->gameObject()->name() + "\"", wrapper);
}

// The component stops playing and dying by itself and tells `owner` about its end and rewinds, on top of
// whatever designers bound to the same events.
template <class W>
void PrepareComponent(engine::TweenAnimation* animation, W* owner) {
  // Both callers run this before CreateTween, so these settings are in place when the tween is
  // built. Without automatic killing the tween outlives its end and can be rewound or played
  // backwards later.
  animation->autoPlay = false;
  animation->autoKill = false;
  animation->hasOnComplete = true;
  animation->hasOnRewind = true;
  // The listeners capture a Ref instead of the raw pointer and look the wrapper up at every event,
  // because the component may outlive it. A null result makes the event a no-op for the wrapper.
  engine::Ref<W> self(owner);
  animation->onComplete.AddListener([self] {
    if (W* w = self.get()) w->OnComplete();
  });
  animation->onRewind.AddListener([self] {
    if (W* w = self.get()) w->OnRewind();
  });
}

}  // namespace

// ---- QlfTwindleControllerBase ----

void QlfTwindleControllerBase::ExecutePrepare() {
  // Awake, Start, a direct call and every command may all arrive here; the first one does the
  // work. The flag goes up before that work, so a preprocessor that asks for the tween while
  // preparing returns at once instead of recursing.
  if (_didPrepare) return;
  _didPrepare = true;
  // Preprocessors edit the configured values that the wrapper's own Prepare then builds from, so
  // they must come first. Empty entries are skipped.
  for (const engine::Ref<QlfTwindlePreprocessorBase>& pre : PreprocessorList)
    if (QlfTwindlePreprocessorBase* p = pre.get()) p->Prepare();
  Prepare();
}

// Commands go through here rather than CustomTween, which makes them usable before Awake or Start
// has prepared the wrapper. The result is empty when there is no component to wrap.
engine::Tween QlfTwindleControllerBase::MyTween() {
  ExecutePrepare();
  return CustomTween();
}

// The leading :: selects the shared template; without it the member of the same name would hide
// it. An empty tween makes the command do nothing and leaves the state unchanged.
void QlfTwindleControllerBase::PlayForward() {
  if (engine::Tween t = MyTween()) ::PlayForward(TweenDriver{t}, _state);
}
void QlfTwindleControllerBase::PlayBackward() {
  if (engine::Tween t = MyTween()) ::PlayBackward(TweenDriver{t}, _state);
}
void QlfTwindleControllerBase::Pause() {
  if (engine::Tween t = MyTween()) ::Pause(TweenDriver{t}, _state);
}
void QlfTwindleControllerBase::Resume() {
  if (engine::Tween t = MyTween()) ::Resume(TweenDriver{t}, _state);
}
void QlfTwindleControllerBase::ReverseDirection() {
  if (engine::Tween t = MyTween()) ::ReverseDirection(TweenDriver{t}, _state);
}
void QlfTwindleControllerBase::ReverseAnyStateAndPlay() {
  if (engine::Tween t = MyTween()) ::ReverseAnyStateAndPlay(TweenDriver{t}, _state);
}
// Writes no state itself: location and playback follow when the rewind report reaches OnRewind,
// which also raises OnRewound. The direction is kept.
void QlfTwindleControllerBase::SetToStart() {
  if (engine::Tween t = MyTween()) t.Rewind(true);
}
// The state change and the one-shot callback both come from the completion report, not from here.
void QlfTwindleControllerBase::SetToEnd() {
  if (engine::Tween t = MyTween()) t.Complete();
}

void QlfTwindleControllerBase::SetOnComplete(std::function<void()> onComplete,
                                             std::function<void()> onDropped) {
  // The old notice is moved out before the new pair is stored and called last. It therefore runs
  // with the new callback already in place, and may itself call SetOnComplete without being
  // overwritten on return.
  std::function<void()> dropped = std::move(_onCompleteDropped);
  _onComplete = std::move(onComplete);
  _onCompleteDropped = std::move(onDropped);
  if (dropped) dropped();
}

// The state is set before the callback, so a callback that starts another play is not undone by a
// later write here.
void QlfTwindleControllerBase::OnComplete() {
  ReportEnd(_state);
  if (!_onComplete) return;
  // Cleared before the call, so the callback may set the next one.
  std::function<void()> callback = std::move(_onComplete);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. The drop
  // notice goes too, because a callback that is about to run was not dropped.
  _onComplete = nullptr;
  _onCompleteDropped = nullptr;
  callback();
}

// State comes first, so OnRewound listeners already read Start and NotPlaying. A pending
// completion callback is kept; listeners that care must handle the rewind themselves.
void QlfTwindleControllerBase::OnRewind() {
  ReportStart(_state);
  OnRewound.Invoke();
}

void QlfTwindleControllerBase::Awake() {
  if (PrepareLocation == QlfTWindlePrepareLocation::Awake) ExecutePrepare();
}

void QlfTwindleControllerBase::Start() {
  if (PrepareLocation == QlfTWindlePrepareLocation::Start) ExecutePrepare();
}

// ---- QlfTwindleControllerTween ----

void QlfTwindleControllerTween::Reset() {
  // A component chosen by hand is kept; only an empty reference is filled.
  if (!MyTWindleAnimation)
    MyTWindleAnimation = engine::Ref<engine::TweenAnimation>(GetComponent<engine::TweenAnimation>());
}

// Reads the component anew on each call, so a reference that has become null yields an empty tween
// and the commands fall silent.
engine::Tween QlfTwindleControllerTween::CustomTween() {
  engine::TweenAnimation* animation = MyTWindleAnimation.get();
  return animation ? animation->tween() : engine::Tween();
}

// The order matters: settings and listeners first, then the build. With no component the error is
// logged once, since ExecutePrepare does not run this again.
void QlfTwindleControllerTween::Prepare() {
  engine::TweenAnimation* animation = MyTWindleAnimation.get();
  if (!animation) return ReportMissing(this);
  PrepareComponent(animation, static_cast<QlfTwindleControllerBase*>(this));
  animation->CreateTween();
}

// ---- QlfTwindleControllerSequence ----

void QlfTwindleControllerSequence::Reset() {
  if (!MyTWindleAnimationList.empty()) return;
  for (engine::TweenAnimation* a : GetComponents<engine::TweenAnimation>())
    MyTWindleAnimationList.emplace_back(a);
}

// Gathers the component tweens under one timeline, so the wrapper commands and hears only the
// sequence. With tweens of 0.5 and 1 second and no delays, Join lasts 1 second and Append 1.5.
// Null entries are skipped without a message.
void QlfTwindleControllerSequence::Prepare() {
  _mySequence = engine::Tweens::CreateSequence();
  for (const engine::Ref<engine::TweenAnimation>& entry : MyTWindleAnimationList) {
    engine::TweenAnimation* animation = entry.get();
    if (!animation) continue;
    animation->autoPlay = false;
    animation->autoKill = false;
    // Each tween must exist before it can be placed in the sequence on the next lines.
    animation->CreateTween();
    if (SequenceType == QlfTWindleListToSequenceType::Append)
      _mySequence.Append(animation->tween());
    else
      _mySequence.Join(animation->tween());
  }
  engine::Ref<QlfTwindleControllerSequence> self(this);
  // Keeps the sequence after its end, as SetToStart and PlayBackward need it again.
  _mySequence.SetAutoKill(false);
  _mySequence.OnRewind([self] {
    if (auto* w = self.get()) w->OnRewind();
  });
  _mySequence.OnComplete([self] {
    if (auto* w = self.get()) w->OnComplete();
  });
  // Leaves the sequence waiting at its start, matching the initial NotPlaying state, until a
  // command plays it.
  _mySequence.Pause();
}

void QlfTwindleControllerSequence::OnDestroy() { _mySequence.Kill(); }

// ---- QlfTwindleControllerTweenStandalone ----

engine::Tween QlfTwindleControllerTweenStandalone::MyTween() {
  // Does the work of ExecutePrepare and CustomTween in one method. The flag is raised even when
  // the component is missing, so the error appears once and not at every command.
  if (!_didPrepare) {
    _didPrepare = true;
    engine::TweenAnimation* animation = MyTWindleAnimation.get();
    if (!animation) {
      ReportMissing(this);
    } else {
      PrepareComponent(animation, this);
      animation->CreateTween();
    }
  }
  engine::TweenAnimation* animation = MyTWindleAnimation.get();
  return animation ? animation->tween() : engine::Tween();
}

// Called for its preparation; the returned handle is not needed.
void QlfTwindleControllerTweenStandalone::Awake() { MyTween(); }

void QlfTwindleControllerTweenStandalone::PlayForward() {
  if (engine::Tween t = MyTween()) ::PlayForward(TweenDriver{t}, _state);
}
void QlfTwindleControllerTweenStandalone::PlayBackward() {
  if (engine::Tween t = MyTween()) ::PlayBackward(TweenDriver{t}, _state);
}
void QlfTwindleControllerTweenStandalone::Pause() {
  if (engine::Tween t = MyTween()) ::Pause(TweenDriver{t}, _state);
}
void QlfTwindleControllerTweenStandalone::Resume() {
  if (engine::Tween t = MyTween()) ::Resume(TweenDriver{t}, _state);
}
void QlfTwindleControllerTweenStandalone::ReverseDirection() {
  if (engine::Tween t = MyTween()) ::ReverseDirection(TweenDriver{t}, _state);
}
void QlfTwindleControllerTweenStandalone::ReverseAnyStateAndPlay() {
  // At the start this restarts the tween directly, which is what `PlayForward` does.
  if (engine::Tween t = MyTween()) ::ReverseAnyStateAndPlay(TweenDriver{t}, _state);
}
void QlfTwindleControllerTweenStandalone::SetToStart() {
  if (engine::Tween t = MyTween()) t.Rewind(true);
}
void QlfTwindleControllerTweenStandalone::SetToEnd() {
  if (engine::Tween t = MyTween()) t.Complete();
}
void QlfTwindleControllerTweenStandalone::OnComplete() { ReportEnd(_state); }
void QlfTwindleControllerTweenStandalone::OnRewind() { ReportStart(_state); }

// ---- QlfTwindleController ----

void QlfTwindleController::Awake() {
  engine::TweenAnimation* animation = MyTWindleAnimation.get();
  if (!animation) return ReportMissing(this);
  engine::Ref<QlfTwindleController> self(this);
  animation->onRewind.AddListener([self] {
    if (auto* w = self.get()) w->OnRewind();
  });
  animation->onComplete.AddListener([self] {
    if (auto* w = self.get()) w->OnComplete();
  });
}

// Changes configuration only: it neither builds a tween nor adds listeners, which Awake does. A
// missing component is passed over quietly here because Awake logs it.
void QlfTwindleController::PrepareTween() {
  engine::TweenAnimation* animation = MyTWindleAnimation.get();
  if (!animation) return;
  animation->autoKill = false;
  animation->autoPlay = false;
  animation->hasOnRewind = true;
  animation->hasOnComplete = true;
}

// Unlike the other wrappers' commands, this one prepares nothing and hands the call to the
// component itself. The state rules are the same shared ones.
void QlfTwindleController::PlayForward() {
  if (auto* a = MyTWindleAnimation.get()) ::PlayForward(ComponentDriver{a}, _state);
}
void QlfTwindleController::PlayBackward() {
  if (auto* a = MyTWindleAnimation.get()) ::PlayBackward(ComponentDriver{a}, _state);
}
void QlfTwindleController::Pause() {
  if (auto* a = MyTWindleAnimation.get()) ::Pause(ComponentDriver{a}, _state);
}
void QlfTwindleController::Resume() {
  if (auto* a = MyTWindleAnimation.get()) ::Resume(ComponentDriver{a}, _state);
}
void QlfTwindleController::ReverseDirection() {
  if (auto* a = MyTWindleAnimation.get()) ::ReverseDirection(ComponentDriver{a}, _state);
}
void QlfTwindleController::ReverseAnyStateAndPlay() {
  if (auto* a = MyTWindleAnimation.get()) ::ReverseAnyStateAndPlay(ComponentDriver{a}, _state);
}
void QlfTwindleController::SetToStart() {
  if (auto* a = MyTWindleAnimation.get()) a->Rewind();
}
void QlfTwindleController::SetToEnd() {
  if (auto* a = MyTWindleAnimation.get()) a->Complete();
}
void QlfTwindleController::OnComplete() { ReportEnd(_state); }
void QlfTwindleController::OnRewind() { ReportStart(_state); }

// ---- registration ----

ENGINE_ENUM_VALUES(QlfTWindleStateLocation, Start, Between, End)
ENGINE_ENUM_VALUES(QlfTWindleStatePlayback, NotPlaying, Playing, Paused)
ENGINE_ENUM_VALUES(QlfTWindleListToSequenceType, Join, Append)
ENGINE_ENUM_VALUES(QlfTwindleControllerBase::QlfTWindlePrepareLocation, Awake, Start)

namespace {
// The eight commands every wrapper offers by name.
template <class T, class B>
void Commands(B& type) {
  // T is named by the caller, since the builder argument cannot supply it, and picks whose members
  // are bound. The strings are the lookup names, so renaming a method in C++ should leave them
  // unchanged.
  type.Method("PlayForward", &T::PlayForward);
  type.Method("PlayBackward", &T::PlayBackward);
  type.Method("Pause", &T::Pause);
  type.Method("Resume", &T::Resume);
  type.Method("ReverseDirection", &T::ReverseDirection);
  type.Method("ReverseAnyStateAndPlay", &T::ReverseAnyStateAndPlay);
  type.Method("SetToStart", &T::SetToStart);
  type.Method("SetToEnd", &T::SetToEnd);
  type.Property("LocationState", &T::LocationState);
  type.Property("PlaybackState", &T::PlaybackState);
  type.Property("IsForward", &T::IsForward);
}
}  // namespace

ENGINE_REGISTER_TYPE(QlfTwindleControllerBase) {
  using T = QlfTwindleControllerBase;
  type.Base<engine::Behaviour>();
  type.Field("PrepareLocation", &T::PrepareLocation);
  type.Field("PreprocessorList", &T::PreprocessorList);
  Commands<T>(type);
  type.Method("ExecutePrepare", &T::ExecutePrepare);
}
// The commands and states are registered on the base type; only this type's own field and Reset
// are added.
ENGINE_REGISTER_TYPE(QlfTwindleControllerTween) {
  type.Base<QlfTwindleControllerBase>();
  type.Field("MyTWindleAnimation", &QlfTwindleControllerTween::MyTWindleAnimation);
  type.Reset(&QlfTwindleControllerTween::Reset);
}
ENGINE_REGISTER_TYPE(QlfTwindleControllerSequence) {
  type.Base<QlfTwindleControllerBase>();
  type.Field("MyTWindleAnimationList", &QlfTwindleControllerSequence::MyTWindleAnimationList);
  type.Field("SequenceType", &QlfTwindleControllerSequence::SequenceType);
  type.Reset(&QlfTwindleControllerSequence::Reset);
}
ENGINE_REGISTER_TYPE(QlfTwindleControllerTweenStandalone) {
  using T = QlfTwindleControllerTweenStandalone;
  type.Base<engine::Behaviour>();
  type.Field("MyTWindleAnimation", &T::MyTWindleAnimation);
  Commands<T>(type);
}
ENGINE_REGISTER_TYPE(QlfTwindleController) {
  using T = QlfTwindleController;
  type.Base<engine::Behaviour>();
  type.Field("MyTWindleAnimation", &T::MyTWindleAnimation);
  Commands<T>(type);
  type.Method("PrepareTween", &T::PrepareTween);
}
