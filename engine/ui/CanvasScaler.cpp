// Scale factors of canvases from the screen size.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"

namespace engine {

// Picks a raw factor by mode, then replaces an unusable one with 1 at the end, so callers can
// divide by the result.
float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  float s = 1.0f;
  switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize:
      s = scaleFactor_;
      break;
    case ScaleMode::ConstantPhysicalSize:
      s = Screen::dpi() / 96.0f;
      break;
    case ScaleMode::ScaleWithScreenSize: {
      // The negated comparisons also catch NaN; the factor then stays 1.
      if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f)) break;
      float rw = screen.x / referenceResolution_.x, rh = screen.y / referenceResolution_.y;
      switch (screenMatchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
          float t = Mathf::Clamp01(matchWidthOrHeight_);
          // Blends in log space so that opposite ratios cancel. With ratios 2 and 0.5 and t = 0.5,
          // the logs 1 and -1 average to 0, giving 1, where a plain average would give 1.25.
          s = std::exp2(std::log2(rw) + (std::log2(rh) - std::log2(rw)) * t);
          break;
        }
        case ScreenMatchMode::Expand:
          // A 1600x600 screen against 800x600 has ratios 2 and 1: this takes 1, `Shrink` takes 2.
          s = std::min(rw, rh);
          break;
        case ScreenMatchMode::Shrink:
          s = std::max(rw, rh);
          break;
      }
      break;
    }
  }
  // Catches a zero screen size, whose logarithm is infinite, and a stored `scaleFactor_` of 0 or
  // below.
  return (s > 0.0f && std::isfinite(s)) ? s : 1.0f;
}

float CanvasScaler::currentScaleFactor() const {
  return ComputeScaleFactor(
      Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::CanvasScaler) {
  type.Base<Behaviour>();
  type.Field("uiScaleMode", &CanvasScaler::uiScaleMode_);
  type.Field("scaleFactor", &CanvasScaler::scaleFactor_);
  type.Field("referenceResolution", &CanvasScaler::referenceResolution_);
  type.Field("screenMatchMode", &CanvasScaler::screenMatchMode_);
  type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
  type.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_);
}

namespace {
// Runs during static initialization. The numbers must match the enumerators in the header.
[[maybe_unused]] const bool kScalerEnums = [] {
  using engine::EnumRegistry;
  EnumRegistry::Add("ScaleMode", "ConstantPixelSize", 0);
  EnumRegistry::Add("ScaleMode", "ScaleWithScreenSize", 1);
  EnumRegistry::Add("ScaleMode", "ConstantPhysicalSize", 2);
  EnumRegistry::Add("ScreenMatchMode", "MatchWidthOrHeight", 0);
  EnumRegistry::Add("ScreenMatchMode", "Expand", 1);
  EnumRegistry::Add("ScreenMatchMode", "Shrink", 2);
  return true;
}();
}  // namespace
