// The input field drawn by the rich-text renderer.
#include "engine/ui/RichTextInputField.h"

#include "engine/ui/RichText.h"

namespace engine {

// Mirrors the input field's text into a rich label, on assignment and at each label update.
RichText* RichTextInputField::richTextComponent() const { return richTextComponent_.get(); }

void RichTextInputField::set_richTextComponent(RichText* value) {
  richTextComponent_ = value;
  UpdateLabel();
}

void RichTextInputField::UpdateLabel() {
  InputField::UpdateLabel();
  // Runs after the base update; the comparison leaves a label that already shows the text alone.
  if (RichText* label = richTextComponent_.get(); label && label->text() != text()) label->set_text(text());
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::RichTextInputField) {
  type.Base<InputField>();
  type.Field("richTextComponent", &RichTextInputField::richTextComponent_);
}
