// The typed tweens behind the shortcuts: numbers, vectors and colours through a getter and a
// setter, rotations (Euler or quaternion), punches and shakes, jumps and plain timers.
#pragma once

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// Per-type arithmetic the value tweens need: size of a change and rounding for snapping.
inline float TweenMagnitude(float v) { return std::fabs(v); }
inline float TweenMagnitude(const Vector2& v) { return v.magnitude(); }
inline float TweenMagnitude(const Vector3& v) { return v.magnitude(); }
inline float TweenMagnitude(const Vector4& v) { return v.magnitude(); }
inline float TweenMagnitude(const Color& c) { return Vector4(c.r, c.g, c.b, c.a).magnitude(); }
inline float TweenSnap(float v) { return Mathf::Round(v); }
inline Vector2 TweenSnap(const Vector2& v) { return {Mathf::Round(v.x), Mathf::Round(v.y)}; }
inline Vector3 TweenSnap(const Vector3& v) {
  return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
}
inline Vector4 TweenSnap(const Vector4& v) {
  return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z), Mathf::Round(v.w)};
}
inline Color TweenSnap(const Color& c) { return c; }  // colours are never rounded

/// A tween of a float, vector or colour value from its value at startup to an end value.
/// Blendable: the end value is an amount, and each update adds its own change to the current
/// value, so several blendable tweens of one value combine.
template <class T>
class ValueTweener final : public TweenCore {
 public:
  /// Reads the animated value.
  using Getter = std::function<T()>;
  /// Writes the animated value.
  using Setter = std::function<void(T)>;

  /// A tween of the value behind `g` and `s` to `end` over `seconds`.
  ValueTweener(Getter g, Setter s, const T& end, double seconds, bool blend = false)
      : setter(std::move(s)), getter(std::move(g)), endValue(end), blendable(blend) {
    duration = seconds;
  }

  /// Writes the value (first: it is what every update touches).
  Setter setter;
  /// Reads the value.
  Getter getter;
  /// Value at the start of the first loop (captured at startup).
  T startValue{};
  /// Value at the end of the first loop (the amount, for blendable tweens).
  T endValue{};
  /// `endValue − startValue`.
  T changeValue{};
  /// Adds its change to the current value each update instead of setting it.
  bool blendable = false;

 protected:
  bool Startup() override {
    if (blendable) {
      startValue = T{};
      changeValue = endValue;
      contribution_ = T{};
      return true;
    }
    T current = getter();
    if (isFrom) {
      startValue = fromRelative ? current + endValue : endValue;
      endValue = current;
    } else {
      startValue = current;
      if (relative) endValue = current + endValue;
    }
    changeValue = endValue - startValue;
    return true;
  }
  float ChangeMagnitude() const override { return TweenMagnitude(changeValue); }
  void Evaluate(const TweenPosition& to, const TweenPosition&, bool, bool) override {
    float raw = 0.0f;
    const float e = Progress(to, raw);
    const int increments = loopType == LoopType::Incremental ? to.loop : 0;
    T v;
    if (!blendable && increments == 0 && e == 1.0f) {
      v = endValue;
    } else if (!blendable && increments == 0 && e == 0.0f) {
      v = startValue;
    } else {
      v = startValue + changeValue * (e + static_cast<float>(increments));
    }
    if (snapping) v = TweenSnap(v);
    if (blendable) {
      T delta = v - contribution_;
      contribution_ = v;
      setter(getter() + delta);
    } else {
      setter(v);
    }
  }

 private:
  T contribution_{};
};

/// A rotation toward Euler angles, the shortest way on each axis unless the mode says otherwise.
/// Blendable (the two add modes only): each update multiplies in its own change.
class EulerRotationTweener final : public TweenCore {
 public:
  /// A turn of the rotation behind `g` and `s` toward `endEuler` over `seconds`.
  EulerRotationTweener(std::function<Quaternion()> g, std::function<void(const Quaternion&)> s,
                       const Vector3& endEuler, double seconds, RotateMode m, bool blend = false)
      : getter(std::move(g)), setter(std::move(s)), endValue(endEuler), mode(m), blendable(blend) {
    duration = seconds;
  }
  /// Reads the rotation.
  std::function<Quaternion()> getter;
  /// Writes the rotation.
  std::function<void(const Quaternion&)> setter;
  /// End Euler angles in degrees (an amount in the add modes).
  Vector3 endValue;
  /// How the turn is taken.
  RotateMode mode;
  /// Multiplies its change into the current rotation each update (add modes only).
  bool blendable;

 protected:
  bool Startup() override;
  float ChangeMagnitude() const override { return change_.magnitude(); }
  void Evaluate(const TweenPosition& to, const TweenPosition& from, bool forward, bool fire) override;

