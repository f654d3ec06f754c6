// The text ID tag (sets a rich or plain interface text) and its scene registry.
#pragma once

#include <string>
#include <unordered_map>

#include "core/registries/IDRegistry.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class RichText;
class Text;
}  // namespace engine

class TextID;

/// Maps IDs to enabled `TextID` tags; a duplicate ID is refused with an error.
class TextIDMainController : public IDRegistry<TextIDMainController, TextID> {
 public:
  /// The tag registered under the ID (empty when none, silent).
  engine::Ref<TextID> GetTextID(const std::string& textID) const;
  /// Sets the registered tag's text; an unknown ID logs an error.
  void Setup(const std::string& textID, const std::string& content);

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<TextID>> _textIDToAnimatorID;

 private:
  friend IDRegistry;
  static constexpr auto kEntries = &TextIDMainController::_textIDToAnimatorID;
  static constexpr const char* kName = "TextIDMainController";
  static constexpr const char* kTagName = "TextID";
};

/// Tags a rich or plain interface text with an ID.
class TextID : public RegisteredIDTag<TextID, TextIDMainController> {
 public:
  /// Fills the text references from the own object.
  void Reset();
  /// Sets the rich text's text when set, else the plain text's.
  void Setup(const std::string& content);

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The rich text to set when present (taken from the own object when first placed).
  engine::Ref<engine::RichText> _glyphonText;
  /// The plain text to set otherwise (taken from the own object when first placed).
  engine::Ref<engine::Text> _ostrelText;
};
