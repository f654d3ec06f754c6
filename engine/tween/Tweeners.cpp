// Rotation, punch, shake and jump tweens: the laws that are more than a straight interpolation.
#include "engine/tween/Tweeners.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace engine::detail {
namespace {

// Each angle difference brought into (−180, 180], so every axis turns the short way.
float ShortestDegrees(float delta) {
  // `fmod` keeps the sign and leaves a value between −360 and 360, so one correction is enough:
  // 350 becomes −10, and −180 becomes 180.
  float d = std::fmod(delta, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

Vector3 SnapIf(bool snap, const Vector3& v) { return snap ? TweenSnap(v) : v; }

}  // namespace

// ---- Euler rotations ----

bool EulerRotationTweener::Startup() {
  startRotation_ = getter();
  startEuler_ = startRotation_.eulerAngles();
  contribution_ = Vector3::zero();
  switch (mode) {
    case RotateMode::Fast:
      if (isFrom) {
        Vector3 current = startEuler_;
        // A from-tween starts at the given angles and runs back to the current ones. From 350 to a
        // current 10 the raw difference is −340, which becomes +20, so the axis passes through
        // 360.
        startEuler_ = fromRelative ? current + endValue : endValue;
        startRotation_ = Quaternion::Euler(startEuler_);
        Vector3 d = current - startEuler_;
        change_ = {ShortestDegrees(d.x), ShortestDegrees(d.y), ShortestDegrees(d.z)};
      } else if (relative) {
        // A relative amount is not shortened: 270 turns 270 degrees, not −90.
        change_ = endValue;
      } else {
        Vector3 d = endValue - startEuler_;
        change_ = {ShortestDegrees(d.x), ShortestDegrees(d.y), ShortestDegrees(d.z)};
      }
      break;
    case RotateMode::FastBeyond360:
      if (isFrom) {
        Vector3 current = startEuler_;
        startEuler_ = fromRelative ? current + endValue : endValue;
        startRotation_ = Quaternion::Euler(startEuler_);
        change_ = current - startEuler_;
      } else {
        // The full difference is kept, so going from 0 to 720 makes two whole turns.
        change_ = relative ? endValue : endValue - startEuler_;
      }
      break;
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd:
      // In the add modes `endValue` is always the amount to turn, whatever `relative` and `isFrom`
      // say.
      change_ = endValue;
      break;
  }
  return true;
}

void EulerRotationTweener::Evaluate(const TweenPosition& to, const TweenPosition&, bool, bool) {
  float raw = 0.0f;
  const float e = Progress(to, raw);
  const int increments = loopType == LoopType::Incremental ? to.loop : 0;
  // Each finished incremental loop adds one whole change: with a change of 90, halfway through
  // loop index 2 the amount is 225.
  const Vector3 amount = change_ * (e + static_cast<float>(increments));
  switch (mode) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
      setter(Quaternion::Euler(SnapIf(snapping, startEuler_ + amount)));
      break;
    case RotateMode::WorldAxisAdd: {
      Vector3 a = SnapIf(snapping, amount);
      if (blendable) {
        // Takes out the turn applied last time and puts in the new one. World turns multiply on
        // the left, so with a current rotation of old × R this gives new × R and keeps what other
        // tweens put in R.
        Quaternion delta = Quaternion::Euler(a) * Quaternion::Inverse(Quaternion::Euler(contribution_));
        contribution_ = a;
        setter(delta * getter());
      } else {
        setter(Quaternion::Euler(a) * startRotation_);
      }
      break;
    }
    case RotateMode::LocalAxisAdd: {
      Vector3 a = SnapIf(snapping, amount);
      if (blendable) {
        // The mirror of the world case: local turns multiply on the right, so the old turn is
        // undone from that side. Swapping the factors would turn about the wrong axes.
        Quaternion delta = Quaternion::Inverse(Quaternion::Euler(contribution_)) * Quaternion::Euler(a);
        contribution_ = a;
        setter(getter() * delta);
      } else {
        setter(startRotation_ * Quaternion::Euler(a));
      }
      break;
    }
  }
}

// ---- quaternion rotations ----

bool QuaternionTweener::Startup() {
  Quaternion current = getter();
  if (isFrom) {
    start_ = fromRelative ? current * endValue : endValue;
    // Overwrites `endValue`, so running this again would start from the already replaced value.
    endValue = current;
  } else {
    start_ = current;
    if (relative) endValue = current * endValue;
  }
  return true;
}

void QuaternionTweener::Evaluate(const TweenPosition& to, const TweenPosition&, bool, bool) {
  float raw = 0.0f;
  const float e = Progress(to, raw);
  // Both ends write the stored rotations directly, so no interpolation rounding is left in the
  // resting pose.
  if (e == 1.0f) {
    setter(endValue);
  } else if (e == 0.0f) {
    setter(start_);
  } else {
    setter(Quaternion::SlerpUnclamped(start_, endValue, e));
  }
}

// ---- punches and shakes ----

OffsetTweener::OffsetTweener(Law law, std::function<Vector3()> g, std::function<void(const Vector3&)> s,
                             const Vector3& amount, double seconds, int vib, float elastic, bool fade,
                             bool blend)
    : strength(amount),
      vibrato(vib),
      elasticity(Mathf::Clamp01(elastic)),
      fadeOut(fade),
      blendable(blend),
      law_(law),
      rotation_(false),
      getVector_(std::move(g)),
      setVector_(std::move(s)) {
  duration = seconds;
  // Replaces the default ease, because `Evaluate` passes the eased progress to `Offset` and a
  // curved ease would space the waves unevenly in time.
  ease = Ease::Linear;
}

OffsetTweener::OffsetTweener(Law law, std::function<Quaternion()> g, std::function<void(const Quaternion&)> s,
                             const Vector3& amount, double seconds, int vib, float elastic, bool fade,
                             bool blend)
    : strength(amount),
      vibrato(vib),
      elasticity(Mathf::Clamp01(elastic)),
      fadeOut(fade),
      blendable(blend),
      law_(law),
      rotation_(true),
      getRotation_(std::move(g)),
      setRotation_(std::move(s)) {
  duration = seconds;
  ease = Ease::Linear;
}

bool OffsetTweener::Startup() {
  // Vibrato 10 over 0.5 s gives 5 waves; the floor of 1 keeps `directions_` from being empty for
  // very short tweens.
  waves_ = std::max(1, Mathf::RoundToInt(static_cast<float>(vibrato * duration)));
  if (rotation_) {
    startRotation_ = getRotation_();
  } else {
    startVector_ = getVector_();
  }
  contribution_ = Vector3::zero();
  if (law_ == Law::Shake) {
    directions_.clear();
    directions_.reserve(static_cast<std::size_t>(waves_));
    // Directions are drawn once, so later loops and backward play retrace the same shake.
    for (int i = 0; i < waves_; ++i) directions_.push_back(Vector3::Scale(Random::onUnitSphere(), strength));
  }
  return true;
}

Vector3 OffsetTweener::Offset(float u) const {
  // Gives exact zero at both ends, where the sine would leave a rounding residue. The negated test
  // also sends NaN here, before it could become an index.
  if (!(u > 0.0f) || u >= 1.0f) return Vector3::zero();
  const float k = static_cast<float>(waves_);
  if (law_ == Law::Punch) {
    // Runs `waves_` full sine periods under a linear fade. With one wave and elasticity 0.5, u =
    // 0.25 gives 0.75 of the strength and u = 0.75 gives −0.125.
    float s = std::sin(2.0f * Mathf::PI * k * u);
    if (s < 0.0f) s *= elasticity;
    return strength * ((1.0f - u) * s);
  }
  // Each direction owns an equal slice of the progress; the clamp covers `u * k` rounding up to
  // `k`. With 4 waves, u = 0.375 falls in slice 1 at w = 0.5, its peak. The half sine is about
  // zero at slice borders, so changing direction causes no jump.
  int i = std::min(waves_ - 1, static_cast<int>(u * k));
  float w = u * k - static_cast<float>(i);
  float amp = fadeOut ? 1.0f - u : 1.0f;
  return directions_[static_cast<std::size_t>(i)] * (amp * std::sin(Mathf::PI * w));
}

void OffsetTweener::Evaluate(const TweenPosition& to, const TweenPosition&, bool, bool) {
  float raw = 0.0f;
  const float e = Progress(to, raw);
  // At progress 0 or 1 the offset is zero, so the branches below restore the start value or, when
  // blendable, take back the last contribution.
  const Vector3 off = Offset(e);
  if (rotation_) {
    if (blendable) {
      Quaternion delta = Quaternion::Inverse(Quaternion::Euler(contribution_)) * Quaternion::Euler(off);
      contribution_ = off;
      setRotation_(getRotation_() * delta);
    } else {
      setRotation_(startRotation_ * Quaternion::Euler(off));
    }
  } else {
    if (blendable) {
      Vector3 snapped = SnapIf(snapping, off);
      Vector3 delta = snapped - contribution_;
      // Stores the snapped offset, not the raw one, so that the deltas written so far always add
      // up to what this tween has put into the value.
      contribution_ = snapped;
      setVector_(getVector_() + delta);
    } else {
      setVector_(SnapIf(snapping, startVector_ + off));
    }
  }
}

// ---- jumps ----

bool JumpTweener::Startup() {
  start_ = getter();
  if (relative) endValue = start_ + endValue;
  return true;
}

void JumpTweener::Evaluate(const TweenPosition& to, const TweenPosition&, bool, bool) {
  float raw = 0.0f;
  const float e = Progress(to, raw);
  Vector3 base = e == 1.0f ? endValue : (e == 0.0f ? start_ : start_ + (endValue - start_) * e);
  // Hops follow linear progress while the travel is eased, so all hops last equally long. With 2
  // jumps, raw 0.75 gives 1.5 hops and w = 0.5.
  float hops = raw * static_cast<float>(jumps);
  float w = raw >= 1.0f ? 0.0f : hops - std::floor(hops);
  // The parabola is 0 at w = 0 and w = 1 and peaks at exactly `power` when w = 0.5, hence the
  // factor 4.
  base.y += power * 4.0f * w * (1.0f - w);
  setter(SnapIf(snapping, base));
}

}  // namespace engine::detail
