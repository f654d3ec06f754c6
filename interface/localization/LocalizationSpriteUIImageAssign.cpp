// The localized sprite on an interface image.
#include "interface/localization/LocalizationSpriteUIImageAssign.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "interface/localization/LocalizationRuntimeManager.h"

// Puts the current language's sprite for a key on an image. UpdateContent does the lookup and the
// write; SetupKeyAndLocalize changes the key and calls it directly, while enabling goes through
// the base class's RefreshAndSetup.
void LocalizationSpriteUIImageAssign::OnEnable() { RefreshAndSetup(); }

void LocalizationSpriteUIImageAssign::UpdateContent() {
  engine::Sprite* sprite = LocalizationRuntimeManager::Instance()->GetCurrentLanguageSpriteForKey(ContentKey);
  // The lookup runs with or without an image; the write alone needs one.
  if (Image) Image->set_sprite(sprite);
}

void LocalizationSpriteUIImageAssign::SetupKeyAndLocalize(const std::string& newKey) {
  ContentKey = newKey;
  // Records the language this content is shown in, since UpdateContent itself does not.
  LastLanguageIndexAssigned = CurrentIndex();
  UpdateContent();
}

void LocalizationSpriteUIImageAssign::Reset() {
  Image = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
}

ENGINE_REGISTER_TYPE(LocalizationSpriteUIImageAssign) {
  using C = LocalizationSpriteUIImageAssign;
  type.Base<LocalizationAssignBase>();
  type.Field("ContentKey", &C::ContentKey);
  type.Field("Image", &C::Image);
  type.Reset(&C::Reset);
  type.Method("SetupKeyAndLocalize", &C::SetupKeyAndLocalize);
}
