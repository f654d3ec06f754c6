// The assembled localized text.
#include "interface/localization/LocalizationUITextAssignMultipleKey.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "interface/localization/LocalizationRuntimeManager.h"

// Builds one text out of Pieces and writes it to a rich text in a single assignment. UpdateContent
// does the whole job: font, lookups, joining, write. Enabling gets there through the base class,
// ExternalSetup directly, so code that changes Pieces calls ExternalSetup afterwards to show them.
void LocalizationUITextAssignMultipleKey::OnEnable() {
  if (ShouldSubscribeAndSetupInEnable) RefreshAndSetup();
}

void LocalizationUITextAssignMultipleKey::UpdateContent() {
  engine::Ref<LocalizationRuntimeManager> manager = LocalizationRuntimeManager::Instance();
  ApplyFont(Text.get(), manager->GetCurrentLanguageFontAsset(FontIndex));
  std::string joined;
  // A raw piece "HP " and a key whose text is "low" give "HP low"; the space has to be part of a
  // piece.
  for (const LocalizationPiece& piece : Pieces) {
    if (!piece.IsKey)
      joined += piece.KeyOrRawValue;
    else if (!piece.Params.empty())
      joined += manager->GetCurrentLanguageValueForKey(piece.KeyOrRawValue, this, piece.Params);
    else
      joined += manager->GetCurrentLanguageValueForKey(piece.KeyOrRawValue, this);
  }
  // The lookups above have run even without a Text; the write alone is skipped.
  if (Text) Text->set_text(joined);
}

void LocalizationUITextAssignMultipleKey::ExternalSetup() {
  // Runs whatever the switches say, so new pieces show at once even when no subscription follows.
  UpdateContent();
  if (ShouldSubscribeAndSetupOnFirstExternalSetup) Setup();
}

void LocalizationUITextAssignMultipleKey::ClearText() {
  // Pieces stay as they are, so the next update brings the joined text back.
  if (Text) Text->set_text("");
}

void LocalizationUITextAssignMultipleKey::Reset() {
  Text = engine::Ref<engine::RichText>(gameObject()->GetComponent<engine::RichText>());
}

ENGINE_REGISTER_TYPE(LocalizationPiece) {
  type.Field("KeyOrRawValue", &LocalizationPiece::KeyOrRawValue);
  type.Field("Params", &LocalizationPiece::Params);
  type.Field("IsKey", &LocalizationPiece::IsKey);
}

ENGINE_REGISTER_TYPE(LocalizationUITextAssignMultipleKey) {
  using C = LocalizationUITextAssignMultipleKey;
  type.Base<LocalizationAssignBase>();
  type.Field("Pieces", &C::Pieces);
  type.Field("FontIndex", &C::FontIndex);
  type.Field("Text", &C::Text);
  type.Field("ShouldSubscribeAndSetupInEnable", &C::ShouldSubscribeAndSetupInEnable);
  type.Field("ShouldSubscribeAndSetupOnFirstExternalSetup", &C::ShouldSubscribeAndSetupOnFirstExternalSetup);
  type.Reset(&C::Reset);
  type.Method("ExternalSetup", &C::ExternalSetup);
  type.Method("ClearText", &C::ClearText);
}
