// Input fields: validation, the character limit, focus, typing and the end of an edit.
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// Holds the text of a one-line entry, which changes by two routes. Text set from code passes
// through Filter as a whole, while typed characters come one at a time from OnUpdateSelected
// through Append. Both store text_ first, then refresh the label, then raise onValueChanged
// (unless told not to), so listeners read the new text. focused_ gates typing: gaining the
// selection sets it and saves textAtFocus_ for Escape, and DeactivateInputField clears it and
// raises onEndEdit.
bool InputField::IsValidCharacter(CharacterValidation validation, const std::string& text, char32_t c) {
  if (c == U'\n' || c == U'\r' || c == U'\t' || c < 32 || c == 127) return false;
  bool digit = c >= U'0' && c <= U'9';
  switch (validation) {
    case CharacterValidation::None:
      return true;
    case CharacterValidation::Integer:
      return digit || (c == U'-' && text.empty());
    case CharacterValidation::Decimal:
      return digit || (c == U'-' && text.empty()) || (c == U'.' && text.find('.') == std::string::npos);
    case CharacterValidation::Alphanumeric:
      return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  }
  return false;
}

// Judges each character against those already kept, not against the raw input: under Decimal
// "1.2.3" becomes "1.23", and under Integer "a-5" becomes "-5", because nothing is kept yet when
// the minus arrives.
std::string InputField::Filter(const std::string& value) const {
  std::u32string kept;
  std::string sofar;
  for (char32_t c : Utf8::Decode(value)) {
    if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) break;
    if (characterValidation_ != CharacterValidation::None &&
        !IsValidCharacter(characterValidation_, sofar, c))
      continue;
    if (characterValidation_ == CharacterValidation::None && (c == U'\n' || c == U'\r')) continue;
    kept.push_back(c);
    sofar = Utf8::Encode(kept);
  }
  return Utf8::Encode(kept);
}

// Filter builds a new string, so value may be text_ itself, as the validation and limit setters
// pass it. An unchanged result skips both the label and the event.
void InputField::SetText(const std::string& value, bool notify) {
  std::string filtered = Filter(value);
  if (filtered == text_) return;
  text_ = filtered;
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

Text* InputField::textComponent() const { return textComponent_.get(); }
void InputField::set_textComponent(Text* value) {
  textComponent_ = value;
  UpdateLabel();
}
Graphic* InputField::placeholder() const { return placeholder_.get(); }
void InputField::set_placeholder(Graphic* value) {
  placeholder_ = value;
  UpdateLabel();
}

void InputField::set_characterValidation(CharacterValidation value) {
  characterValidation_ = value;
  set_text(text_);
}

void InputField::set_characterLimit(int value) {
  characterLimit_ = value < 0 ? 0 : value;
  set_text(text_);
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent_.get()) label->set_text(text_);
  if (Graphic* ph = placeholder_.get()) ph->set_enabled(text_.empty());
}

void InputField::Append(char32_t c) {
  if (characterLimit_ > 0 && Utf8::Length(text_) >= characterLimit_) return;
  if (!IsValidCharacter(characterValidation_, text_, c)) return;
  text_ += Utf8::Encode(std::u32string(1, c));
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  std::u32string chars = Utf8::Decode(text_);
  chars.pop_back();
  text_ = Utf8::Encode(chars);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // Selecting the object focuses it through OnSelect. The lines after this block serve a scene
  // with no current event system, or an object still selected after Return ended its edit.
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject()) {
    es->SetSelectedGameObject(gameObject());  // OnSelect focuses
    if (focused_) return;
  }
  if (focused_) return;
  focused_ = true;
  textAtFocus_ = text_;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls this again returns early and onEndEdit is
  // raised once.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  if (!focused_ && isActiveAndEnabled() && IsInteractable()) {
    focused_ = true;
    textAtFocus_ = text_;
  }
}

void InputField::OnDeselect(BaseEventData& eventData) {
  Selectable::OnDeselect(eventData);
  DeactivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
  if (!focused_) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // Restored before the edit ends, so onEndEdit carries the old text; onValueChanged is raised
    // only if the text differs.
    SetText(textAtFocus_, true);
    DeactivateInputField();
    return;
  }
  if (!readOnly_) {
    for (char32_t c : Utf8::Decode(Input::inputString())) {
      Append(c);
      if (!focused_) return;  // a listener ended the edit
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  }
  // Checked after the typing, so characters from the same frame are in the final text. Read-only
  // fields end their edit here too.
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // The registry binds text_ directly, so a value stored that way has not passed through SetText
  // or reached the label.
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::InputField) {
  type.Base<Selectable>();
  type.Field("textComponent", &InputField::textComponent_);
  type.Field("placeholder", &InputField::placeholder_);
  type.Field("text", &InputField::text_);
  type.Field("characterValidation", &InputField::characterValidation_);
  type.Field("characterLimit", &InputField::characterLimit_);
  type.Field("readOnly", &InputField::readOnly_);
  type.Field("onValueChanged", &InputField::onValueChanged);
  type.Field("onEndEdit", &InputField::onEndEdit);
  type.Method("set_text", &InputField::set_text);
  type.Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify);
  type.Method("ActivateInputField", &InputField::ActivateInputField);
  type.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
// Each name's index is its stored number, so the order must match the enum, and a new value needs
// both a name and a larger loop bound.
[[maybe_unused]] const bool kValidationEnums = [] {
  const char* names[] = {"None", "Integer", "Decimal", "Alphanumeric"};
  for (int i = 0; i < 4; ++i) engine::EnumRegistry::Add("CharacterValidation", names[i], i);
  return true;
}();
}  // namespace
