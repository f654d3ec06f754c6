// The localized sprite asset.
#include "interface/localization/LocalizationSpriteData.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Finds the sprite by a linear search with exact comparison of ids, and reports a miss on the
// asset before falling back. The registrations below give the reflection system the fields by
// name.
engine::Sprite* LocalizationSpriteData::GetSprite(const std::string& languageID) const {
  for (const LanguageSpriteData& entry : LanguageSpriteDataList)
    if (entry.LanguageID == languageID) return entry.Sprite.get();
  engine::Log::Error("No sprite found for language \"" + languageID + "\" in asset " + name(), this);
  // Calling front() on an empty vector is undefined, so emptiness is tested first.
  return LanguageSpriteDataList.empty() ? nullptr : LanguageSpriteDataList.front().Sprite.get();
}

ENGINE_REGISTER_TYPE(LanguageSpriteData) {
  type.Field("LanguageID", &LanguageSpriteData::LanguageID);
  type.Field("Sprite", &LanguageSpriteData::Sprite);
}

ENGINE_REGISTER_TYPE(LocalizationSpriteData) {
  type.Base<engine::Asset>();
  type.Field("Key", &LocalizationSpriteData::Key);
  type.Field("LanguageSpriteDataList", &LocalizationSpriteData::LanguageSpriteDataList);
}
