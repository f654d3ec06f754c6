// Range-checked whole-number entry.
#include "interface/widgets/IntInputField.h"

#include <exception>

#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// Keeps a number in step with a text field. Awake subscribes to the field, each text change passes
// through IsValid, and an accepted number goes to SetCurrentNumberInternal, which stores, previews
// and reports it. Rejected text leaves `CurrentNumber` alone, so OnDeselect can restore it.
// `number` is written only on success.
bool IntInputField::IsValid(const std::string& text, int& number) const {
  // The checked parse: a text beyond the 32-bit range is simply not a number.
  const std::optional<int> parsed = engine::ParseInt(text);
  if (!parsed || *parsed < MinValue || *parsed > MaxValue) return false;
  number = *parsed;
  return true;
}

void IntInputField::Awake() {
  if (!InputField) return;
  // The listener holds a reference it can test, so a change arriving after this component is gone
  // does nothing.
  engine::Ref<IntInputField> self(this);
  _listener = InputField->onValueChanged.AddListener([self](const std::string& text) {
    if (self) self->OnInputFieldValueChanged(text);
  });
  InputField->set_characterValidation(engine::CharacterValidation::Integer);
  // Written after subscribing, so the starting number takes the same validated path as typed text.
  InputField->set_text(std::to_string(CurrentNumber));
}

void IntInputField::OnDestroy() {
  if (InputField && _listener) InputField->onValueChanged.RemoveListener(_listener);
  _listener = 0;
}

void IntInputField::SetCurrentNumberExternal(int c) {
  if (InputField) InputField->set_text(std::to_string(c));
}

// `c` is not checked against the bounds here. The number is stored before the event is raised, so
// listeners that read `CurrentNumber` see the new value.
void IntInputField::SetCurrentNumberInternal(int c) {
  CurrentNumber = c;
  if (TextToPreview) TextToPreview->set_text(std::to_string(c));
  if (InputFieldBGImage) InputFieldBGImage->set_color(OkColor);
  OnValueChanged.Invoke(c);
}

void IntInputField::OnInputFieldValueChanged(const std::string& text) {
  try {
    int number = 0;
    // With a `MinValue` of 10, typing "25" first gives "2", which is rejected and tinted while the
    // old number stays; "25" is then applied.
    if (IsValid(text, number))
      SetCurrentNumberInternal(number);
    else if (InputFieldBGImage)
      InputFieldBGImage->set_color(NotOkColor);
  } catch (const std::exception& e) {
    // A standard exception thrown while applying the entry ends here as a log line instead of
    // passing into the field's change event.
    engine::Log::Error(std::string("Qlf - exception ") + e.what(), this);
  }
}

void IntInputField::OnSelect(engine::BaseEventData&) {}

void IntInputField::OnDeselect(engine::BaseEventData&) {
  if (!InputField) return;
  int number = 0;
  // Valid text was already applied when it changed, so there is nothing left to do.
  if (IsValid(InputField->text(), number)) return;
  InputField->set_text(std::to_string(CurrentNumber));
}

ENGINE_REGISTER_TYPE(IntInputField) {
  using C = IntInputField;
  type.Base<engine::Behaviour>();
  type.Field("InputFieldBGImage", &C::InputFieldBGImage);
  type.Field("OkColor", &C::OkColor);
  type.Field("NotOkColor", &C::NotOkColor);
  type.Field("InputField", &C::InputField);
  type.Field("CurrentNumber", &C::CurrentNumber);
  type.Field("TextToPreview", &C::TextToPreview);
  type.Field("MinValue", &C::MinValue);
  type.Field("MaxValue", &C::MaxValue);
  type.Method("SetCurrentNumberExternal", &C::SetCurrentNumberExternal);
  type.Method("SetCurrentNumberInternal", &C::SetCurrentNumberInternal);
}
