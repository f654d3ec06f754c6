// Row and column layout groups, and what every layout group shares.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Arranges the children of a rectangle in a row or a column, and reports the size that arrangement
// needs. SetLayout collects the participating children, measures them along the main axis, shares
// out spare room as slots, then aligns and places each child in turn. Total answers size queries
// with the same child measurements, so a group nested in another is measured through its own
// children. Positions run right and down from the upper-left corner until SetChildAlongAxes
// converts them.
RectTransform* LayoutGroup::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto* rt = ComponentCast<RectTransform>(t->GetChild(i));
    // A child left out here gets neither a slot nor spacing; the others keep their sibling order.
    if (rt && rt->gameObject()->activeInHierarchy() && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOffset(int axis, float available, float required) const {
  int a = static_cast<int>(childAlignment_);
  // Reads the anchor number as a 3 by 3 grid, column from the remainder and row from the quotient.
  // Value 5 is column 2, row 1: with 200 available and 120 required, the x offset is 80 * 0.5 * 2
  // = 80, while y gets half its spare room.
  int step = axis == 0 ? a % 3 : a / 3;
  return (available - required) * 0.5f * static_cast<float>(step);
}

void LayoutGroup::SetChildAlongAxes(RectTransform* child, float x, float y, Vector2 size) const {
  Vector2 corner(0.0f, 1.0f);
  if (child->anchorMin().x != 0.0f || child->anchorMin().y != 1.0f) child->set_anchorMin(corner);
  if (child->anchorMax().x != 0.0f || child->anchorMax().y != 1.0f) child->set_anchorMax(corner);
  Vector2 sd = child->sizeDelta();
  // Both anchors now share one point, so sizeDelta is the full size and no longer depends on the
  // parent's.
  if (sd.x != size.x || sd.y != size.y) child->set_sizeDelta(size);
  Vector2 pivot = child->pivot();
  // The anchored position locates the pivot, with y pointing up. A 100 by 40 child at (10, 20)
  // with a centred pivot gets (60, -40).
  Vector2 pos(x + size.x * pivot.x, -(y + size.y * (1.0f - pivot.y)));
  Vector2 ap = child->anchoredPosition();
  if (ap.x != pos.x || ap.y != pos.y) child->set_anchoredPosition(pos);
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* child, int axis, bool preferred) const {
  bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  // An uncontrolled child counts with its current size, for the minimum and the preferred total
  // alike.
  if (!control) return axis == 0 ? child->rect().width : child->rect().height;
  return preferred ? LayoutUtility::GetPreferredSize(child, axis) : LayoutUtility::GetMinSize(child, axis);
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
  auto kids = rectChildren();
  int main = vertical_ ? 1 : 0;
  float total = 0.0f;
  for (RectTransform* k : kids) {
    float s = ChildSize(k, axis, preferred);
    total = axis == main ? total + s : std::max(total, s);
  }
  // Widths 50 and 70 in a row with spacing 10 and horizontal padding 10 total 140; across the row,
  // the largest child counts instead of the sum.
  if (axis == main && kids.size() > 1) total += spacing_ * static_cast<float>(kids.size() - 1);
  return total + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  auto kids = rectChildren();
  if (kids.empty()) return;
  Rect r = rt->rect();
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  auto avail = [&](int axis) {
    return axis == 0 ? r.width - static_cast<float>(padding_.horizontal())
                     : r.height - static_cast<float>(padding_.vertical());
  };
  auto start = [&](int axis) { return static_cast<float>(axis == 0 ? padding_.left : padding_.top); };
  const bool controlMain = main == 0 ? childControlWidth_ : childControlHeight_;
  const bool controlCross = cross == 0 ? childControlWidth_ : childControlHeight_;
  const bool expandMain = main == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  const bool expandCross = cross == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  const std::size_t n = kids.size();

  std::vector<float> sizes(n), slots(n), flex(n);
  // n is at least 1 after the empty check, so the unsigned n - 1 cannot wrap.
  float used = spacing_ * static_cast<float>(n - 1), flexTotal = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    sizes[i] = ChildSize(kids[i], main, true);
    used += sizes[i];
    float f = controlMain ? LayoutUtility::GetFlexibleSize(kids[i], main) : 0.0f;
    // Forced expansion gives each child a weight of at least 1; a larger flexible size still takes
    // a larger share.
    flex[i] = std::max(f, expandMain ? 1.0f : 0.0f);
    flexTotal += flex[i];
  }
  float extra = avail(main) - used;
  // With 300 available, sizes 50 and 70, spacing 10 and equal weights, the extra 170 makes slots
  // of 135 and 155. A shortage does not shrink the slots.
  for (std::size_t i = 0; i < n; ++i)
    slots[i] = sizes[i] + (extra > 0.0f && flexTotal > 0.0f ? extra * flex[i] / flexTotal : 0.0f);
  float content = spacing_ * static_cast<float>(n - 1);
  for (float s : slots) content += s;

  float pos = start(main) + AlignmentOffset(main, avail(main), content);
  for (std::size_t i = 0; i < n; ++i) {
    RectTransform* k = kids[i];
    float mainSize = controlMain ? slots[i] : sizes[i];
    float crossSize = 0.0f;
    if (controlCross) {
      float pref = LayoutUtility::GetPreferredSize(k, cross);
      // Without expansion the preferred size is capped by the room but not below the minimum:
      // preferred 80, room 60 and minimum 70 give 70.
      crossSize = expandCross ? avail(cross)
                              : std::max(LayoutUtility::GetMinSize(k, cross), std::min(pref, avail(cross)));
    } else {
      crossSize = cross == 0 ? k->rect().width : k->rect().height;
    }
    float crossPos = start(cross) + AlignmentOffset(cross, avail(cross), crossSize);
    // An uncontrolled child keeps its size and is aligned inside its slot: 50 in a slot of 135,
    // centred, moves by 42.5.
    float mainPos = pos + (controlMain ? 0.0f : AlignmentOffset(main, slots[i], mainSize));
    Vector2 size = main == 0 ? Vector2(mainSize, crossSize) : Vector2(crossSize, mainSize);
    if (main == 0)
      SetChildAlongAxes(k, mainPos, crossPos, size);
    else
      SetChildAlongAxes(k, crossPos, mainPos, size);
    pos += slots[i] + spacing_;
  }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::RectOffset) {
  type.Field("left", &engine::RectOffset::left);
  type.Field("right", &engine::RectOffset::right);
  type.Field("top", &engine::RectOffset::top);
  type.Field("bottom", &engine::RectOffset::bottom);
}
ENGINE_REGISTER_TYPE(engine::LayoutGroup) {
  type.Base<Behaviour>();
  type.Field("padding", &LayoutGroup::padding_);
  type.Field("childAlignment", &LayoutGroup::childAlignment_);
}
// vertical_ is not registered because the constructors of the two concrete groups fix it.
ENGINE_REGISTER_TYPE(engine::HorizontalOrVerticalLayoutGroup) {
  using G = HorizontalOrVerticalLayoutGroup;
  type.Base<LayoutGroup>();
  type.Field("spacing", &G::spacing_);
  type.Field("childForceExpandWidth", &G::childForceExpandWidth_);
  type.Field("childForceExpandHeight", &G::childForceExpandHeight_);
  type.Field("childControlWidth", &G::childControlWidth_);
  type.Field("childControlHeight", &G::childControlHeight_);
}
ENGINE_REGISTER_TYPE(engine::HorizontalLayoutGroup) { type.Base<engine::HorizontalOrVerticalLayoutGroup>(); }
ENGINE_REGISTER_TYPE(engine::VerticalLayoutGroup) { type.Base<engine::HorizontalOrVerticalLayoutGroup>(); }
