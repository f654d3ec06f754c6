// A label provider over the interface toolkit's plain text.
#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "interface/views/TextDisplayProvider.h"

/// Writes into a plain `Text`.
class TextDisplayProviderOstrelUI : public TextDisplayProvider {
 public:
  /// The label; filled when first placed with the first plain text on the object or its active children.
  engine::Ref<engine::Text> TextComponent;

  /// Assigns `text`; an unset `TextComponent` logs an error naming the object and sets nothing.
  void SetText(const std::string& text) override;
  /// Fills `TextComponent` from the own object and its active children.
  void Reset();
};
