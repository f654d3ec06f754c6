// A one-line text entry: selected by a click, it takes typed text (filtered by its
// validation) until Return, Escape or losing the selection ends the edit.
#pragma once

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;
class Graphic;

/// Which characters an input field accepts (stored numbers).
enum class CharacterValidation {
  None = 0,          ///< Anything.
  Integer = 1,       ///< Digits, with one leading '-'.
  Decimal = 2,       ///< Digits, one leading '-' and one '.'.
  Alphanumeric = 3,  ///< ASCII letters and digits.
};

/// A text entry. While focused it reads `Input::inputString()` each frame (through the event
/// system's update of the selected object); Backspace deletes the last character, Return (or the
/// keypad's Enter) ends the edit, Escape ends it after restoring the text it had when focused.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  /// The text. Setting it filters it through the validation and the character limit; a different
  /// result updates the label, then raises `onValueChanged`.
  const std::string& text() const { return text_; }
  void set_text(const std::string& value) { SetText(value, true); }
  /// Sets the text (filtered) and updates the label without raising `onValueChanged`.
  void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }
  /// The label showing the text.
  Text* textComponent() const;
  void set_textComponent(Text* value);
  /// Shown while the text is empty.
  Graphic* placeholder() const;
  void set_placeholder(Graphic* value);
  /// Accepted characters.
  CharacterValidation characterValidation() const { return characterValidation_; }
  void set_characterValidation(CharacterValidation value);
  /// Most characters kept (0: no limit).
  int characterLimit() const { return characterLimit_; }
  void set_characterLimit(int value);
  /// When set, typing changes nothing (the field still focuses).
  bool readOnly() const { return readOnly_; }
  void set_readOnly(bool value) { readOnly_ = value; }
  /// True while the field takes typing.
  bool isFocused() const { return focused_; }

  /// Raised with the text after every change (each typed character, code changes included).
  WiredEvent<std::string> onValueChanged;
  /// Raised with the text once when an edit ends (Return, Escape, deselection or `DeactivateInputField`).
  WiredEvent<std::string> onEndEdit;

  /// Focuses the field (selecting it) so that it takes typing.
  void ActivateInputField();
  /// Ends the edit: the field stops taking typing and raises `onEndEdit`.
  void DeactivateInputField();
  /// True when `c` may be inserted at the end of `text` under `validation`.
  static bool IsValidCharacter(CharacterValidation validation, const std::string& text, char32_t c);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Shows the text in the label and switches the placeholder; runs after every change of the text
  /// and of the label. A field drawing its text elsewhere extends it.
  virtual void UpdateLabel();

 private:
  ENGINE_REGISTRY_ACCESS;
  void SetText(const std::string& value, bool notify);
  std::string Filter(const std::string& value) const;
  void Append(char32_t c);
  void Backspace();

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  CharacterValidation characterValidation_ = CharacterValidation::None;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  bool focused_ = false;
  std::string textAtFocus_;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::CharacterValidation, "CharacterValidation")
