// An interface image: a sprite drawn over the rectangle, whole or filled part-way
// (horizontally, vertically or radially) for bars and timers.
#pragma once

#include "engine/math/Rect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class Sprite;

/// How the sprite covers the rectangle (stored numbers).
enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
/// How a filled image grows with `fillAmount` (stored numbers).
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

/// A sprite (or a plain colour without one) over the rect transform.
class Image : public Graphic, public ILayoutElement {
 public:
  /// The drawn sprite; empty draws the colour alone.
  Sprite* sprite() const;
  void set_sprite(Sprite* value);
  /// How the sprite covers the rectangle.
  ImageType type() const { return type_; }
  void set_type(ImageType value) { type_ = value; }
  /// Direction a filled image grows in.
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod value) { fillMethod_ = value; }
  /// Part shown by a filled image, [0, 1] (values outside are clamped).
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float value);
  /// Radial fills turn clockwise when set.
  bool fillClockwise() const { return fillClockwise_; }
  void set_fillClockwise(bool value) { fillClockwise_ = value; }
  /// Edge or corner a fill starts from: 0 left/bottom (1 right/top) for linear fills, 0–3 for radial ones.
  int fillOrigin() const { return fillOrigin_; }
  void set_fillOrigin(int value) { fillOrigin_ = value; }
  /// Keeps the sprite's aspect ratio inside the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool value) { preserveAspect_ = value; }

  /// Sizes the rectangle to the sprite's pixel size (in canvas units); nothing without a sprite.
  void SetNativeSize();
  /// The part of the local rectangle a linear fill covers (the whole rectangle for other types and radial
  /// fills).
  Rect filledRect() const;
  /// The sprite's size in canvas units at native size (zero without a sprite).
  Vector2 nativeSize() const;

  float preferredWidth() const override { return nativeSize().x; }
  float preferredHeight() const override { return nativeSize().y; }

 private:
  ENGINE_REGISTRY_ACCESS;
  Ref<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  bool preserveAspect_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::ImageType, "ImageType")
ENGINE_ENUM_NAME(engine::FillMethod, "FillMethod")
