// The text ID tag's text setting and its registry's lookup and set-up by ID.
#include "core/registries/TextID.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

// Routes a string to the text component behind an ID. The controller's Setup finds the tag through
// GetTextID, in the map that tags fill as they are enabled, and the tag's own Setup then picks the
// component to write to.
void TextID::Reset() {
  _glyphonText = engine::Ref<engine::RichText>(GetComponent<engine::RichText>());
  _ostrelText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}
void TextID::Setup(const std::string& content) {
  // The rich text wins when both references are set, and the plain text then keeps its old
  // content; with neither set, the content is dropped without a log.
  if (engine::RichText* rich = _glyphonText.get()) {
    rich->set_text(content);
  } else if (engine::Text* plain = _ostrelText.get()) {
    plain->set_text(content);
  }
}

engine::Ref<TextID> TextIDMainController::GetTextID(const std::string& textID) const { return Find(textID); }
void TextIDMainController::Setup(const std::string& textID, const std::string& content) {
  if (engine::Ref<TextID> tag = GetTextID(textID)) {
    tag->Setup(content);
  } else {
    engine::Log::Error("TextIDMainController - Setup: no TextID \"" + textID + "\"", this);
  }
}

ENGINE_REGISTER_TYPE(TextID) {
  type.Base<IDTagBase>();
  type.Field("_glyphonText", &TextID::_glyphonText);
  type.Field("_ostrelText", &TextID::_ostrelText);
  type.Reset(&TextID::Reset);
}
ENGINE_REGISTER_TYPE(TextIDMainController) { type.Base<engine::Behaviour>(); }
