// The sound singleton: volume and switch, their preferences, and the one-shot effects.
#include "components/audio/AudioManager.h"

#include <cmath>

#include "components/audio/AudioSFXData.h"
#include "core/base/SceneSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"

// Holds the game's volume and mute switch, pushes them to the music and effects sources and saves
// them as preferences. On waking it registers itself and then loads both settings through the same
// methods that run-time changes use, so sources and listeners are updated by one route.
// `_currentVolume` is the value that is set and saved, while sources and listeners receive
// `CurrentVolume()`. One-shot effects all go out through the effects source.
engine::Ref<AudioManager> AudioManager::Instance() { return SceneSingleton<AudioManager>::Find(); }

// Gives callers full volume when the scene has no manager, so they need no null check.
float AudioManager::EffectiveVolume() {
  engine::Ref<AudioManager> manager = Instance();
  return manager ? manager->CurrentVolume() : 1.0f;
}

void AudioManager::Awake() {
  // Registers before loading, since loading raises the volume event and a listener may ask for
  // `Instance()`.
  SceneSingleton<AudioManager>::Register(this);
  LoadVolume();
}

void AudioManager::ApplyToSources() {
  const float volume = CurrentVolume();
  // Either source may be unset and is then skipped; sources elsewhere follow through the event.
  if (engine::AudioSource* music = AudioSourceMusic.get()) music->set_volume(volume);
  if (engine::AudioSource* effects = AudioSourceEffects.get()) effects->set_volume(volume);
}

void AudioManager::ChangeVolume(float newValue) {
  if (!std::isfinite(newValue)) {
    // A non-number would be saved and come back as a corrupt preference on the next run.
    engine::Log::Warning("AudioManager - ChangeVolume got " + engine::FormatNumber(newValue) +
                             ", which is not a volume; the volume stays " +
                             engine::FormatNumber(_currentVolume),
                         this);
    return;
  }
  // The new value is stored first because the steps after it read it. Listeners are called last,
  // when the sources and the preference already agree with it.
  _currentVolume = newValue;
  ApplyToSources();
  SaveVolume();
  OnCurrentVolumeChanged.Invoke(CurrentVolume());
}

void AudioManager::SetIsUnmuted(bool value) {
  _isUnmuted = value;
  // Stored as 1 or 0, the form `LoadVolume` compares against. The saved volume is left alone, so
  // unmuting can return to it.
  engine::Prefs::SetInt(PPKey_IsUnmuted, value ? 1 : 0);
  RefreshVolume();
}

void AudioManager::RefreshVolume() {
  ApplyToSources();
  OnCurrentVolumeChanged.Invoke(CurrentVolume());
}

void AudioManager::SaveVolume() {
  // Skips the write when the value equals the last one saved.
  if (_currentVolume == _lastSavedVolume) return;
  engine::Prefs::SetFloat(PPKey_Volume, _currentVolume);
  _lastSavedVolume = _currentVolume;
}

void AudioManager::LoadVolume() {
  float volume = DEFAULT_VOLUME;
  if (engine::Prefs::HasKey(PPKey_Volume)) {
    // Two reads with different defaults disagree when the key holds another type; NaN never
    // equals itself, so one test covers both.
    const float a = engine::Prefs::GetFloat(PPKey_Volume, 0.0f);
    // A key holding text, for example, returns the defaults 0 and 1, which differ; a stored 0.4
    // returns 0.4 twice.
    const float b = engine::Prefs::GetFloat(PPKey_Volume, 1.0f);
    if (a != b || !std::isfinite(a)) {
      engine::Log::Warning("AudioManager - the saved volume under \"" + PPKey_Volume +
                               "\" is not a number; the default " + engine::FormatNumber(DEFAULT_VOLUME) +
                               " is used",
                           this);
    } else {
      // Taken as stored, like a run-time `ChangeVolume` keeps and saves it: the sources clamp what they
      // play, and the next run must come back to the volume this one set.
      volume = a;
    }
  }
  ChangeVolume(volume);

  int unmuted = DEFAULT_ISUNMUTED;
  if (engine::Prefs::HasKey(PPKey_IsUnmuted)) {
    const int a = engine::Prefs::GetInt(PPKey_IsUnmuted, 0);
    const int b = engine::Prefs::GetInt(PPKey_IsUnmuted, 1);
    // An int cannot be NaN, so comparing the two reads is enough here.
    if (a != b) {
      engine::Log::Warning("AudioManager - the saved switch under \"" + PPKey_IsUnmuted +
                               "\" is not a whole number; sound stays on",
                           this);
    } else {
      unmuted = a;
    }
  }
  // A stored 1 means on; another whole number such as 0 or 2 means muted and is written back as 0.
  // This call raises the volume event a second time during loading, now with the switch applied.
  SetIsUnmuted(unmuted == 1);
}

// `clip` must not be null, since the warning reads its name; both callers below check it first.
void AudioManager::PlayOneShotOnEffects(engine::AudioClip* clip, float factor) {
  engine::AudioSource* effects = AudioSourceEffects.get();
  if (!effects) {
    engine::Log::Warning(
        "AudioManager - AudioSourceEffects is not set; \"" + clip->name() + "\" is not played", this);
    return;
  }
  effects->PlayOneShot(clip, factor);
}

void AudioManager::PlayAudioSFXData(const AudioSFXData& data) {
  engine::AudioClip* clip = data.Clip.get();
  if (!clip) return;
  // An override of -1 or less means none is set and gives 1. A value of 0 counts as an override
  // and plays silently.
  PlayOneShotOnEffects(clip, data.OverrideVolume > -1.0f ? data.OverrideVolume : 1.0f);
}

void AudioManager::PlaySoundEffect(engine::AudioClip* clip, float volumeScale) {
  if (!clip) return;
  // Here 0 is not silence: zero and negative scales fall back to 1, unlike the override above.
  PlayOneShotOnEffects(clip, volumeScale > 0.0f ? volumeScale : 1.0f);
}

ENGINE_REGISTER_TYPE(AudioManager) {
  type.Base<engine::Behaviour>();
  type.Field("AudioSourceMusic", &AudioManager::AudioSourceMusic);
  type.Field("AudioSourceEffects", &AudioManager::AudioSourceEffects);
  // Registered with a getter alone, so changes go through `ChangeVolume`, which also saves and
  // notifies.
  type.Property("CurrentVolume", &AudioManager::CurrentVolume);
  type.Property("CurrentVolumeScale", &AudioManager::CurrentVolumeScale);
  type.Property("IsUnmuted", &AudioManager::IsUnmuted, &AudioManager::set_IsUnmuted);
  type.Method("ChangeVolume", &AudioManager::ChangeVolume);
  type.Method("SetIsUnmuted", &AudioManager::SetIsUnmuted);
  type.Method("RefreshVolume", &AudioManager::RefreshVolume);
  type.Method("SaveVolume", &AudioManager::SaveVolume);
  type.Method("LoadVolume", &AudioManager::LoadVolume);
}
