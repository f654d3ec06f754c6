// Graphics: colours, tints, and the checks that decide whether one takes the pointer.
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Keeps the set colour and the control tint apart until drawColor multiplies them, and decides
// from the parent chain whether the pointer can hit. Enabling and disabling add and remove the
// graphic in the UISystem list.
void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha) {
  // Without useAlpha the current tint alpha survives, so a colour change does not undo an earlier
  // CrossFadeAlpha.
  tint_ = Color(target.r, target.g, target.b, useAlpha ? target.a : tint_.a);
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { tint_.a = alpha; }

Color Graphic::drawColor() const {
  Color c = color_ * tint_;
  // Alphas multiply: colour 0.8, tint 0.5 and group alpha 0.5 draw at 0.2.
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

RectTransform* Graphic::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Graphic::TakesPointer() const {
  if (!raycastTarget_ || !isActiveAndEnabled() || !rectTransform()) return false;
  bool inCanvas = false;
  for (Transform* t = transform(); t; t = t->parent()) {
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
      // One disabled canvas anywhere up the chain blocks the pointer, even when the nearest canvas
      // is enabled.
      if (!c->enabled()) return false;
      inCanvas = true;
    }
  }
  return inCanvas && CanvasGroup::AllowsRaycasts(gameObject());
}

void Graphic::Reset() { RectTransform::Ensure(gameObject()); }

void Graphic::OnEnable() { UISystem::Get().graphics.Add(Ref<Graphic>(this)); }

void Graphic::OnDisable() {
  // Find may return null, in which case there is no list to leave.
  if (auto* ui = UISystem::Find()) ui->graphics.Remove(Ref<Graphic>(this));
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Graphic) {
  type.Base<Behaviour>();
  type.Field("color", &Graphic::color_);
  type.Field("raycastTarget", &Graphic::raycastTarget_);
  type.Method("set_color", &Graphic::set_color);
  type.Method("set_raycastTarget", &Graphic::set_raycastTarget);
  type.Reset(&Graphic::Reset);
}
