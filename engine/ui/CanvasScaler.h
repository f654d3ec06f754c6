// Scales a screen-space canvas with the screen, so that layouts made for one reference
// resolution fit every phone.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// How the scale factor is chosen (stored numbers).
enum class ScaleMode {
  ConstantPixelSize = 0,     ///< `scaleFactor` as set.
  ScaleWithScreenSize = 1,   ///< From the screen against `referenceResolution`.
  ConstantPhysicalSize = 2,  ///< Canvas units of 1/96 inch on the screen (`Screen::dpi`).
};

/// How width and height are weighed in `ScaleWithScreenSize` (stored numbers).
enum class ScreenMatchMode {
  MatchWidthOrHeight = 0,  ///< A blend of the width and height ratios by `matchWidthOrHeight`.
  Expand = 1,              ///< The smaller ratio: the whole reference area stays visible.
  Shrink = 2,              ///< The larger ratio: the reference area fills the screen.
};

/// The scale factor of the canvas on the same object (screen pixels per canvas unit).
class CanvasScaler : public Behaviour {
 public:
  /// How the factor is chosen.
  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void set_uiScaleMode(ScaleMode value) { uiScaleMode_ = value; }
  /// The factor in `ConstantPixelSize` mode (values ≤ 0 are ignored).
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float value) {
    if (value > 0.0f) scaleFactor_ = value;
  }
  /// The screen size the layout was designed for, pixels.
  Vector2 referenceResolution() const { return referenceResolution_; }
  void set_referenceResolution(Vector2 value) { referenceResolution_ = value; }
  /// How width and height are weighed.
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void set_screenMatchMode(ScreenMatchMode value) { screenMatchMode_ = value; }
  /// 0 matches the width, 1 the height; values between blend them logarithmically.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void set_matchWidthOrHeight(float value) { matchWidthOrHeight_ = value; }
  /// Sprite pixels per canvas unit at native size.
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void set_referencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

  /// The factor for a screen of `screenSize` pixels (always > 0).
  float ComputeScaleFactor(Vector2 screenSize) const;
  /// The factor for the current screen.
  float currentScaleFactor() const;

 private:
  ENGINE_REGISTRY_ACCESS;
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ScaleMode, "ScaleMode")
ENGINE_ENUM_NAME(engine::ScreenMatchMode, "ScreenMatchMode")
