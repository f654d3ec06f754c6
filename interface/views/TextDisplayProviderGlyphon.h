// A label provider over the rich-text renderer's interface text.
#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/RichText.h"
#include "interface/views/TextDisplayProvider.h"

/// Writes into a `RichText`; its markup is interpreted by the renderer as usual.
class TextDisplayProviderGlyphon : public TextDisplayProvider {
 public:
  /// The label; filled when first placed with the first rich text on the object or its active children.
  engine::Ref<engine::RichText> TextComponent;

  /// Assigns `text`; an unset `TextComponent` logs an error naming the object and sets nothing.
  void SetText(const std::string& text) override;
  /// Fills `TextComponent` from the own object and its active children.
  void Reset();
};
