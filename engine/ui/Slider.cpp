// Sliders: clamping and rounding, fill and handle anchors, and dragging along the track.
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Holds a number within a range and mirrors it in the anchors of a fill and a handle. New values
// from code or a drag go through Set, which clamps, stores, moves the visuals and then raises the
// event, in that order. A drag first turns the pointer position into a fraction of the track,
// which set_normalizedValue maps onto the range. The axis and reversed helpers let the same code
// serve all four directions. Clamping turns a non-finite value into the minimum and sorts the two
// ends, so a minimum above the maximum still works.
float Slider::ClampValue(float v) const {
  if (!std::isfinite(v)) v = minValue_;
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = Mathf::Round(v);
  return v;
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

float Slider::normalizedValue() const {
  // An empty range has no meaningful fraction, so it counts as 0.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::set_normalizedValue(float v) { set_value(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::set_minValue(float v) {
  minValue_ = v;
  // Set re-clamps the value but returns early when it still fits, although its fraction has
  // changed: 5 is at 0.5 in 0 to 10 but at 0 in 5 to 10. The visuals therefore need their own
  // update.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_maxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::set_direction(SliderDirection v) {
  direction_ = v;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return fillRect_.get(); }
void Slider::set_fillRect(RectTransform* rt) {
  fillRect_ = rt;
  UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return handleRect_.get(); }
void Slider::set_handleRect(RectTransform* rt) {
  handleRect_ = rt;
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  // Keeps a drag from raising the event again while many pointer positions round to the same whole
  // number.
  if (value_ == nv) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
  int a = axis();
  float n = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 amin(0.0f, 0.0f), amax(1.0f, 1.0f);
    // A filled image shows the value by its fill amount and keeps its full rectangle. Other fills
    // are shortened by one anchor: at 0.3 a plain fill spans 0 to 0.3 and a reversed one 0.7 to 1.
    auto* image = fill->GetComponent<Image>();
    if (image && image->type() == ImageType::Filled) {
      image->set_fillAmount(n);
    } else if (reversed()) {
      amin[a] = 1.0f - n;
    } else {
      amax[a] = n;
    }
    fill->set_anchorMin(amin);
    fill->set_anchorMax(amax);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 amin(0.0f, 0.0f), amax(1.0f, 1.0f);
    // Both anchors meet at the value along the slider's axis, while on the other axis the handle
    // spans its parent.
    amin[a] = amax[a] = reversed() ? 1.0f - n : n;
    handle->set_anchorMin(amin);
    handle->set_anchorMax(amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* track = nullptr;
  // The handle's anchors are fractions of its parent, so that parent is the track; the fill's
  // parent is used when the handle gives none.
  if (RectTransform* h = handleRect_.get()) track = dynamic_cast<RectTransform*>(h->parent());
  if (!track)
    if (RectTransform* f = fillRect_.get()) track = dynamic_cast<RectTransform*>(f->parent());
  if (!track) return;
  Rect r = track->rect();
  int a = axis();
  float length = a == 0 ? r.width : r.height;
  if (length <= 0.0f) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position,
                                                                eventData.pressEventCamera(), local))
    return;
  // With r.x at -50, a width of 100 and no offset, a pointer at -20 lies 30 along the track, which
  // gives 0.3, or 0.7 when reversed.
  float along = (local - offset_)[a] - (a == 0 ? r.x : r.y);
  float n = Mathf::Clamp01(along / length);
  set_normalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!isActiveAndEnabled() || !IsInteractable() || eventData.button != InputButton::Left) return;
  // Drops the grab point of the previous press, which would otherwise shift a press on the track.
  offset_ = Vector2();
  RectTransform* handle = handleRect_.get();
  Camera* cam = eventData.pressEventCamera();
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, cam)) {
    // Pressing the handle keeps the grab point under the pointer instead of jumping.
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, cam, local))
      offset_ = local;
  } else {
    UpdateDrag(eventData);
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!isActiveAndEnabled() || !IsInteractable() || eventData.button != InputButton::Left) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a stored value into the range without raising onValueChanged.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Slider) {
  type.Base<Selectable>();
  type.Field("fillRect", &Slider::fillRect_);
  type.Field("handleRect", &Slider::handleRect_);
  type.Field("direction", &Slider::direction_);
  type.Field("minValue", &Slider::minValue_);
  type.Field("maxValue", &Slider::maxValue_);
  type.Field("wholeNumbers", &Slider::wholeNumbers_);
  type.Field("value", &Slider::value_);
  type.Field("onValueChanged", &Slider::onValueChanged);
  type.Method("set_value", &Slider::set_value);
  type.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  type.Method("set_normalizedValue", &Slider::set_normalizedValue);
}

namespace {
// Runs during static initialisation. The array index is registered as the stored number, so the
// names must keep the order of SliderDirection.
[[maybe_unused]] const bool kSliderEnums = [] {
  const char* names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
  for (int i = 0; i < 4; ++i) engine::EnumRegistry::Add("SliderDirection", names[i], i);
  return true;
}();
}  // namespace
