// The localized rich text by key with raw values in the default font.
#include "interface/localization/LocalizationInputKeyUITextAssign.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "interface/localization/LocalizationRuntimeManager.h"
#include "interface/localization/LocalizedText.h"

// Keeps one rich text showing the current language's text for a key, or a raw string in the
// default font. Enabling enters through `RefreshAndSetup` and outside callers through
// `SetupKeyAndLocalize`; `UpdateContent` then sets the font, composes the text and hands it to
// `SetTextRaw`. `ParamsLength` is what `Compose` receives as the count, so it is brought in line
// with `Params` before a refresh can read it.
void LocalizationInputKeyUITextAssign::OnEnable() {
  if (!ShouldSubscribeAndSetupInEnable) return;
  ParamsLength = static_cast<int>(Params.size());
  RefreshAndSetup();
}

void LocalizationInputKeyUITextAssign::UpdateContent() {
  UpdateFont();
  SetTextRaw(LocalizedText::Compose(NoneKey, Params, ParamsLength, LocalizeParameters, this));
}

void LocalizationInputKeyUITextAssign::SetupKeyAndLocalize(
    const std::string& newKey, const std::optional<std::vector<std::string>>& parameters,
    bool localizeParameters) {
  LocalizeParameters = localizeParameters;
  NoneKey = newKey;
  // An absent or empty list keeps the earlier `Params` and `ParamsLength`: after a call with
  // {"3"}, a call with only a new key still composes with "3".
  if (parameters && !parameters->empty()) {
    Params = *parameters;
    ParamsLength = static_cast<int>(Params.size());
  }
  LastLanguageIndexAssigned = CurrentIndex();
  UpdateContent();
  if (ShouldSubscribeAndSetupOnFirstExternalSetup) Setup();
}

void LocalizationInputKeyUITextAssign::SetTextRaw(const std::string& text) {
  if (Text) Text->set_text(text);
}

// `NoneKey` stays as it was, so the next `UpdateContent` replaces the raw value with the key's
// text.
void LocalizationInputKeyUITextAssign::SetRawValueExplicit(const std::string& rawValue) {
  ApplyFont(Text.get(), LocalizationRuntimeManager::Instance()->GetDefaultFontAsset());
  SetTextRaw(rawValue);
}

void LocalizationInputKeyUITextAssign::UpdateFont() {
  // Leaving here also avoids `Instance()`, which would create a manager if none exists.
  if (!Text) return;
  ApplyFont(Text.get(), LocalizationRuntimeManager::Instance()->GetCurrentLanguageFontAsset(FontIndex));
}

void LocalizationInputKeyUITextAssign::ClearText() { SetTextRaw(""); }

void LocalizationInputKeyUITextAssign::Reset() {
  Text = engine::Ref<engine::RichText>(gameObject()->GetComponent<engine::RichText>());
}

ENGINE_REGISTER_TYPE(LocalizationInputKeyUITextAssign) {
  using C = LocalizationInputKeyUITextAssign;
  type.Base<LocalizationAssignBase>();
  type.Field("NoneKey", &C::NoneKey);
  type.Field("Params", &C::Params);
  type.Field("FontIndex", &C::FontIndex);
  type.Field("Text", &C::Text);
  type.Field("ShouldSubscribeAndSetupInEnable", &C::ShouldSubscribeAndSetupInEnable);
  type.Field("ShouldSubscribeAndSetupOnFirstExternalSetup", &C::ShouldSubscribeAndSetupOnFirstExternalSetup);
  // `OnEnable` overwrites this value only while `ShouldSubscribeAndSetupInEnable` is set.
  type.Field("ParamsLength", &C::ParamsLength);
  type.Field("LocalizeParameters", &C::LocalizeParameters);
  type.Reset(&C::Reset);
  type.Method("SetTextRaw", &C::SetTextRaw);
  type.Method("SetRawValueExplicit", &C::SetRawValueExplicit);
  type.Method("ClearText", &C::ClearText);
  type.Method("UpdateFont", &C::UpdateFont);
}
