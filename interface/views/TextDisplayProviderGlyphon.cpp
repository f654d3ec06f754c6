// The rich-text label provider.
#include "interface/views/TextDisplayProviderGlyphon.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Passes whole label texts to a rich-text component. Reset finds that component at placement, and
// SetText checks it on every call.
void TextDisplayProviderGlyphon::SetText(const std::string& text) {
  if (!TextComponent) {
    engine::Log::Error("TextDisplayProviderGlyphon - TextComponent is not set on " + name(), this);
    return;
  }
  TextComponent->set_text(text);
}

void TextDisplayProviderGlyphon::Reset() {
  // When the search finds nothing the reference ends up unset, and the next SetText logs the
  // error.
  TextComponent = engine::Ref<engine::RichText>(FirstOnActiveObjects<engine::RichText>(gameObject()));
}

ENGINE_REGISTER_TYPE(TextDisplayProviderGlyphon) {
  type.Base<TextDisplayProvider>();
  type.Field("TextComponent", &TextDisplayProviderGlyphon::TextComponent);
  type.Reset(&TextDisplayProviderGlyphon::Reset);
}
