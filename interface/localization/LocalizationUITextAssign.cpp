// The localized text by key on a plain or rich text.
#include "interface/localization/LocalizationUITextAssign.h"

#include <algorithm>

#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "interface/localization/LocalizationRuntimeManager.h"
#include "interface/localization/LocalizedText.h"

// Shows a keyed or a raw text on one of two targets, with UseOstrelText choosing which. A keyed
// text goes from ContentKey and Params through LocalizedText::Compose into SetTextRaw, where all
// writes end. UpdateContent and SetRawValueExplicit set the font before the text, while ClearText
// leaves the font as it is. ParamsLength, not the size of Params, tells Compose how many
// parameters to use, so the two must be kept in step.
void LocalizationUITextAssign::OnEnable() {
  if (!ShouldSubscribeAndSetupInEnable) return;
  // Must come before the refresh, whose update formats with this count: two stored Params with a
  // ParamsLength still at 0 would show the text unformatted.
  ParamsLength = static_cast<int>(Params.size());
  RefreshAndSetup();
}

void LocalizationUITextAssign::UpdateContent() {
  UpdateFont();
  SetTextRaw(LocalizedText::Compose(ContentKey, Params, ParamsLength, LocalizeParameters, this));
}

void LocalizationUITextAssign::SetupKeyAndLocalize(const std::string& newKey,
                                                   const std::optional<std::vector<std::string>>& parameters,
                                                   bool localizeParameters) {
  // Overwritten at each call, so leaving the argument out turns the lookup of parameters off even
  // when the old Params stay.
  LocalizeParameters = localizeParameters;
  ContentKey = newKey;
  // An absent or empty list keeps the old parameters and their count: after a call with "5", a
  // call with just a new key still fills {0} with 5.
  if (parameters && !parameters->empty()) {
    Params = *parameters;
    ParamsLength = static_cast<int>(Params.size());
  }
  LastLanguageIndexAssigned = CurrentIndex();
  UpdateContent();
  if (ShouldSubscribeAndSetupOnFirstExternalSetup) Setup();
}

void LocalizationUITextAssign::SetTextRaw(const std::string& text) {
  if (UseOstrelText) {
    if (!OstrelText) {
      engine::Log::Error("OstrelText is null, but UseOstrelText set to true!", this);
      return;
    }
    OstrelText->set_text(text);
    return;
  }
  if (!GlyphonText) {
    engine::Log::Error("GlyphonText is null, but UseOstrelText set to false!", this);
    return;
  }
  GlyphonText->set_text(text);
}

void LocalizationUITextAssign::SetRawValueExplicit(const std::string& rawValue) {
  UpdateFont();
  SetTextRaw(rawValue);
}

void LocalizationUITextAssign::UpdateFont() {
  if (UseOstrelText || !GlyphonText) return;
  ApplyFont(GlyphonText.get(),
            LocalizationRuntimeManager::Instance()->GetCurrentLanguageFontAsset(FontIndex));
}

void LocalizationUITextAssign::ClearText() { SetTextRaw(""); }

void LocalizationUITextAssign::Reset() {
  OstrelText = engine::Ref<engine::Text>(gameObject()->GetComponent<engine::Text>());
  GlyphonText = engine::Ref<engine::RichText>(gameObject()->GetComponent<engine::RichText>());
  // With both kinds on the object the plain text wins; with neither, the flag is false and
  // SetTextRaw reports the missing rich text.
  UseOstrelText = static_cast<bool>(OstrelText);
}

ENGINE_REGISTER_TYPE(LocalizationUITextAssign) {
  using C = LocalizationUITextAssign;
  type.Base<LocalizationAssignBase>();
  type.Field("ContentKey", &C::ContentKey);
  type.Field("Params", &C::Params);
  type.Field("FontIndex", &C::FontIndex);
  type.Field("UseOstrelText", &C::UseOstrelText);
  type.Field("OstrelText", &C::OstrelText);
  type.Field("GlyphonText", &C::GlyphonText);
  type.Field("ShouldSubscribeAndSetupInEnable", &C::ShouldSubscribeAndSetupInEnable);
  type.Field("ShouldSubscribeAndSetupOnFirstExternalSetup", &C::ShouldSubscribeAndSetupOnFirstExternalSetup);
  type.Field("ParamsLength", &C::ParamsLength);
  type.Field("LocalizeParameters", &C::LocalizeParameters);
  type.Reset(&C::Reset);
  type.Method("SetTextRaw", &C::SetTextRaw);
  type.Method("SetRawValueExplicit", &C::SetRawValueExplicit);
  type.Method("ClearText", &C::ClearText);
  type.Method("UpdateFont", &C::UpdateFont);
}
