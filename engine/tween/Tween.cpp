// Tween and sequence handles: each call forwards to the library's tween object, or does
// nothing on an empty handle or a killed tween.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

using detail::TweenCore;

// Gives callers light handles onto shared tween objects, so copies of a handle act on the same
// tween. Setters go through a check that skips empty handles and killed tweens, and return the
// handle for chaining. Controls and numeric queries need just a core, so a killed tween can still
// report its times. Sequence calls choose a start time from the timeline's duration or last placed
// start and leave sorting and refusal to the sequence core, so a timeline must be built before it
// starts or is nested. Enum names are registered during static initialization.
Tween::Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

namespace {
// The core when it can still take settings.
TweenCore* Live(const std::shared_ptr<TweenCore>& c) { return (c && !c->killed) ? c.get() : nullptr; }
}  // namespace

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (auto* c = Live(core_)) {
    c->ease = ease == Ease::Unset ? Ease::OutQuad : ease;
    c->overshoot = overshootOrAmplitude;
    c->period = period;
    // A curve takes precedence over the named ease, so an old one has to go for the new ease to
    // count.
    c->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurvePtr curve) {
  if (auto* c = Live(core_)) {
    // The tween keeps its own copy, so later edits to the caller's curve do not reach it. Null
    // removes the curve and falls back to OutQuad.
    c->curve = curve ? curve->Clone() : nullptr;
    if (!curve) c->ease = Ease::OutQuad;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* c = Live(core_)) {
    // The parent measured this tween when it was added. Changing the delay now would make it
    // longer or shorter than the room it has on the timeline.
    if (c->parent) {
      Log::Warning("Tween: SetDelay is ignored on a tween inside a sequence.");
    } else {
      // Negative, infinite and NaN delays all become 0.
      c->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    }
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (auto* c = Live(core_)) {
    if (c->parent) {
      Log::Warning("Tween: SetLoops is ignored on a tween inside a sequence.");
    } else {
      // Normalizes the count: -5 becomes -1, which means endless, 0 becomes 1, and 3 stays 3.
      c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      c->loopType = loopType;
    }
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto* c = Live(core_)) c->relative = relative;
  return *this;
}

// Refused after joining because AddTween has already cleared the flag and used the speed as a
// duration.
Tween& Tween::SetSpeedBased(bool speedBased) {
  if (auto* c = Live(core_)) {
    if (c->startupDone || c->parent) {
      Log::Warning("Tween: SetSpeedBased is ignored once the tween has started or joined a sequence.");
    } else {
      c->speedBased = speedBased;
    }
  }
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto* c = Live(core_)) c->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  // Zero is the lower limit; negative, infinite and NaN scales end up there too.
  if (auto* c = Live(core_)) c->timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* c = Live(core_)) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetId(TweenId id) {
  if (auto* c = Live(core_)) c->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (auto* c = Live(core_)) c->target = Ref<Object>(target);
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (auto* c = Live(core_)) c->snapping = snapping;
  return *this;
}

// Only marks the tween as running from the given value, which is why it must come before the
// start.
Tween& Tween::From(bool relative) {
  if (auto* c = Live(core_)) {
    if (c->startupDone) {
      Log::Warning("Tween: From is ignored once the tween has started.");
    } else {
      c->isFrom = true;
      c->fromRelative = relative;
    }
  }
  return *this;
}

// Each use defines one public setter for one callback slot. A slot holds a single callback, so
// setting it again replaces the earlier one, and an empty callback clears it.
#define ENGINE_TWEEN_CALLBACK_SETTER(Name, slot)                          \
  Tween& Tween::Name(TweenCallback callback) {                            \
    if (auto* c = Live(core_)) c->Callbacks().slot = std::move(callback); \
    return *this;                                                         \
  }
ENGINE_TWEEN_CALLBACK_SETTER(OnStart, onStart)
ENGINE_TWEEN_CALLBACK_SETTER(OnPlay, onPlay)
ENGINE_TWEEN_CALLBACK_SETTER(OnUpdate, onUpdate)
ENGINE_TWEEN_CALLBACK_SETTER(OnStepComplete, onStepComplete)
ENGINE_TWEEN_CALLBACK_SETTER(OnComplete, onComplete)
ENGINE_TWEEN_CALLBACK_SETTER(OnRewind, onRewind)
ENGINE_TWEEN_CALLBACK_SETTER(OnKill, onKill)
#undef ENGINE_TWEEN_CALLBACK_SETTER

