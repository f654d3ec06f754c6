// The sound toggle.
#include "interface/hud/GameplaySettingsVolumeView.h"

#include "components/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "interface/views/MissingService.h"

// Shows whether sound is on through two icons and a label, and flips that setting on a click. The
// setting stays in the sound manager: the click handler writes it there, then UpdateUI reads it
// back and draws. Start only subscribes to the button, so the first draw comes from OnEnable
// rather than from Start.
void GameplaySettingsVolumeView::OnEnable() { UpdateUI(); }

void GameplaySettingsVolumeView::Start() {
  if (!VolumeButton) return;
  // OnDestroy uses this reference, not VolumeButton, so the listener and its id stay paired with
  // the button that issued them.
  _subscribed = VolumeButton;
  _clickListener = VolumeButton->onClick.AddListener([this] { OnVibrationClicked(); });
}

void GameplaySettingsVolumeView::OnDestroy() {
  if (_subscribed) _subscribed->onClick.RemoveListener(_clickListener);
}

void GameplaySettingsVolumeView::UpdateUI() {
  engine::Ref<AudioManager> audio = AudioManager::Instance();
  if (!audio) {
    MissingService::Report(this, "AudioManager", "GameplaySettingsVolumeView.UpdateUI");
    return;
  }
  // One reading drives both icons and the label, so they agree within a draw.
  const bool on = audio->IsUnmuted();
  if (VolumeImageOn) VolumeImageOn->set_enabled(on);
  if (VolumeImageOff) VolumeImageOff->set_enabled(!on);
  if (VolumeText) VolumeText->set_text(on ? VolumeTextOn : VolumeTextOff);
}

void GameplaySettingsVolumeView::OnVibrationClicked() {
  engine::Ref<AudioManager> audio = AudioManager::Instance();
  if (!audio) {
    MissingService::Report(this, "AudioManager", "GameplaySettingsVolumeView.OnVibrationClicked");
    return;
  }
  // Sound on passes false, sound off passes true; the redraw must follow this call, or it would
  // show the old state.
  audio->SetIsUnmuted(!audio->IsUnmuted());
  UpdateUI();
}

void GameplaySettingsVolumeView::Reset() {
  VolumeButton = engine::Ref<engine::Button>(gameObject()->GetComponentInChildren<engine::Button>(true));
  // The redraw waits for a scene that holds the manager; a reset never reports its absence.
  if (AudioManager::Instance()) UpdateUI();
}

ENGINE_REGISTER_TYPE(GameplaySettingsVolumeView) {
  using C = GameplaySettingsVolumeView;
  type.Base<engine::Behaviour>();
  type.Field("VolumeButton", &C::VolumeButton);
  type.Field("VolumeImageOn", &C::VolumeImageOn);
  type.Field("VolumeImageOff", &C::VolumeImageOff);
  type.Field("VolumeText", &C::VolumeText);
  type.Field("VolumeTextOn", &C::VolumeTextOn);
  type.Field("VolumeTextOff", &C::VolumeTextOff);
  type.Reset(&C::Reset);
  type.Method("UpdateUI", &C::UpdateUI);
  type.Method("OnVibrationClicked", &C::OnVibrationClicked);
}
