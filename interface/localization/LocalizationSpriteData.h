// One localized sprite: a sprite key and the sprite of each language that has its own.
#pragma once

#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"

/// The sprite one language shows for the asset's key.
struct LanguageSpriteData {
  /// The language's `LanguageID`.
  std::string LanguageID;
  /// Its sprite.
  engine::Ref<engine::Sprite> Sprite;
};

/// A data asset per sprite key; the data manager finds it by `Key`.
class LocalizationSpriteData : public engine::Asset {
 public:
  /// The key interface components ask for.
  std::string Key;
  /// The languages' sprites, the first entry being the fallback.
  std::vector<LanguageSpriteData> LanguageSpriteDataList;

  /// The sprite of the first entry for `languageID`; without one, logs "No sprite found for language
  /// "<id>" in asset <name>" (attached to the asset) and answers the first entry's sprite, or null
  /// when the list is empty.
  engine::Sprite* GetSprite(const std::string& languageID) const;
};
