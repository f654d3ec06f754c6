// The plain-text label provider.
#include "interface/views/TextDisplayProviderOstrelUI.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Passes whole label texts to a plain text component, which Reset looks up at placement and
// SetText checks before each write.
void TextDisplayProviderOstrelUI::SetText(const std::string& text) {
  if (!TextComponent) {
    engine::Log::Error("TextDisplayProviderOstrelUI - TextComponent is not set on " + name(), this);
    return;
  }
  TextComponent->set_text(text);
}

void TextDisplayProviderOstrelUI::Reset() {
  // The result replaces whatever was referenced before, even when no label is found and the
  // reference becomes unset.
  TextComponent = engine::Ref<engine::Text>(FirstOnActiveObjects<engine::Text>(gameObject()));
}

ENGINE_REGISTER_TYPE(TextDisplayProviderOstrelUI) {
  type.Base<TextDisplayProvider>();
  type.Field("TextComponent", &TextDisplayProviderOstrelUI::TextComponent);
  type.Reset(&TextDisplayProviderOstrelUI::Reset);
}
