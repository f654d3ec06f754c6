// An interface image showing the current language's sprite for a key.
#pragma once

#include <string>

#include "engine/object/Ref.h"
#include "interface/localization/LocalizationAssignBase.h"

namespace engine {
class Image;
}

/// Shows the sprite of `ContentKey` (the default sprite when missing); refreshes at every enabling.
class LocalizationSpriteUIImageAssign : public LocalizationAssignBase {
 public:
  /// The sprite key.
  std::string ContentKey;
  /// The image.
  engine::Ref<engine::Image> Image;

  /// The refresh check, then `Setup` (always, there is no switch).
  void OnEnable() override;
  /// The image takes the current language's sprite for the key.
  void UpdateContent() override;
  /// New key, shown at once for the current language; does not subscribe.
  void SetupKeyAndLocalize(const std::string& newKey);
  /// Fills `Image` from the own object.
  void Reset();
};
