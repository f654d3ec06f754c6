// Key handling and evaluation of colour gradients.
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Evaluates a gradient as two independent tracks, colour and alpha, which share one mode. The
// setters sort the keys by time, and the search here relies on that order, since it scans from the
// front and treats the first and last keys as the ends. `Evaluate` brings the time into [0, 1],
// runs this template once per track with its own accessor and mixer, and joins the two results.
template <typename Key, typename Value, typename Get, typename Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get,
                   Mix mix) {
  if (keys.empty()) return fallback;
  if (mode == GradientMode::Fixed) {
    for (const Key& k : keys) {
      if (k.time >= t) return get(k);
    }
    return get(keys.back());
  }
  // Past these two returns t lies between the first and last keys, so the loop has a pair to find.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& b = keys[i];
    if (t <= b.time) {
      const Key& a = keys[i - 1];
      float span = b.time - a.time;
      // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25. The guard avoids dividing by a zero span.
      float f = span > 0.0f ? (t - a.time) / span : 1.0f;
      return mix(get(a), get(b), f);
    }
  }
  return get(keys.back());
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white(), 0.0f}, {Color::white(), 1.0f}}, alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

GradientPtr Gradient::Create() { return std::make_shared<Gradient>(); }

GradientPtr Gradient::Create(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                             GradientMode mode) {
  auto g = std::make_shared<Gradient>();
  g->SetKeys(std::move(colorKeys), std::move(alphaKeys));
  g->mode = mode;
  return g;
}

// The key vectors are copied by value, so later changes to either gradient don't reach the other.
GradientPtr Gradient::Clone() const { return std::make_shared<Gradient>(*this); }

void Gradient::set_colorKeys(std::vector<GradientColorKey> keys) {
  // Stable, so keys with equal times keep the caller's order; in Fixed mode the first of them is
  // the one found.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(keys);
}

void Gradient::set_alphaKeys(std::vector<GradientAlphaKey> keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  set_colorKeys(std::move(colorKeys));
  set_alphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
  // NaN is replaced first because it would fail the time comparisons in `EvaluateKeys`.
  float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
  Color rgb = EvaluateKeys(
      colorKeys_, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; },
      [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
  float alpha = EvaluateKeys(
      alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
  // The alpha mixed along with the key colours is dropped here.
  return {rgb.r, rgb.g, rgb.b, alpha};
}

// Times and alphas must match exactly, while colours use the tolerance of `Color`. A key colour's
// own alpha counts here, although `Evaluate` ignores it.
bool operator==(const Gradient& a, const Gradient& b) {
  if (a.mode != b.mode || a.colorKeys_.size() != b.colorKeys_.size() ||
      a.alphaKeys_.size() != b.alphaKeys_.size())
    return false;
  for (size_t i = 0; i < a.colorKeys_.size(); ++i) {
    if (a.colorKeys_[i].time != b.colorKeys_[i].time || a.colorKeys_[i].color != b.colorKeys_[i].color)
      return false;
  }
  for (size_t i = 0; i < a.alphaKeys_.size(); ++i) {
    if (a.alphaKeys_[i].time != b.alphaKeys_[i].time || a.alphaKeys_[i].alpha != b.alphaKeys_[i].alpha)
      return false;
  }
  return true;
}

}  // namespace engine
