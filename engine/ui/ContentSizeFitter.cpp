// Content size fitters.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// Does nothing when the object's transform is not a `RectTransform`.
void ContentSizeFitter::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  // The width is applied before the height is asked for, so the height query already sees the new
  // width.
  for (int axis = 0; axis < 2; ++axis) {
    FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    if (fit == FitMode::Unconstrained) continue;
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                         : LayoutUtility::GetPreferredSize(rt, axis);
    Rect r = rt->rect();
    // The rectangle is read afresh for each axis, and a size that already matches is not written
    // again.
    if ((axis == 0 ? r.width : r.height) != size)
      rt->SetSizeWithCurrentAnchors(
          axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::ContentSizeFitter) {
  type.Base<Behaviour>();
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit_);
  type.Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

namespace {
[[maybe_unused]] const bool kFitEnums = [] {
  const char* names[] = {"Unconstrained", "MinSize", "PreferredSize"};
  // The index doubles as the stored number, so the names must keep the order of `FitMode`.
  for (int i = 0; i < 3; ++i) engine::EnumRegistry::Add("ContentSizeFitter.FitMode", names[i], i);
  return true;
}();
}  // namespace