// Controls keep the core alive for the whole call, even when a callback drops the last handle.
void Tween::Play() {
  if (auto keep = core_) keep->Play();
}
void Tween::Pause() {
  if (auto keep = core_) keep->Pause();
}
void Tween::TogglePause() {
  if (auto keep = core_) {
    if (keep->playing) {
      keep->Pause();
    } else {
      keep->Play();
    }
  }
}
void Tween::Restart(bool includeDelay) {
  if (auto keep = core_) keep->Restart(includeDelay);
}
void Tween::Rewind(bool includeDelay) {
  if (auto keep = core_) keep->Rewind(includeDelay);
}
void Tween::Complete() {
  if (auto keep = core_) keep->Complete();
}
void Tween::PlayForward() {
  if (auto keep = core_) keep->PlayForward();
}
void Tween::PlayBackwards() {
  if (auto keep = core_) keep->PlayBackwards();
}
void Tween::Flip() {
  if (auto keep = core_) keep->Flip();
}
void Tween::Goto(float seconds, bool andPlay) {
  if (auto keep = core_) keep->Goto(seconds, andPlay);
}
void Tween::Kill(bool complete) {
  if (auto keep = core_) keep->Kill(complete);
}

// True for paused and completed tweens as well, as long as they have not been killed. The three
// state queries below build on it and are false for a killed tween.
bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->playing; }
bool Tween::IsComplete() const { return IsActive() && core_->complete; }
bool Tween::IsBackwards() const { return IsActive() && core_->backwards; }

// Without loops, this is the time inside the current loop instead of the total played so far.
float Tween::Elapsed(bool includeLoops) const {
  if (!core_) return 0.0f;
  if (includeLoops) return static_cast<float>(core_->elapsed);
  return static_cast<float>(core_->position().local);
}

float Tween::Duration(bool includeLoops) const {
  if (!core_) return 0.0f;
  return static_cast<float>(includeLoops ? core_->TotalDuration() : core_->duration);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  if (!core_) return 0.0f;
  double total = core_->TotalDuration();
  // An endless tween has no finite total, so it falls through to the fraction of its current loop.
  // With a finite total of 6 s, 3 s elapsed gives 0.5.
  if (includeLoops && std::isfinite(total)) {
    // A tween without length would divide by zero, so it reports 0 until complete and 1
    // afterwards.
    if (total <= 0.0) return core_->complete ? 1.0f : 0.0f;
    return static_cast<float>(core_->elapsed / total);
  }
  if (core_->duration <= 0.0) return core_->complete ? 1.0f : 0.0f;
  return static_cast<float>(core_->position().local / core_->duration);
}

int Tween::CompletedLoops() const { return core_ ? core_->completedLoops() : 0; }
int Tween::Loops() const { return core_ ? core_->loops : 0; }
float Tween::Delay() const { return core_ ? core_->delay : 0.0f; }
float Tween::ElapsedDelay() const { return core_ ? core_->elapsedDelay : 0.0f; }

// ---- sequences ----

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The downcast relies on the constructor above, which accepts nothing but a sequence core. A null
// result covers both an empty handle and a killed sequence.
detail::SequenceCore* Sequence::seq() const {
  return (core_ && !core_->killed) ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* s = seq()) {
    // Must be read before AddTween, which lengthens the timeline. Appending 2 s to a 3 s sequence
    // places the tween at 3 and makes the duration 5; a Join after it also starts at 3.
    double start = s->duration;
    if (s->AddTween(start, tween.shared(), "Append")) s->lastStart = start;
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // Leaves `lastStart` unchanged, so several Joins in a row all start together with the same
  // earlier tween.
  if (auto* s = seq()) s->AddTween(s->lastStart, tween.shared(), "Join");
  return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
  if (auto* s = seq()) {
    // A negative, infinite or NaN time places the tween at 0. A time past the end is allowed and
    // leaves a gap before the tween.
    double start = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    if (s->AddTween(start, tween.shared(), "Insert")) s->lastStart = start;
  }
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  auto* s = seq();
  if (!s) return *this;
  // Check before shifting, so a refused tween leaves the timeline as it was.
  const auto& t = tween.shared();
  // Repeats the refusals of AddTween that can be known beforehand. Being already nested or started
  // is checked here for the added tween; the sequence's own state is checked by Shift.
  if (!t || t->killed || t->parent || t->startupDone || t.get() == s) {
    s->AddTween(0.0, t, "Prepend");  // logs why it is refused
    return *this;
  }
  double span = detail::SequenceCore::SpanOf(*t);
  // AddTween will cut an endless tween to one loop, but the shift comes first and needs that
  // length now: a delay of 0.5 and a duration of 2 shift the timeline by 2.5.
  if (t->loops < 0) span = t->delay + t->duration;
  if (!s->Shift(span, "Prepend")) return *this;
  if (s->AddTween(0.0, t, "Prepend")) {
    // Prepended entries go before everything already at time 0.
    auto it = std::find_if(s->items.begin(), s->items.end(), [&](const auto& i) { return i.tween == t; });
    // Other entries can share time 0 only when the span was zero, since any real shift moves them
    // later. The rotation keeps their order: A, B, T becomes T, A, B.
    if (it != s->items.begin()) std::rotate(s->items.begin(), it, it + 1);
    s->lastStart = 0.0;
  }
  return *this;
}

