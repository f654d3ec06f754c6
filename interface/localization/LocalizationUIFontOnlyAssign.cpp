// The localized font on a rich text.
#include "interface/localization/LocalizationUIFontOnlyAssign.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "interface/localization/LocalizationRuntimeManager.h"

// Applies one font of the current language to a rich text and leaves its wording alone.
// ForceUpdate reaches UpdateContent directly, so it works even with the enable switch off, when
// OnEnable does nothing.
void LocalizationUIFontOnlyAssign::OnEnable() {
  if (ShouldSubscribeAndSetupInEnable) RefreshAndSetup();
}

void LocalizationUIFontOnlyAssign::UpdateContent() {
  // The font is looked up anew at each call, so a changed FontIndex shows with the next update.
  ApplyFont(Text.get(), LocalizationRuntimeManager::Instance()->GetCurrentLanguageFontAsset(FontIndex));
}

void LocalizationUIFontOnlyAssign::Reset() {
  Text = engine::Ref<engine::RichText>(gameObject()->GetComponent<engine::RichText>());
}

ENGINE_REGISTER_TYPE(LocalizationUIFontOnlyAssign) {
  using C = LocalizationUIFontOnlyAssign;
  type.Base<LocalizationAssignBase>();
  type.Field("FontIndex", &C::FontIndex);
  type.Field("Text", &C::Text);
  type.Field("ShouldSubscribeAndSetupInEnable", &C::ShouldSubscribeAndSetupInEnable);
  type.Reset(&C::Reset);
  type.Method("ForceUpdate", &C::ForceUpdate);
}
