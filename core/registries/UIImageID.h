// The interface image ID tag (sets an image's sprite) and its scene registry.
#pragma once

#include <string>
#include <unordered_map>

#include "core/registries/IDRegistry.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class UIImageID;

/// Maps IDs to enabled `UIImageID` tags; a duplicate ID is refused with an error.
class UIImageIDMainController : public IDRegistry<UIImageIDMainController, UIImageID> {
 public:
  /// The tag registered under the ID (empty when none, silent).
  engine::Ref<UIImageID> GetTextID(const std::string& uiImageID) const;
  /// Sets the registered tag's sprite; an unknown ID logs an error.
  void Setup(const std::string& uiImageID, engine::Sprite* sprite);

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<UIImageID>> _uiImageIDdict;

 private:
  friend IDRegistry;
  static constexpr auto kEntries = &UIImageIDMainController::_uiImageIDdict;
  static constexpr const char* kName = "UIImageIDMainController";
  static constexpr const char* kTagName = "UIImageID";
};

/// Tags an interface image with an ID.
class UIImageID : public RegisteredIDTag<UIImageID, UIImageIDMainController> {
 public:
  /// The image (taken from the own object when first placed).
  engine::Ref<engine::Image> _image;

  /// Fills `_image` from the own object.
  void Reset();
  /// Sets the image's sprite.
  void Setup(engine::Sprite* sprite);
};