// An interval has no entry of its own; the timeline just gets longer. After adding 2 s to a 3 s
// sequence, the next Append starts at 5, while a Join still uses the last tween's start.
Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = seq()) {
    // A zero shift only checks that the sequence can still change.
    if (std::isfinite(seconds) && seconds > 0.0f && s->Shift(0.0, "AppendInterval")) s->duration += seconds;
  }
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = seq()) {
    // Moving all entries later leaves the gap at the front and lengthens the timeline by the same
    // amount.
    if (std::isfinite(seconds) && seconds > 0.0f) s->Shift(seconds, "PrependInterval");
  }
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  // A tween appended afterwards gets the same start time but sorts behind the callback, so the
  // callback is visited first in forward play. `lastStart` is not touched.
  if (auto* s = seq()) s->AddCallback(s->duration, std::move(callback), "AppendCallback");
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
  // Unusable times become 0, and a time past the end extends the timeline up to the callback.
  if (auto* s = seq())
    s->AddCallback(std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0, std::move(callback),
                   "InsertCallback");
  return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
  if (auto* s = seq()) {
    if (s->AddCallback(0.0, std::move(callback), "PrependCallback")) {
      // The newest entry at 0 is the last of the time-0 run: move it to the front.
      auto it = std::find_if(s->items.begin(), s->items.end(), [](const auto& i) { return i.start > 0.0; });
      // `it - 1` is the callback just added. Prepending A and then B therefore gives B, A, both at
      // time 0.
      if (it != s->items.begin()) std::rotate(s->items.begin(), it - 1, it);
    }
  }
  return *this;
}

}  // namespace engine

namespace {
// The lambda runs once while static objects are initialized, purely for its registrations. The
// constant exists to trigger it, hence the attribute against unused warnings.
[[maybe_unused]] const bool kTweenEnumNames = [] {
  using engine::EnumRegistry;
  // The position in this array is the number registered for the name: Unset is 0, Linear 1 and
  // OutQuad 6. Inserting or reordering a name changes the numbers of those after it, so the order
  // must stay in step with the Ease values.
  const char* eases[] = {"Unset",         "Linear",         "InSine",  "OutSine",  "InOutSine",  "InQuad",
                         "OutQuad",       "InOutQuad",      "InCubic", "OutCubic", "InOutCubic", "InQuart",
                         "OutQuart",      "InOutQuart",     "InQuint", "OutQuint", "InOutQuint", "InExpo",
                         "OutExpo",       "InOutExpo",      "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
                         "OutElastic",    "InOutElastic",   "InBack",  "OutBack",  "InOutBack",  "InBounce",
                         "OutBounce",     "InOutBounce",    "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
                         "INTERNAL_Zero", "INTERNAL_Custom"};
  for (int i = 0; i < static_cast<int>(std::size(eases)); ++i) EnumRegistry::Add("Ease", eases[i], i);
  EnumRegistry::Add("LoopType", "Restart", 0);
  EnumRegistry::Add("LoopType", "Yoyo", 1);
  EnumRegistry::Add("LoopType", "Incremental", 2);
  EnumRegistry::Add("RotateMode", "Fast", 0);
  EnumRegistry::Add("RotateMode", "FastBeyond360", 1);
  EnumRegistry::Add("RotateMode", "WorldAxisAdd", 2);
  EnumRegistry::Add("RotateMode", "LocalAxisAdd", 3);
  return true;
}();
}  // namespace
