// The toggle, colour and slider views of developer-options properties.
#include "interface/devtools/DeveloperOptionsPropertyViews.h"

#include "core/utilities/InputUtilityZyr.h"
#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/devtools/ColorInputField.h"

namespace {
// Shows one property record in a set of controls and writes a tester's changes back to it. `Setup`
// fills the shared texts and hands over to `CustomSetup`, which checks the record's type, fills
// the control and only then adds the listener. From there a control change takes one path: store
// through `SetValue`, refresh the value text where there is one, raise `OnCurrentValueChanged`.
// `ResetValue` goes through the control too, so a reset that changes it is announced like a
// tester's change. The views keep plain pointers to their records, which must therefore outlive
// them.
constexpr const char* kNamespace = "Quillfen.DeveloperOptions";

// The record as the view's own property type, or an error naming both types.
template <class P>
P* As(DeveloperOptionsDataSerializableBase* data, engine::Object* view) {
  // The cast gives null for a record of another type, which is logged here; null data gives null
  // without a log. Callers store the result and stop when it is null.
  auto* typed = dynamic_cast<P*>(data);
  if (!typed && data) {
    const engine::TypeInfo* got = engine::TypeRegistry::OfRecord(data);
    const engine::TypeInfo* want = engine::TypeRegistry::Of<P>();
    engine::Log::Error("Developer options - a view for " + (want ? want->FullName() : std::string("?")) +
                           " cannot show \"" + data->ID + "\" of type " +
                           (got ? got->FullName() : std::string("?")),
                       view);
  }
  return typed;
}

// V names the concrete view because `ResetValue` is not part of the base class. The callback holds
// a `Ref` and tests it at each press, so a press after the view is gone does nothing.
template <class V>
void WireReset(V* view, engine::Button* button) {
  if (!button) return;
  engine::Ref<V> self(view);
  UIUtilityZyr::OnButtonDown(button, [self] {
    if (self) self->ResetValue();
  });
}
}  // namespace

// Null data leaves the view as it stands. `CustomSetup` runs last and may stop early, so a record
// of the wrong type still shows its title and help line.
void DeveloperOptionsPropertyViewBase::Setup(DeveloperOptionsDataSerializableBase* data) {
  if (!data) return;
  if (TitleText) TitleText->set_text(data->TitleText);
  if (DescriptionRoot) DescriptionRoot->SetActive(!data->DescriptionText.empty());
  if (DescriptionText) DescriptionText->set_text(data->DescriptionText);
  CustomSetup(data);
}

// ---- bool -------------------------------------------------------------------------------------

void DeveloperOptionsPropertyViewBool::CustomSetup(DeveloperOptionsDataSerializableBase* data) {
  data_ = As<DevOpsBool>(data, this);
  if (!data_ || !Toggle) return;
  // Filling the toggle silently keeps the stored value from being reported as a change.
  Toggle->SetIsOnWithoutNotify(data_->CurrentValue);
  engine::Ref<DeveloperOptionsPropertyViewBool> self(this);
  Toggle->onValueChanged.AddListener([self](bool on) {
    if (!self || !self->data_) return;
    self->data_->SetValue(on);
    self->OnCurrentValueChanged.Invoke();
  });
  WireReset(this, ResetButton ? ResetButton.get() : nullptr);
}

// The default is stored first and then shown. With current true and default false, the record
// becomes false, the toggle flips, and its listener stores false again and raises
// `OnCurrentValueChanged`.
void DeveloperOptionsPropertyViewBool::ResetValue() {
  if (!data_) return;
  data_->ResetToDefault();
  if (Toggle) Toggle->set_isOn(data_->CurrentValue);
}

// ---- colour -----------------------------------------------------------------------------------

void DeveloperOptionsPropertyViewColor::CustomSetup(DeveloperOptionsDataSerializableBase* data) {
  data_ = As<DevOpsColor>(data, this);
  if (!data_ || !ColorInputField) return;
  ColorInputField->SetCurrentColorExternal(data_->CurrentValue);
  engine::Ref<DeveloperOptionsPropertyViewColor> self(this);
  ColorInputField->OnColorChanged.AddListener(
      [self](const engine::Color& c) {
        if (!self || !self->data_) return;
        self->data_->SetValue(c);
        self->OnCurrentValueChanged.Invoke();
      },
      ListenerKey::Owned(this));
  WireReset(this, ResetButton ? ResetButton.get() : nullptr);
}

// Unlike the toggle's reset, this does not touch the record: the field's listener stores the
// default, so without a field nothing is reset.
void DeveloperOptionsPropertyViewColor::ResetValue() {
  if (data_ && ColorInputField) ColorInputField->SetCurrentColorExternal(data_->DefaultValue);
}

// ---- float slider -----------------------------------------------------------------------------

std::string DeveloperOptionsPropertyViewLimitedFloat::Write(float value) const {
  // A count of 2 gives "F2", so 1.5 reads 1.50; a negative count is taken as 0 and gives "F0".
  return engine::FormatNumber(value, "F" + std::to_string(DecimalCount < 0 ? 0 : DecimalCount));
}

