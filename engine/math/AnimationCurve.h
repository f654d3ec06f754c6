// Keyframed float curves: cubic Hermite segments between keys, held constant outside them.
// Curves are shared objects held through `AnimationCurvePtr`; `Clone()` makes a copy.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

/// One key of an `AnimationCurve`: a value at a time, with slopes on either side.
struct Keyframe {
  /// Position on the curve's time axis.
  float time = 0.0f;
  /// Value at `time`.
  float value = 0.0f;
  /// Slope (value per time unit) arriving at the key; ±∞ makes the segment before it stepped.
  float inTangent = 0.0f;
  /// Slope (value per time unit) leaving the key; ±∞ makes the segment after it stepped.
  float outTangent = 0.0f;

  /// A key at time 0, value 0, flat.
  constexpr Keyframe() = default;
  /// A flat key.
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  /// A key with explicit tangents.
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve;
/// How curves are held and shared: copying the pointer shares the curve.
using AnimationCurvePtr = std::shared_ptr<AnimationCurve>;

/// A float function of time defined by keys kept sorted by time.
class AnimationCurve {
 public:
  /// A curve without keys (evaluates to 0).
  AnimationCurve() = default;
  /// A curve from keys in any order (sorted here, stable for equal times).
  AnimationCurve(std::initializer_list<Keyframe> keys);
  /// A curve from keys in any order (sorted here, stable for equal times).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A new shared curve from keys in any order.
  static AnimationCurvePtr Create(std::vector<Keyframe> keys = {});
  /// A shared, independent copy of this curve.
  AnimationCurvePtr Clone() const;

  /// The keys, sorted by time.
  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Replaces all keys (sorted here, stable for equal times).
  void set_keys(std::vector<Keyframe> keys);
  /// Number of keys.
  int length() const { return static_cast<int>(keys_.size()); }
  /// Key `index` (0 ≤ index < length(), unchecked in release builds).
  const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }

  /// Adds a key; returns its index, or −1 (and adds nothing) if a key already has that time.
  int AddKey(const Keyframe& key);
  /// Adds a key at `time` with tangents following the neighbouring keys (flat when alone);
  /// returns its index, or −1 if a key already has that time.
  int AddKey(float time, float value);
  /// Replaces key `index` by `key` and re-sorts; returns the key's new index, or −1 if `index`
  /// is out of range (nothing changes then).
  int MoveKey(int index, const Keyframe& key);
  /// Removes key `index`; an index out of range is ignored.
  void RemoveKey(int index);

  /// The value at `time`: 0 without keys, the key's value with one, Hermite interpolation
  /// between keys, the first / last value before / after them.
  float Evaluate(float time) const;

  /// Smooth start and end from (t0, v0) to (t1, v1) with flat tangents (3t²−2t³ on [0, 1]).
  static AnimationCurvePtr EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  /// Straight line from (t0, v0) to (t1, v1).
  static AnimationCurvePtr Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  /// Constant value `value` from t0 to t1.
  static AnimationCurvePtr Constant(float timeStart, float timeEnd, float value);

 private:
  void Sort();

  std::vector<Keyframe> keys_;
};

}  // namespace engine
