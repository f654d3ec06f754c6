// An input field for whole numbers within a range: valid entries are applied and reported, an
// invalid one only tints the background, and leaving the field puts the last valid number back.
#pragma once

#include <string>

#include "core/events/SafeEvent.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine

/// Sits on the input field's object, so that the field's selection events reach it too.
class IntInputField : public engine::Behaviour,
                      public engine::ISelectHandler,
                      public engine::IDeselectHandler {
 public:
  /// Tinted by the entry's validity.
  engine::Ref<engine::Image> InputFieldBGImage;
  /// Tint of a valid entry.
  engine::Color OkColor = engine::Color(0, 1, 0, 1);
  /// Tint of an invalid entry.
  engine::Color NotOkColor = engine::Color(1, 0, 0, 1);
  /// Where the player types (integer validation set when this wakes).
  engine::Ref<engine::InputField> InputField;
  /// The last valid number.
  int CurrentNumber = 1;
  /// Shows the last valid number (optional).
  engine::Ref<engine::Text> TextToPreview;
  /// Raised with each valid number (listeners run inside the field's change event).
  SafeEvent<int> OnValueChanged;
  /// Lower bound, inclusive.
  int MinValue = 1;
  /// Upper bound, inclusive.
  int MaxValue = 2147483647;

  /// Writes `c` into the field as decimal text; the field's change event then validates it.
  void SetCurrentNumberExternal(int c);
  /// Applies `c` as valid without touching the field's text.
  void SetCurrentNumberInternal(int c);
  /// Validates the field's new text: a 32-bit integer in [MinValue, MaxValue] is applied,
  /// anything else only tints the background with `NotOkColor`.
  void OnInputFieldValueChanged(const std::string& text);

  /// Follows the field, sets its validation to integers and writes `CurrentNumber` into it.
  void Awake() override;
  /// Stops following the field.
  void OnDestroy() override;
  /// Being selected changes nothing.
  void OnSelect(engine::BaseEventData& eventData) override;
  /// A text that is not a valid number is replaced by `CurrentNumber` (applied again as valid).
  void OnDeselect(engine::BaseEventData& eventData) override;

 private:
  bool IsValid(const std::string& text, int& number) const;
  engine::ListenerId _listener = 0;
};
