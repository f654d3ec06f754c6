// An ID-registered player for a quickly repeating sound (hits, pops): a random pitch and volume
// per play, a minimum real-time interval, and overlapping plays on pooled sources.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

class AudioSourcePooledMono;

/// Plays one sound under `MyID`; registered in a program-wide dictionary while enabled.
class AudioSingleEffectPitchBridge : public engine::Behaviour {
 public:
  /// ID → bridge, for the whole program (it outlives scenes and holds weak handles only).
  static std::unordered_map<std::string, engine::Ref<AudioSingleEffectPitchBridge>>
      IDToAudioEffectBridgeDictionary;

  /// The bridge's ID.
  std::string MyID = "ID";
  /// When false every play request is ignored.
  bool CanPlay = true;
  /// The clip when no list is used.
  engine::Ref<engine::AudioClip> Clip;
  /// Pick a random clip of `ClipList` for every play.
  bool UseClipList = false;
  /// The clips to choose from.
  std::vector<engine::Ref<engine::AudioClip>> ClipList;
  /// Pick a random volume factor in `VolumeScaleRange` for every play (else the factor is 1).
  bool UseVolumeScaleRange = false;
  /// Range (min, max) of the volume factor.
  engine::Vector2 VolumeScaleRange = engine::Vector2(1.0f, 1.0f);
  /// Range (min, max) of the pitch.
  engine::Vector2 PitchRange = engine::Vector2(1.0f, 1.0f);
  /// Minimum real time between two plays, seconds; a play needs strictly more.
  float MinTimeBetweenClip = 0.1f;
  /// Parent of newly made pooled sources (the own transform when first placed).
  engine::Ref<engine::Transform> MyTransform;
  /// Template of the pooled sources.
  engine::Ref<AudioSourcePooledMono> AudioSourcePrefab;
  /// Real time of the last accepted play, seconds (−1: none yet).
  float LastTime = -1.0f;
  /// Idle pooled sources, oldest first.
  std::vector<engine::Ref<AudioSourcePooledMono>> FreeAudioSources;

  /// Any bridge of the loaded scenes (cached while it lives; empty when there is none).
  static engine::Ref<AudioSingleEffectPitchBridge> Instance();
  /// Plays the bridge registered under `id`. An ID not registered is looked for among the enabled
  /// bridges of the scene: every match registers and plays. Without a match it logs
  /// "No AudioSingleEffectPitchBridge with ID "<id>"".
  static void Play(const std::string& id);

  /// Fills `MyTransform` from the own object.
  void Reset();
  /// Registers under `MyID`.
  void OnEnable() override;
  /// Removes the dictionary entry under `MyID`.
  void OnDisable() override;

  /// Registers under `MyID` when the ID is free; when another live bridge holds it, logs the two
  /// duplicate errors (one per bridge, each as context) and the first registration stays.
  void AddToDictionary();
  /// One play: the `CanPlay` and interval tests, then a pooled source, a random pitch, clip and
  /// volume factor.
  void Play();
  /// Plays at once at the pitch `pitchOffset` (used as the pitch itself) and volume factor
  /// `volumeScale`: no interval test, `LastTime` unchanged.
  void Play(float pitchOffset, float volumeScale);
  /// Takes a pooled source back (appended to `FreeAudioSources`).
  void PlayDone(AudioSourcePooledMono* t);

 private:
  // The first live idle source, or a new copy of the template; null (with an error) without one.
  AudioSourcePooledMono* TakeSource();
  // The clip of this play: a random one of the list, or `Clip`.
  engine::AudioClip* PickClip() const;
  void PlayOn(float pitch, engine::AudioClip* clip, float factor);
};
