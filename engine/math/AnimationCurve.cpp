// Evaluation and editing of keyframed Hermite curves.
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps keys in a vector ordered by time and blends neighbouring ones with cubic Hermite
// polynomials. The constructors and set_keys sort the whole vector, while AddKey and MoveKey
// insert at a binary-searched position, so Evaluate can rely on the order to find its segment. The
// factories choose keys and tangents and hand them to Create. Nothing is cached, so an edit shows
// in the next evaluation for everyone sharing the curve.
AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurvePtr AnimationCurve::Create(std::vector<Keyframe> keys) {
  return std::make_shared<AnimationCurve>(std::move(keys));
}

AnimationCurvePtr AnimationCurve::Clone() const { return std::make_shared<AnimationCurve>(*this); }

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  Sort();
}

void AnimationCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // Finds the first key not earlier than the new one. A key with the same time can only be there,
  // and inserting there keeps the order without a sort.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) return -1;
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
  Keyframe key(time, value);
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  const Keyframe* next = it != keys_.end() ? &*it : nullptr;
  const Keyframe* prev = it != keys_.begin() ? &*(it - 1) : nullptr;
  float slope = 0.0f;
  // Between two keys the slope joins the neighbours and ignores the new value: adding (1, 3)
  // between (0, 0) and (2, 4) gives 4 / 2 = 2. At either end it is the slope to the single
  // neighbour.
  if (prev && next && next->time != prev->time) {
    slope = (next->value - prev->value) / (next->time - prev->time);
  } else if (prev && time != prev->time) {
    slope = (value - prev->value) / (time - prev->time);
  } else if (next && next->time != time) {
    slope = (next->value - value) / (next->time - time);
  }
  key.inTangent = key.outTangent = slope;
  return AddKey(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  keys_.erase(keys_.begin() + index);
  // Searched after the erase, which shifts later keys. Unlike AddKey, an equal time is accepted
  // and the key goes after its equals: with times 0, 1, 2, moving key 0 to time 2 returns index 2.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  if (std::isnan(time)) return keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment is [it - 1, it].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // The two end checks above guarantee a key on both sides. Where keys share a time, this picks
  // the last of them, so the curve jumps to that key's value at exactly that time.
  const Keyframe& k0 = *(it - 1);
  const Keyframe& k1 = *it;
  float dt = k1.time - k0.time;
  if (!(dt > 0.0f)) return k1.value;
  // Holds the left value until the next key's time. It also keeps infinity out of the products
  // below, where 0 times infinity would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float t = (time - k0.time) / dt;
  float t2 = t * t;
  float t3 = t2 * t;
  // Tangents are slopes per time unit but t runs from 0 to 1, so they are scaled by the segment's
  // length.
  float m0 = k0.outTangent * dt;
  float m1 = k1.inTangent * dt;
  // At t = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125, so flat tangents give the average of
  // the two values.
  float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  float h10 = t3 - 2.0f * t2 + t;
  float h01 = -2.0f * t3 + 3.0f * t2;
  float h11 = t3 - t2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

AnimationCurvePtr AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                            float valueEnd) {
  if (timeStart == timeEnd) return Create({Keyframe(timeStart, valueStart)});
  return Create({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurvePtr AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below, so the result is a single key and valueEnd is dropped.
  if (timeStart == timeEnd) return Create({Keyframe(timeStart, valueStart)});
  float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
  return Create({Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurvePtr AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  if (timeStart == timeEnd) return Create({Keyframe(timeStart, value)});
  return Create({Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)});
}

}  // namespace engine
