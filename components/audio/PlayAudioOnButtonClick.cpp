// A button's click sound.
#include "components/audio/PlayAudioOnButtonClick.h"

#include "components/audio/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

// Ties a click sound to a button: waking adds a listener to the button's click event, and each
// click sends the sound record to the scene's audio manager.
void PlayAudioOnButtonClick::Reset() { Button = engine::Ref<engine::Button>(GetComponent<engine::Button>()); }

void PlayAudioOnButtonClick::Awake() {
  // The button is read once, at this point; assigning another one later does not move the
  // listener.
  engine::Button* button = Button.get();
  if (!button) {
    engine::Log::Warning("PlayAudioOnButtonClick - no Button is set; the click sound never plays", this);
    return;
  }
  // The button may outlive this component: the listener holds it weakly.
  button->onClick.AddListener([self = engine::Ref<PlayAudioOnButtonClick>(this)] {
    // Once this component is gone the listener stays on the button, and this test turns it into a
    // no-op.
    if (self) self->OnClick();
  });
}

void PlayAudioOnButtonClick::OnClick() {
  if (engine::Ref<AudioManager> manager = AudioManager::Instance()) manager->PlayAudioSFXData(Data);
}

ENGINE_REGISTER_TYPE(PlayAudioOnButtonClick) {
  type.Base<engine::Behaviour>();
  type.Field("Button", &PlayAudioOnButtonClick::Button);
  type.Field("Data", &PlayAudioOnButtonClick::Data);
  type.Method("OnClick", &PlayAudioOnButtonClick::OnClick);
  type.Reset(&PlayAudioOnButtonClick::Reset);
}