 private:
  Quaternion startRotation_ = Quaternion::identity();
  Vector3 startEuler_;
  Vector3 change_;
  Vector3 contribution_;
};

/// A rotation toward a quaternion by spherical interpolation (always the shortest way).
class QuaternionTweener final : public TweenCore {
 public:
  /// A turn of the rotation behind `g` and `s` toward `end` over `seconds`.
  QuaternionTweener(std::function<Quaternion()> g, std::function<void(const Quaternion&)> s,
                    const Quaternion& end, double seconds)
      : getter(std::move(g)), setter(std::move(s)), endValue(end) {
    duration = seconds;
  }
  /// Reads the rotation.
  std::function<Quaternion()> getter;
  /// Writes the rotation.
  std::function<void(const Quaternion&)> setter;
  /// End rotation (multiplied onto the start rotation when relative).
  Quaternion endValue;

 protected:
  bool Startup() override;
  float ChangeMagnitude() const override { return Quaternion::Angle(start_, endValue); }
  void Evaluate(const TweenPosition& to, const TweenPosition& from, bool forward, bool fire) override;

 private:
  Quaternion start_ = Quaternion::identity();
};

/// The punch and shake laws: offsets from the start value that decay to exactly zero.
class OffsetTweener final : public TweenCore {
 public:
  /// Which law the offset follows.
  enum class Law { Punch, Shake };
  /// A punch or shake of a vector value (position or scale) added to its start value.
  OffsetTweener(Law law, std::function<Vector3()> g, std::function<void(const Vector3&)> s,
                const Vector3& strength, double seconds, int vibrato, float elasticity, bool fadeOut,
                bool blend);
  /// A punch or shake of a rotation, in Euler degrees multiplied onto the start rotation.
  OffsetTweener(Law law, std::function<Quaternion()> g, std::function<void(const Quaternion&)> s,
                const Vector3& strength, double seconds, int vibrato, float elasticity, bool fadeOut,
                bool blend);

  /// Offset at linear progress `u` in [0, 1] (zero at both ends).
  Vector3 Offset(float u) const;

  /// Punch vector P, or shake strength per axis.
  Vector3 strength;
  /// Oscillations per second (the wave count is max(1, round(vibrato × duration))).
  int vibrato;
  /// Scale of the negative half-waves of a punch, [0, 1].
  float elasticity;
  /// Shakes decay to zero when set; otherwise they keep full strength until the end.
  bool fadeOut;
  /// Adds its own change to the current value each update.
  bool blendable;

 protected:
  bool Startup() override;
  float ChangeMagnitude() const override { return strength.magnitude(); }
  void Evaluate(const TweenPosition& to, const TweenPosition& from, bool forward, bool fire) override;

 private:
  Law law_;
  bool rotation_;
  std::function<Vector3()> getVector_;
  std::function<void(const Vector3&)> setVector_;
  std::function<Quaternion()> getRotation_;
  std::function<void(const Quaternion&)> setRotation_;
  int waves_ = 1;
  std::vector<Vector3> directions_;
  Vector3 startVector_;
  Quaternion startRotation_ = Quaternion::identity();
  Vector3 contribution_;
};

/// Jumps: eased travel to the end position plus `jumps` parabolic hops of `power` along +Y.
class JumpTweener final : public TweenCore {
 public:
  /// A jump of the position behind `g` and `s` to `end` over `seconds`.
  JumpTweener(std::function<Vector3()> g, std::function<void(const Vector3&)> s, const Vector3& end,
              float jumpPower, int jumpCount, double seconds)
      : getter(std::move(g)),
        setter(std::move(s)),
        endValue(end),
        power(jumpPower),
        jumps(jumpCount < 1 ? 1 : jumpCount) {
    duration = seconds;
  }
  /// Reads the position.
  std::function<Vector3()> getter;
  /// Writes the position.
  std::function<void(const Vector3&)> setter;
  /// Where the jump lands.
  Vector3 endValue;
  /// Height of each hop, units.
  float power;
  /// Number of hops, ≥ 1.
  int jumps;

 protected:
  bool Startup() override;
  float ChangeMagnitude() const override { return (endValue - start_).magnitude(); }
  void Evaluate(const TweenPosition& to, const TweenPosition& from, bool forward, bool fire) override;

 private:
  Vector3 start_;
};

/// A tween that only keeps time: delayed calls and timers.
class TimerTweener final : public TweenCore {
 public:
  /// A timer of `seconds`.
  explicit TimerTweener(double seconds) { duration = seconds; }

 protected:
  void Evaluate(const TweenPosition&, const TweenPosition&, bool, bool) override {}
};

}  // namespace engine::detail
