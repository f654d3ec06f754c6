// Rendering tween shortcuts: each reads and writes one property of its target.
#include "engine/tween/RenderTweens.h"

#include <memory>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweeners.h"

namespace engine::Tweens {
namespace {

// Builds tweens over one property of a material, light or sprite renderer. Each public function
// checks its target, then passes a getter and a setter to this shared template, which binds them
// to the owner, stores the owner as the tween's target and registers the tween. Value type T is
// named by the caller, while the owner and lambda types are deduced. A refused target gives an
// empty handle, on which later chained calls do nothing.
template <class T, class Owner, class Get, class Set>
Tween Make(Owner* owner, const T& end, float duration, Get get, Set set) {
  auto t = std::make_shared<detail::ValueTweener<T>>([owner, get] { return get(owner); },
                                                     [owner, set](T v) { set(owner, v); }, end, duration);
  t->target = Ref<Object>(owner);
  return Register(std::move(t));
}

}  // namespace

// The target is not checked here, since the overload that takes a property name does it before
// touching the material.
Tween ColorTo(Material* target, Color endValue, float duration) {
  return ColorTo(target, endValue, "_Color", duration);
}

Tween ColorTo(Material* target, Color endValue, const std::string& property, float duration) {
  if (!CheckTarget(target, "ColorTo")) return {};
  // The name is turned into an id once, and the lambdas capture that id, so no string is looked up
  // or kept while the tween runs.
  int id = Shader::PropertyToID(property);
  return Make<Color>(
      target, endValue, duration, [id](Material* m) { return m->GetColor(id); },
      [id](Material* m, Color c) { m->SetColor(id, c); });
}

Tween Fade(Material* target, float endValue, float duration) {
  return Fade(target, endValue, "_Color", duration);
}

// Tweens a single float, the alpha, although the property is a whole colour. The getter picks out
// the alpha and the setter puts it back into the colour.
Tween Fade(Material* target, float endValue, const std::string& property, float duration) {
  if (!CheckTarget(target, "Fade")) return {};
  int id = Shader::PropertyToID(property);
  return Make<float>(
      target, endValue, duration, [id](Material* m) { return m->GetColor(id).a; },
      [id](Material* m, float a) {
        // The colour is read again at each write so that red, green and blue keep their present
        // values, even if something else changed them meanwhile. With (1, 0, 0, 1) and a new alpha
        // of 0.5, the material gets (1, 0, 0, 0.5).
        Color c = m->GetColor(id);
        c.a = a;
        m->SetColor(id, c);
      });
}

Tween FloatTo(Material* target, float endValue, const std::string& property, float duration) {
  if (!CheckTarget(target, "FloatTo")) return {};
  int id = Shader::PropertyToID(property);
  return Make<float>(
      target, endValue, duration, [id](Material* m) { return m->GetFloat(id); },
      [id](Material* m, float v) { m->SetFloat(id, v); });
}

Tween VectorTo(Material* target, Vector4 endValue, const std::string& property, float duration) {
  if (!CheckTarget(target, "VectorTo")) return {};
  int id = Shader::PropertyToID(property);
  return Make<Vector4>(
      target, endValue, duration, [id](Material* m) { return m->GetVector(id); },
      [id](Material* m, Vector4 v) { m->SetVector(id, v); });
}

// Offset and tiling have their own accessors on the material, so these two need no property name
// or id and their lambdas capture nothing.
Tween Offset(Material* target, Vector2 endValue, float duration) {
  if (!CheckTarget(target, "Offset")) return {};
  return Make<Vector2>(
      target, endValue, duration, [](Material* m) { return m->mainTextureOffset(); },
      [](Material* m, Vector2 v) { m->set_mainTextureOffset(v); });
}

Tween Tiling(Material* target, Vector2 endValue, float duration) {
  if (!CheckTarget(target, "Tiling")) return {};
  return Make<Vector2>(
      target, endValue, duration, [](Material* m) { return m->mainTextureScale(); },
      [](Material* m, Vector2 v) { m->set_mainTextureScale(v); });
}

Tween ColorTo(Light* target, Color endValue, float duration) {
  if (!CheckTarget(target, "ColorTo")) return {};
  return Make<Color>(
      target, endValue, duration, [](Light* l) { return l->color(); },
      [](Light* l, Color c) { l->set_color(c); });
}

Tween Intensity(Light* target, float endValue, float duration) {
  if (!CheckTarget(target, "Intensity")) return {};
  return Make<float>(
      target, endValue, duration, [](Light* l) { return l->intensity(); },
      [](Light* l, float v) { l->set_intensity(v); });
}

Tween ColorTo(SpriteRenderer* target, Color endValue, float duration) {
  if (!CheckTarget(target, "ColorTo")) return {};
  return Make<Color>(
      target, endValue, duration, [](SpriteRenderer* r) { return r->color(); },
      [](SpriteRenderer* r, Color c) { r->set_color(c); });
}

// Works like the material fade: a float tween over the alpha part of the renderer's colour.
Tween Fade(SpriteRenderer* target, float endValue, float duration) {
  if (!CheckTarget(target, "Fade")) return {};
  return Make<float>(
      target, endValue, duration, [](SpriteRenderer* r) { return r->color().a; },
      [](SpriteRenderer* r, float a) {
        // Starts from the current colour, so a fade leaves the other three channels as they are at
        // that moment.
        Color c = r->color();
        c.a = a;
        r->set_color(c);
      });
}

}  // namespace engine::Tweens
