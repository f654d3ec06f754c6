// Reading layout properties from an object's layout elements: the highest priority that
// gives a value wins, the larger value among equals.
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Answers layout queries about one object by polling its active layout elements. Property does the
// choosing for the minimum, preferred and flexible sizes, with a getter picking the value for the
// axis. Nothing is cached, so each query walks the components again, and a null rectangle or an
// object without opinions gives 0.
template <class F>
float Property(const RectTransform* rt, F get, float fallback) {
  if (!rt) return fallback;
  float best = fallback;
  int bestPriority = INT_MIN;
  for (Component* c : rt->gameObject()->components()) {
    auto* e = ComponentCast<ILayoutElement>(c);
    if (!e || !c->isActiveAndEnabled()) continue;
    float v = get(*e);
    // Skips negative values, which mean no opinion, and NaN. Zero is a real value and can override
    // a lower priority.
    if (!(v >= 0.0f)) continue;
    int p = e->layoutPriority();
    // A value of 50 at priority 1 beats 120 at priority 0, whatever the component order; 80 and
    // 120 at equal priority give 120.
    if (p > bestPriority) {
      best = v;
      bestPriority = p;
    } else if (p == bestPriority && v > best) {
      best = v;
    }
  }
  return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
  return Property(
      rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  float preferred = Property(
      rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); },
      0.0f);
  // The two sizes may come from different components, so a minimum of 100 lifts a preferred 60 to
  // 100.
  return std::max(GetMinSize(rt, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
  return Property(
      rt, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); },
      0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
  if (!rt) return true;
  // One active element that opts out is enough; priorities play no part here.
  for (LayoutElement* e : rt->gameObject()->GetComponents<LayoutElement>())
    if (e->isActiveAndEnabled() && e->ignoreLayout()) return true;
  return false;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::LayoutElement) {
  type.Base<Behaviour>();
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout_);
  type.Field("minWidth", &LayoutElement::minWidth_);
  type.Field("minHeight", &LayoutElement::minHeight_);
  type.Field("preferredWidth", &LayoutElement::preferredWidth_);
  type.Field("preferredHeight", &LayoutElement::preferredHeight_);
  type.Field("flexibleWidth", &LayoutElement::flexibleWidth_);
  type.Field("flexibleHeight", &LayoutElement::flexibleHeight_);
  type.Field("layoutPriority", &LayoutElement::layoutPriority_);
}