void DeveloperOptionsPropertyViewLimitedFloat::CustomSetup(DeveloperOptionsDataSerializableBase* data) {
  data_ = As<DevOpsLimitedFloat>(data, this);
  if (!data_) return;
  if (MinValueText) MinValueText->set_text(Write(data_->MinimumValue));
  if (MaxValueText) MaxValueText->set_text(Write(data_->MaximumValue));
  if (Slider) {
    // The number mode and the limits come before the value, so the value is placed on this
    // property's range and not on the template's.
    Slider->set_wholeNumbers(false);
    Slider->set_minValue(data_->MinimumValue);
    Slider->set_maxValue(data_->MaximumValue);
    Slider->SetValueWithoutNotify(data_->CurrentValue);
  }
  if (CurrentValueText) CurrentValueText->set_text(Write(data_->CurrentValue));
  // Without a slider the texts are still shown, but no listener is added and the reset button is
  // not wired.
  if (!Slider) return;
  engine::Ref<DeveloperOptionsPropertyViewLimitedFloat> self(this);
  Slider->onValueChanged.AddListener([self](float v) {
    if (!self || !self->data_) return;
    self->data_->SetValue(v);
    // The text reads the record back after `SetValue`, so it shows the limited value: with a
    // maximum of 1, an incoming 1.2 is written as 1.00 at two decimals.
    if (self->CurrentValueText) self->CurrentValueText->set_text(self->Write(self->data_->CurrentValue));
    self->OnCurrentValueChanged.Invoke();
  });
  WireReset(this, ResetButton ? ResetButton.get() : nullptr);
}

// The slider's listener does the storing, so a default of 5 with limits 0 to 2 ends as 2.
void DeveloperOptionsPropertyViewLimitedFloat::ResetValue() {
  if (data_ && Slider) Slider->set_value(data_->DefaultValue);
}

// ---- int slider -------------------------------------------------------------------------------

void DeveloperOptionsPropertyViewLimitedInt::CustomSetup(DeveloperOptionsDataSerializableBase* data) {
  data_ = As<DevOpsLimitedInt>(data, this);
  if (!data_) return;
  if (MinValueText) MinValueText->set_text(std::to_string(data_->MinimumValue));
  if (MaxValueText) MaxValueText->set_text(std::to_string(data_->MaximumValue));
  if (Slider) {
    Slider->set_wholeNumbers(true);
    Slider->set_minValue(static_cast<float>(data_->MinimumValue));
    Slider->set_maxValue(static_cast<float>(data_->MaximumValue));
    Slider->SetValueWithoutNotify(static_cast<float>(data_->CurrentValue));
  }
  if (CurrentValueText) CurrentValueText->set_text(std::to_string(data_->CurrentValue));
  if (!Slider) return;
  engine::Ref<DeveloperOptionsPropertyViewLimitedInt> self(this);
  Slider->onValueChanged.AddListener([self](float v) {
    if (!self || !self->data_) return;
    // Rounding instead of cutting turns a slider position such as 6.9999 into 7, not 6.
    self->data_->SetValue(engine::Mathf::RoundToInt(v));
    if (self->CurrentValueText) self->CurrentValueText->set_text(std::to_string(self->data_->CurrentValue));
    self->OnCurrentValueChanged.Invoke();
  });
  WireReset(this, ResetButton ? ResetButton.get() : nullptr);
}

void DeveloperOptionsPropertyViewLimitedInt::ResetValue() {
  if (data_ && Slider) Slider->set_value(static_cast<float>(data_->DefaultValue));
}

// ---- registrations ----------------------------------------------------------------------------

ENGINE_REGISTER_TYPE(DeveloperOptionsPropertyViewBase) {
  using B = DeveloperOptionsPropertyViewBase;
  type.Namespace(kNamespace);
  type.Base<engine::Behaviour>();
  type.Field("TitleText", &B::TitleText);
  type.Field("DescriptionText", &B::DescriptionText);
  type.Field("DescriptionRoot", &B::DescriptionRoot);
}

// Names just the fields this view adds; the texts come from the registered base, and `data_` is
// left out because `CustomSetup` sets it.
ENGINE_REGISTER_TYPE(DeveloperOptionsPropertyViewBool) {
  using V = DeveloperOptionsPropertyViewBool;
  type.Namespace(kNamespace);
  type.Base<DeveloperOptionsPropertyViewBase>();
  type.Field("ResetButton", &V::ResetButton);
  type.Field("Toggle", &V::Toggle);
  type.Method("ResetValue", &V::ResetValue);
}

ENGINE_REGISTER_TYPE(DeveloperOptionsPropertyViewColor) {
  using V = DeveloperOptionsPropertyViewColor;
  type.Namespace(kNamespace);
  type.Base<DeveloperOptionsPropertyViewBase>();
  type.Field("ResetButton", &V::ResetButton);
  type.Field("ColorInputField", &V::ColorInputField);
  type.Method("ResetValue", &V::ResetValue);
}

ENGINE_REGISTER_TYPE(DeveloperOptionsPropertyViewLimitedFloat) {
  using V = DeveloperOptionsPropertyViewLimitedFloat;
  type.Namespace(kNamespace);
  type.Base<DeveloperOptionsPropertyViewBase>();
  type.Field("ResetButton", &V::ResetButton);
  type.Field("MinValueText", &V::MinValueText);
  type.Field("Slider", &V::Slider);
  type.Field("MaxValueText", &V::MaxValueText);
  type.Field("CurrentValueText", &V::CurrentValueText);
  type.Field("DecimalCount", &V::DecimalCount);
  type.Method("ResetValue", &V::ResetValue);
}

ENGINE_REGISTER_TYPE(DeveloperOptionsPropertyViewLimitedInt) {
  using V = DeveloperOptionsPropertyViewLimitedInt;
  type.Namespace(kNamespace);
  type.Base<DeveloperOptionsPropertyViewBase>();
  type.Field("ResetButton", &V::ResetButton);
  type.Field("MinValueText", &V::MinValueText);
  type.Field("Slider", &V::Slider);
  type.Field("MaxValueText", &V::MaxValueText);
  type.Field("CurrentValueText", &V::CurrentValueText);
  type.Method("ResetValue", &V::ResetValue);
}
