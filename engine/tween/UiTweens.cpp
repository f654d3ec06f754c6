// Interface tween shortcuts: each reads and writes one property of its target.
#include "engine/tween/UiTweens.h"

#include <memory>

#include "engine/tween/Tweeners.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tweens {
namespace {

// Builds tweens that move one interface property toward an end value. Each public function checks
// its target first and returns an empty handle if the check fails; otherwise it passes a getter
// and a setter to the shared template. That binds both to the target, fills in target and
// snapping, and only then registers the tweener, giving up its own pointer to it. The closures
// hold the target as a raw pointer and do not keep it alive.
template <class T, class Owner, class Get, class Set>
Tween Make(Owner* owner, const T& end, float duration, bool snapping, Get get, Set set) {
  auto t = std::make_shared<detail::ValueTweener<T>>([owner, get] { return get(owner); },
                                                     [owner, set](T v) { set(owner, v); }, end, duration);
  t->target = Ref<Object>(owner);
  t->snapping = snapping;
  return Register(std::move(t));
}

}  // namespace

Tween AnchorPos(RectTransform* target, Vector2 endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "AnchorPos")) return {};
  return Make<Vector2>(
      target, endValue, duration, snapping, [](RectTransform* r) { return r->anchoredPosition(); },
      [](RectTransform* r, Vector2 v) { r->set_anchoredPosition(v); });
}

Tween AnchorPosX(RectTransform* target, float endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "AnchorPosX")) return {};
  return Make<float>(
      target, endValue, duration, snapping, [](RectTransform* r) { return r->anchoredPosition().x; },
      [](RectTransform* r, float x) {
        // The position is read again at every write and only x is replaced, so AnchorPosX and
        // AnchorPosY can run together on one target: from (3, 7), x = 5 writes (5, 7). A position
        // saved at the start would undo the other axis.
        Vector2 p = r->anchoredPosition();
        p.x = x;
        r->set_anchoredPosition(p);
      });
}

Tween AnchorPosY(RectTransform* target, float endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "AnchorPosY")) return {};
  return Make<float>(
      target, endValue, duration, snapping, [](RectTransform* r) { return r->anchoredPosition().y; },
      [](RectTransform* r, float y) {
        Vector2 p = r->anchoredPosition();
        p.y = y;
        r->set_anchoredPosition(p);
      });
}

Tween AnchorPos3D(RectTransform* target, Vector3 endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "AnchorPos3D")) return {};
  return Make<Vector3>(
      target, endValue, duration, snapping, [](RectTransform* r) { return r->anchoredPosition3D(); },
      [](RectTransform* r, Vector3 v) { r->set_anchoredPosition3D(v); });
}

Tween SizeDelta(RectTransform* target, Vector2 endValue, float duration, bool snapping) {
  if (!CheckTarget(target, "SizeDelta")) return {};
  return Make<Vector2>(
      target, endValue, duration, snapping, [](RectTransform* r) { return r->sizeDelta(); },
      [](RectTransform* r, Vector2 v) { r->set_sizeDelta(v); });
}

Tween Fade(CanvasGroup* target, float endValue, float duration) {
  if (!CheckTarget(target, "Fade")) return {};
  // Snapping stays off because it rounds to whole numbers, which would leave an alpha between 0
  // and 1 nothing but its two ends.
  return Make<float>(
      target, endValue, duration, false, [](CanvasGroup* g) { return g->alpha(); },
      [](CanvasGroup* g, float a) { g->set_alpha(a); });
}

Tween Fade(Graphic* target, float endValue, float duration) {
  if (!CheckTarget(target, "Fade")) return {};
  return Make<float>(
      target, endValue, duration, false, [](Graphic* g) { return g->color().a; },
      [](Graphic* g, float a) {
        // Rereading the colour keeps red, green and blue as they are now: (1, 0.5, 0, 1) at a =
        // 0.25 becomes (1, 0.5, 0, 0.25).
        Color c = g->color();
        c.a = a;
        g->set_color(c);
      });
}

Tween ColorTo(Graphic* target, Color endValue, float duration) {
  if (!CheckTarget(target, "ColorTo")) return {};
  // All four channels are written, so a Fade running on the same graphic also writes alpha, and
  // the later write of a frame is the one that stays.
  return Make<Color>(
      target, endValue, duration, false, [](Graphic* g) { return g->color(); },
      [](Graphic* g, Color c) { g->set_color(c); });
}

Tween FillAmount(Image* target, float endValue, float duration) {
  if (!CheckTarget(target, "FillAmount")) return {};
  return Make<float>(
      target, endValue, duration, false, [](Image* i) { return i->fillAmount(); },
      [](Image* i, float f) { i->set_fillAmount(f); });
}

}  // namespace engine::Tweens
