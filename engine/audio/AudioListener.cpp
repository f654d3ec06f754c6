// The listener's global volume and pause, kept in the runtime's mixer.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Current().listenerVolume; }
void AudioListener::set_volume(float value) { AudioSystem::Current().listenerVolume = value; }
bool AudioListener::pause() { return AudioSystem::Current().listenerPaused; }
void AudioListener::set_pause(bool value) { AudioSystem::Current().listenerPaused = value; }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::AudioListener) { type.Base<engine::Behaviour>(); }
