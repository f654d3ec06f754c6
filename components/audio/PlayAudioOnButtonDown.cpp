// An interface element's press sound.
#include "components/audio/PlayAudioOnButtonDown.h"

#include "components/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

// Plays a sound record through the scene's audio manager as soon as the pointer goes down on the
// object, without waiting for a click to complete. The pointer handler only forwards to the play
// method, which can also be called by its registered name; neither reads the button field.
void PlayAudioOnButtonDown::Reset() { Button = engine::Ref<engine::Button>(GetComponent<engine::Button>()); }

void PlayAudioOnButtonDown::OnPointerDown(engine::PointerEventData&) { OnClick(); }

void PlayAudioOnButtonDown::OnClick() {
  if (engine::Ref<AudioManager> manager = AudioManager::Instance()) manager->PlayAudioSFXData(Data);
}

ENGINE_REGISTER_TYPE(PlayAudioOnButtonDown) {
  type.Base<engine::Behaviour>();
  type.Field("Button", &PlayAudioOnButtonDown::Button);
  type.Field("Data", &PlayAudioOnButtonDown::Data);
  type.Method("OnClick", &PlayAudioOnButtonDown::OnClick);
  type.Reset(&PlayAudioOnButtonDown::Reset);
}
