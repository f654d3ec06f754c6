// Tween shortcuts for the interface toolkit: rect transforms (anchored position, size), canvas
// groups (alpha), graphics such as images and texts (fade, colour) and images (fill).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

namespace engine {

class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

namespace Tweens {

/// Anchored position to `endValue` (the rect transform is the target).
Tween AnchorPos(RectTransform* target, Vector2 endValue, float duration, bool snapping = false);
/// Anchored x only.
Tween AnchorPosX(RectTransform* target, float endValue, float duration, bool snapping = false);
/// Anchored y only.
Tween AnchorPosY(RectTransform* target, float endValue, float duration, bool snapping = false);
/// Anchored position with the local z.
Tween AnchorPos3D(RectTransform* target, Vector3 endValue, float duration, bool snapping = false);
/// Size delta to `endValue`.
Tween SizeDelta(RectTransform* target, Vector2 endValue, float duration, bool snapping = false);
/// A canvas group's alpha to `endValue` (the group keeps it in [0, 1]).
Tween Fade(CanvasGroup* target, float endValue, float duration);
/// A graphic's colour alpha (images, texts, rich texts).
Tween Fade(Graphic* target, float endValue, float duration);
/// A graphic's whole colour.
Tween ColorTo(Graphic* target, Color endValue, float duration);
/// An image's fill amount (the image keeps it in [0, 1]).
Tween FillAmount(Image* target, float endValue, float duration);

}  // namespace Tweens
}  // namespace engine
