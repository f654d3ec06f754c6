// A colour typed as hexadecimal digits: the field's background tells whether the text is a
// colour, a swatch shows the last valid one, and deselecting rewrites the text as RRGGBB.
#pragma once

#include <string>

#include "core/events/SafeEvent.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

/// Turns the text of `InputField` into `CurrentColor`; select and deselect reach it from the
/// event system when it sits on the field's object.
class ColorInputField : public engine::Behaviour,
                        public engine::ISelectHandler,
                        public engine::IDeselectHandler {
 public:
  /// The image behind the text: `OkColor` while the text is a colour, `NotOkColor` otherwise.
  engine::Ref<engine::Image> InputFieldBGImage;
  /// Background of a valid text.
  engine::Color OkColor{0, 1, 0, 1};
  /// Background of a text that is no colour.
  engine::Color NotOkColor{1, 0, 0, 1};
  /// The single-line text input (letters and digits only).
  engine::Ref<engine::InputField> InputField;
  /// The last valid colour.
  engine::Color CurrentColor = engine::Color::white();
  /// Shows `CurrentColor`.
  engine::Ref<engine::Image> ImageToColor;
  /// Raised with each valid colour the text gives; listeners run inside the text change.
  SafeEvent<engine::Color> OnColorChanged;

  /// Follows the field's text, restricts it to letters and digits and writes `CurrentColor` into it.
  void Awake() override;
  /// Writes `c` as six upper-case hexadecimal digits RRGGBB (channels clamped to [0, 1], alpha
  /// dropped); a different text runs the text reaction.
  void SetCurrentColorExternal(engine::Color c);
  /// Stores `c`, shows it, marks the text valid and raises `OnColorChanged`.
  void SetCurrentColor(engine::Color c);
  /// The same as `SetCurrentColor`.
  void SetCurrentColorInternal(engine::Color c) { SetCurrentColor(c); }
  /// "#" + `text` parsed as an HTML colour (3, 4, 6 or 8 digits) or the background turns `NotOkColor`.
  void OnTextChanged(const std::string& text);

  void OnSelect(engine::BaseEventData& eventData) override;
  /// Rewrites the field from `CurrentColor` unless the bare text is itself a colour name.
  void OnDeselect(engine::BaseEventData& eventData) override;
};
