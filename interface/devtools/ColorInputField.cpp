// The hexadecimal colour field.
#include "interface/devtools/ColorInputField.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps a text field and a colour in step. Typed text goes through `OnTextChanged` to
// `SetCurrentColor`, which stores, shows and announces the colour. In the other direction
// `SetCurrentColorExternal` writes only the text and leaves the rest to the same listener. `Awake`
// therefore adds the listener before it writes the initial colour, so that a changed text already
// gets its reaction.
void ColorInputField::Awake() {
  if (!InputField) {
    engine::Log::Error("ColorInputField - InputField is not set on " + name(), this);
    return;
  }
  // The listener tests this reference on each call, so a text change after the component is gone
  // does nothing.
  engine::Ref<ColorInputField> self(this);
  InputField->onValueChanged.AddListener([self](const std::string& text) {
    if (self) self->OnTextChanged(text);
  });
  InputField->set_characterValidation(engine::CharacterValidation::Alphanumeric);
  SetCurrentColorExternal(CurrentColor);
}

void ColorInputField::SetCurrentColorExternal(engine::Color c) {
  const engine::Color clamped(engine::Mathf::Clamp01(c.r), engine::Mathf::Clamp01(c.g),
                              engine::Mathf::Clamp01(c.b), 1.0f);
  if (!InputField) {
    engine::Log::Error("ColorInputField - InputField is not set on " + name(), this);
    return;
  }
  // `CurrentColor` is not assigned here. It changes when the listener parses the new text, and so
  // takes the value the digits spell.
  InputField->set_text(engine::ColorUtility::ToHtmlStringRGB(clamped));
}

void ColorInputField::SetCurrentColor(engine::Color c) {
  // Everything is stored and shown before the event is raised, so listeners find the new state in
  // place.
  CurrentColor = c;
  if (ImageToColor) ImageToColor->set_color(c);
  if (InputFieldBGImage) InputFieldBGImage->set_color(OkColor);
  OnColorChanged.Invoke(c);
}

void ColorInputField::OnTextChanged(const std::string& text) {
  try {
    engine::Color parsed;
    if (engine::ColorUtility::TryParseHtmlString("#" + text, parsed)) {
      SetCurrentColor(parsed);
    } else if (InputFieldBGImage) {
      InputFieldBGImage->set_color(NotOkColor);
    }
  } catch (const std::exception& e) {
    // The try block also spans `SetCurrentColor`, so an exception that leaves the colour event is
    // logged here as well, after the colour has been stored.
    engine::Log::Error(std::string("Qlf - exception ") + e.what(), this);
  }
}

void ColorInputField::OnSelect(engine::BaseEventData&) {}

void ColorInputField::OnDeselect(engine::BaseEventData&) {
  if (!InputField) return;
  std::string bare = InputField->text();
  if (!bare.empty() && bare[0] == '#') bare.erase(0, 1);
  engine::Color named;
  // Parsed without "#", so hexadecimal digits do not count as a name and are rewritten: "F80" was
  // read as a colour while typing and now becomes "FF8800".
  if (!engine::ColorUtility::TryParseHtmlString(bare, named)) SetCurrentColorExternal(CurrentColor);
}

ENGINE_REGISTER_TYPE(ColorInputField) {
  using F = ColorInputField;
  type.Base<engine::Behaviour>();
  type.Field("InputFieldBGImage", &F::InputFieldBGImage);
  type.Field("OkColor", &F::OkColor);
  type.Field("NotOkColor", &F::NotOkColor);
  type.Field("InputField", &F::InputField);
  type.Field("CurrentColor", &F::CurrentColor);
  type.Field("ImageToColor", &F::ImageToColor);
}
