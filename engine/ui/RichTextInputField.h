// A text entry whose text is drawn by the rich-text renderer: the input field's editing,
// validation and events, with a `RichText` as its label.
#pragma once

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/InputField.h"

namespace engine {

class RichText;

/// An `InputField` that also shows its text in a `RichText` (the plain `textComponent` may stay
/// empty). The label gets the text as typed, so markup in it is drawn as markup.
class RichTextInputField : public InputField {
 public:
  /// The rich label showing the text.
  RichText* richTextComponent() const;
  void set_richTextComponent(RichText* value);

 protected:
  void UpdateLabel() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  Ref<RichText> richTextComponent_;
};

}  // namespace engine
