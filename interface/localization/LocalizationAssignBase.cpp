// The localized components' shared refresh, subscription and font rule.
#include "interface/localization/LocalizationAssignBase.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "interface/localization/LocalizationRuntimeManager.h"

// Keeps a localized component on the manager's current language. RefreshAndSetup and the manager's
// change event both pass through this check, which calls UpdateContent only for an enabled
// component whose shown index differs. The index is stored before UpdateContent runs, so an
// override that reads it gets the new language.
void LocalizationAssignBase::OnLanguageChangedListener(int lastLanguageID, int newLanguageID) {
  if (!enabled() || newLanguageID == LastLanguageIndexAssigned) return;
  LastLanguageIndexAssigned = newLanguageID;
  UpdateContent();
}

void LocalizationAssignBase::Setup() {
  if (_didFirstEnable) return;
  LocalizationRuntimeManager::Instance()->OnLanguageChanged.AddListener(
      this, &LocalizationAssignBase::OnLanguageChangedListener);
  _didFirstEnable = true;
}

void LocalizationAssignBase::OnDestroy() {
  if (!_didFirstEnable || !LocalizationRuntimeManager::HasRawInstance()) return;
  LocalizationRuntimeManager::Instance()->OnLanguageChanged.RemoveListener(
      this, &LocalizationAssignBase::OnLanguageChangedListener);
}

void LocalizationAssignBase::RefreshAndSetup() {
  // The refresh comes before the subscription and does not depend on it, so a language changed
  // while the component was disabled is caught up here.
  OnLanguageChangedListener(LastLanguageIndexAssigned, CurrentIndex());
  Setup();
}

int LocalizationAssignBase::CurrentIndex() {
  return LocalizationRuntimeManager::Instance()->CurrentLanugageIndex;
}

void LocalizationAssignBase::ApplyFont(engine::RichText* text, const LanguageFontData& font) {
  if (!text) return;
  engine::FontAsset* wanted = font.FontAsset.get();
  // An empty record font stands for the renderer's default asset, which is what an unset text shows.
  engine::FontAsset* shown = wanted ? wanted : engine::FontAsset::GetDefault();
  // Compares with the font really shown: a text on the default asset and a record without a font
  // count as equal, so neither font nor material is touched.
  if (text->font() == shown) return;
  text->set_font(wanted);
  if (font.Material) text->set_fontSharedMaterial(font.Material.get());
}

// _didFirstEnable is left out, as it describes a live subscription and not a setting.
ENGINE_REGISTER_TYPE(LocalizationAssignBase) {
  type.Base<engine::Behaviour>();
  type.Field("LastLanguageIndexAssigned", &LocalizationAssignBase::LastLanguageIndexAssigned);
  type.Method("Setup", &LocalizationAssignBase::Setup);
  type.Method("UpdateContent", &LocalizationAssignBase::UpdateContent);
}
