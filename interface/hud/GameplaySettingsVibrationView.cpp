// The vibration toggle.
#include "interface/hud/GameplaySettingsVibrationView.h"

#include "components/audio/VibrationManager.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "interface/views/MissingService.h"

// Keeps two icons and a label in step with the vibration switch. The value is read from the
// manager at each draw, so the view holds no copy that could go stale. A click hands the manager
// the opposite value and then redraws from what the manager reports, and enabling the view redraws
// too.
void GameplaySettingsVibrationView::OnEnable() { UpdateUI(); }

void GameplaySettingsVibrationView::Start() {
  if (VibrationButton) {
    // The subscribed button is kept apart from VibrationButton, so OnDestroy unhooks the right one
    // even if that field is reassigned later.
    _subscribed = VibrationButton;
    _clickListener = VibrationButton->onClick.AddListener([this] { OnVibrationClicked(); });
  }
  UpdateUI();
}

void GameplaySettingsVibrationView::OnDestroy() {
  // Without a button in Start, _subscribed stays empty and there is no listener to remove.
  if (_subscribed) _subscribed->onClick.RemoveListener(_clickListener);
}

void GameplaySettingsVibrationView::UpdateUI() {
  engine::Ref<VibrationManager> haptics = VibrationManager::Instance();
  if (!haptics) {
    MissingService::Report(this, "VibrationManager", "GameplaySettingsVibrationView.UpdateUI");
    return;
  }
  const bool on = haptics->CanUseVibration;
  // The icons get opposite values: with vibration on, the first is enabled and the second
  // disabled.
  if (VibrationImageOn) VibrationImageOn->set_enabled(on);
  if (VibrationImageOff) VibrationImageOff->set_enabled(!on);
  if (VibrationText) VibrationText->set_text(on ? VibrationTextOn : VibrationTextOff);
}

void GameplaySettingsVibrationView::OnVibrationClicked() {
  engine::Ref<VibrationManager> haptics = VibrationManager::Instance();
  if (!haptics) {
    MissingService::Report(this, "VibrationManager", "GameplaySettingsVibrationView.OnVibrationClicked");
    return;
  }
  haptics->SetCanUseVibration(!haptics->CanUseVibration);
  UpdateUI();
}

void GameplaySettingsVibrationView::Reset() {
  VibrationButton = engine::Ref<engine::Button>(gameObject()->GetComponentInChildren<engine::Button>(true));
}

ENGINE_REGISTER_TYPE(GameplaySettingsVibrationView) {
  using C = GameplaySettingsVibrationView;
  type.Base<engine::Behaviour>();
  type.Field("VibrationButton", &C::VibrationButton);
  type.Field("VibrationImageOn", &C::VibrationImageOn);
  type.Field("VibrationImageOff", &C::VibrationImageOff);
  type.Field("VibrationText", &C::VibrationText);
  type.Field("VibrationTextOn", &C::VibrationTextOn);
  type.Field("VibrationTextOff", &C::VibrationTextOff);
  type.Reset(&C::Reset);
  type.Method("UpdateUI", &C::UpdateUI);
  type.Method("OnVibrationClicked", &C::OnVibrationClicked);
}
