// What line and trail renderers share: a colour gradient along the stroke, a width curve
// with a multiplier, corner and cap rounding, alignment and texture mode.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Which way a stroke faces (stored numbers).
enum class LineAlignment { View = 0, TransformZ = 1 };
/// How a texture runs along a stroke (stored numbers).
enum class LineTextureMode { Stretch = 0, Tile = 1, DistributePerSegment = 2, RepeatPerSegment = 3 };

/// Base of renderers drawing a stroke through points.
class StrokeRenderer : public Renderer {
 public:
  StrokeRenderer();

  /// Colour at the start; setting it changes the first colour and alpha keys of the gradient.
  Color startColor() const;
  void set_startColor(Color value);
  /// Colour at the end; setting it changes the last colour and alpha keys.
  Color endColor() const;
  void set_endColor(Color value);
  /// A copy of the colour gradient along the stroke; setting stores a copy (null restores opaque white).
  GradientPtr colorGradient() const;
  void set_colorGradient(const GradientPtr& value);

  /// Width at the start, before the multiplier; setting it changes the first key of the width curve (a
  /// two-key curve stays a straight line between start and end).
  float startWidth() const;
  void set_startWidth(float value);
  /// Width at the end, before the multiplier.
  float endWidth() const;
  void set_endWidth(float value);
  /// A copy of the width along the stroke (over 0..1); setting stores a copy (null restores width 1).
  AnimationCurvePtr widthCurve() const;
  void set_widthCurve(const AnimationCurvePtr& value);
  /// Factor on every width.
  float widthMultiplier() const { return widthMultiplier_; }
  void set_widthMultiplier(float value) { widthMultiplier_ = value; }
  /// Extra vertices rounding each corner and each end (≥ 0).
  int numCornerVertices() const { return numCornerVertices_; }
  void set_numCornerVertices(int value) { numCornerVertices_ = value < 0 ? 0 : value; }
  int numCapVertices() const { return numCapVertices_; }
  void set_numCapVertices(int value) { numCapVertices_ = value < 0 ? 0 : value; }
  /// Which way the stroke faces.
  LineAlignment alignment() const { return alignment_; }
  void set_alignment(LineAlignment value) { alignment_ = value; }
  /// How a texture runs along the stroke.
  LineTextureMode textureMode() const { return textureMode_; }
  void set_textureMode(LineTextureMode value) { textureMode_ = value; }

  /// Largest width along the stroke, multiplier included (world units).
  float maxWidth() const;

 protected:
  /// The box of `worldPoints` grown by half the largest width; false without points.
  bool BoundsOfPoints(const std::vector<Vector3>& worldPoints, Bounds& out) const;

 private:
  ENGINE_REGISTRY_ACCESS;
  void SetEndWidth(bool start, float value);
  GradientPtr gradient_;
  AnimationCurvePtr width_;
  float widthMultiplier_ = 1.0f;
  int numCornerVertices_ = 0;
  int numCapVertices_ = 0;
  LineAlignment alignment_ = LineAlignment::View;
  LineTextureMode textureMode_ = LineTextureMode::Stretch;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::LineAlignment, "LineAlignment")
ENGINE_ENUM_NAME(engine::LineTextureMode, "LineTextureMode")
