// The scene's sound singleton: the music and effects sources, the global volume and the mute
// switch, both kept in the preferences store.
#pragma once

#include <string>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioSFXData;

/// Owns the game's two audio sources and the global volume. One per scene; found by type on first
/// use. Every sound of the component library is scaled by its effective volume: the global volume
/// while sound is on, 0 while muted.
class AudioManager : public engine::Behaviour {
 public:
  /// Preferences key of the global volume (float).
  static inline const std::string PPKey_Volume = "PPKey_Volume";
  /// Preferences key of the mute switch (int; only 1 means sound on).
  static inline const std::string PPKey_IsUnmuted = "PPKey_IsUnmuted";
  /// Global volume when nothing (or nothing usable) is stored.
  static constexpr float DEFAULT_VOLUME = 0.5f;
  /// Switch value when nothing (or nothing usable) is stored.
  static constexpr int DEFAULT_ISUNMUTED = 1;

  /// The music source; gets the effective volume whenever the volume or the switch changes.
  engine::Ref<engine::AudioSource> AudioSourceMusic;
  /// The source every one-shot effect plays on; gets the effective volume like the music source.
  engine::Ref<engine::AudioSource> AudioSourceEffects;

  /// Raised with the effective volume whenever the volume or the switch changes (listeners may
  /// change the volume again; the slider's echo ends because an equal value is not saved twice).
  SafeEvent<float> OnCurrentVolumeChanged;

  /// The cached manager while it lives; otherwise the first one in the loaded scenes, then cached
  /// (empty when the scene has none).
  static engine::Ref<AudioManager> Instance();
  /// The effective volume of the scene's manager; 1 when the scene has none (as before a manager
  /// loads), so volume-following sources stay at their own factor.
  static float EffectiveVolume();

  /// The effective volume: the global volume while sound is on, 0 while muted.
  float CurrentVolume() const { return _isUnmuted ? _currentVolume : 0.0f; }
  /// The global volume whether muted or not (0 to 1 in practice, not clamped).
  float CurrentVolumeScale() const { return _currentVolume; }
  /// Sound on. Writing it alone neither stores, nor refreshes the sources, nor raises the event.
  bool IsUnmuted() const { return _isUnmuted; }
  void set_IsUnmuted(bool value) { _isUnmuted = value; }

  /// Sets the global volume, applies the effective volume to both sources, saves and raises
  /// `OnCurrentVolumeChanged`. A value that is not a finite number is refused with a warning.
  void ChangeVolume(float newValue);
  /// Sets the switch, stores "PPKey_IsUnmuted" as 1 or 0 and refreshes the volume.
  void SetIsUnmuted(bool value);
  /// Applies the effective volume to both sources and raises `OnCurrentVolumeChanged` with it.
  void RefreshVolume();
  /// Writes "PPKey_Volume" when the global volume differs from the value this manager last wrote.
  void SaveVolume();
  /// Reads the stored volume and switch (defaults 0.5 and on) and applies them, writing them back.
  /// A stored value of the wrong type or not a finite number is reported and the default used; any
  /// other volume is taken as stored, as `ChangeVolume` keeps it (the sources clamp what they play).
  void LoadVolume();

  /// Plays the record's clip once on the effects source at (its `OverrideVolume` when above −1,
  /// else 1) × the effective volume; a record without a clip plays nothing and reports nothing.
  void PlayAudioSFXData(const AudioSFXData& data);
  /// Plays `clip` once on the effects source at the effective volume × `volumeScale` when that is
  /// above 0, else at the effective volume; a null clip plays nothing.
  void PlaySoundEffect(engine::AudioClip* clip, float volumeScale);

  /// Caches itself as `Instance` and loads the stored volume and switch.
  void Awake() override;

 private:
  // The effects source's one-shot at `factor` × the effective volume (the source already carries
  // the effective volume, so the factor alone is handed to the mix).
  void PlayOneShotOnEffects(engine::AudioClip* clip, float factor);
  void ApplyToSources();

  float _currentVolume = 1.0f;
  float _lastSavedVolume = 0.0f;
  bool _isUnmuted = true;
};
