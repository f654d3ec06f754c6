// Colours and widths of line and trail renderers.
#include "engine/render/StrokeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
// Manages the colour gradient and width curve of a stroke and derives its bounds from them. Start
// and end values have no storage of their own: getters evaluate the gradient or curve at 0 and 1,
// and setters rewrite its end keys. Gradients and curves are cloned on the way in and out, so a
// caller's later edits do not reach the renderer. BoundsOfPoints relies on maxWidth to pad the
// points.
AnimationCurvePtr DefaultWidth() { return AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f); }
}  // namespace

// Both pointers are filled here, and the setters swap null for a default, so the other methods use
// them without a check.
StrokeRenderer::StrokeRenderer() : gradient_(Gradient::Create()), width_(DefaultWidth()) {}

Color StrokeRenderer::startColor() const { return gradient_->Evaluate(0.0f); }
Color StrokeRenderer::endColor() const { return gradient_->Evaluate(1.0f); }

void StrokeRenderer::set_startColor(Color value) {
  auto colors = gradient_->colorKeys();
  auto alphas = gradient_->alphaKeys();
  if (colors.empty()) colors.push_back({value, 0.0f});
  if (alphas.empty()) alphas.push_back({value.a, 0.0f});
  // Alpha lives in its own keys, so the colour's alpha has to be written to both lists.
  colors.front().color = value;
  alphas.front().alpha = value.a;
  gradient_->SetKeys(colors, alphas);
}

void StrokeRenderer::set_endColor(Color value) {
  auto colors = gradient_->colorKeys();
  auto alphas = gradient_->alphaKeys();
  // A single key is also the start, so an end key is added at 1 rather than overwriting it: one
  // red key with a blue end becomes a red to blue blend.
  if (colors.size() < 2) colors.push_back({value, 1.0f});
  if (alphas.size() < 2) alphas.push_back({value.a, 1.0f});
  colors.back().color = value;
  alphas.back().alpha = value.a;
  gradient_->SetKeys(colors, alphas);
}

GradientPtr StrokeRenderer::colorGradient() const { return gradient_->Clone(); }
void StrokeRenderer::set_colorGradient(const GradientPtr& value) {
  gradient_ = value ? value->Clone() : Gradient::Create();
}

float StrokeRenderer::startWidth() const { return width_->Evaluate(0.0f); }
float StrokeRenderer::endWidth() const { return width_->Evaluate(1.0f); }

void StrokeRenderer::SetEndWidth(bool start, float value) {
  // Up to two keys, the curve is rebuilt as a line from 0 to 1, with the other end read before
  // width_ is replaced. A constant width of 1 given a start of 3 runs from 3 to 1. Longer curves
  // change only the value of their first or last key.
  if (width_->length() <= 2) {
    float s = start ? value : startWidth();
    float e = start ? endWidth() : value;
    width_ = AnimationCurve::Linear(0.0f, s, 1.0f, e);
    return;
  }
  std::vector<Keyframe> keys = width_->keys();
  (start ? keys.front() : keys.back()).value = value;
  width_->set_keys(keys);
}

void StrokeRenderer::set_startWidth(float value) { SetEndWidth(true, value); }
void StrokeRenderer::set_endWidth(float value) { SetEndWidth(false, value); }

AnimationCurvePtr StrokeRenderer::widthCurve() const { return width_->Clone(); }
void StrokeRenderer::set_widthCurve(const AnimationCurvePtr& value) {
  width_ = value ? value->Clone() : DefaultWidth();
}

float StrokeRenderer::maxWidth() const {
  float w = 0.0f;
  // Absolute values make negative widths count by their size: keys 1 and -2 with a multiplier of
  // 0.5 give 1.
  for (const auto& k : width_->keys()) w = std::max(w, std::fabs(k.value));
  // Hermite segments may overshoot their keys; a few samples catch that.
  for (int i = 0; i <= 16; ++i) w = std::max(w, std::fabs(width_->Evaluate(static_cast<float>(i) / 16.0f)));
  return w * std::fabs(widthMultiplier_);
}

bool StrokeRenderer::BoundsOfPoints(const std::vector<Vector3>& worldPoints, Bounds& out) const {
  if (worldPoints.empty()) return false;
  Vector3 lo = worldPoints[0], hi = worldPoints[0];
  for (const auto& p : worldPoints) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  float half = maxWidth() * 0.5f;
  // The padding covers all three axes because a stroke can face any way; a largest width of 2 adds
  // 1 on every side.
  Vector3 pad(half, half, half);
  out.SetMinMax(lo - pad, hi + pad);
  return true;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::StrokeRenderer) {
  type.Base<Renderer>();
  type.Field("colorGradient", &StrokeRenderer::gradient_);
  type.Field("widthCurve", &StrokeRenderer::width_);
  type.Field("widthMultiplier", &StrokeRenderer::widthMultiplier_);
  type.Field("numCornerVertices", &StrokeRenderer::numCornerVertices_);
  type.Field("numCapVertices", &StrokeRenderer::numCapVertices_);
  type.Field("alignment", &StrokeRenderer::alignment_);
  type.Field("textureMode", &StrokeRenderer::textureMode_);
  // These four are views of the gradient and curve registered above, going through the getters and
  // setters.
  type.Property("startWidth", &StrokeRenderer::startWidth, &StrokeRenderer::set_startWidth);
  type.Property("endWidth", &StrokeRenderer::endWidth, &StrokeRenderer::set_endWidth);
  type.Property("startColor", &StrokeRenderer::startColor, &StrokeRenderer::set_startColor);
  type.Property("endColor", &StrokeRenderer::endColor, &StrokeRenderer::set_endColor);
}
