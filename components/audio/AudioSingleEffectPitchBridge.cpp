// The pitch player, its program-wide ID dictionary and its pool of sources.
#include "components/audio/AudioSingleEffectPitchBridge.h"

#include "components/audio/AudioSourcePooledMono.h"
#include "core/base/SceneSingleton.h"
#include "core/utilities/ListUtilityZyr.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Templates.h"

// Plays sounds by ID on a pool of sources that grows when no idle one is left. A request by ID
// goes through this shared dictionary, or through a scan of the loaded scenes when the entry is
// missing or dead, and ends in the bridge's own `Play`. That picks pitch, clip and volume factor
// and hands them to a source taken from the pool. The source comes back through `PlayDone` and
// then serves a later play.
std::unordered_map<std::string, engine::Ref<AudioSingleEffectPitchBridge>>
    AudioSingleEffectPitchBridge::IDToAudioEffectBridgeDictionary;

engine::Ref<AudioSingleEffectPitchBridge> AudioSingleEffectPitchBridge::Instance() {
  return SceneSingleton<AudioSingleEffectPitchBridge>::Find();
}

void AudioSingleEffectPitchBridge::Play(const std::string& id) {
  auto& dictionary = IDToAudioEffectBridgeDictionary;
  if (auto it = dictionary.find(id); it != dictionary.end()) {
    // A live entry settles the request, even when the bridge then ignores it because of `CanPlay`
    // or its interval. The scan below serves only missing and dead entries.
    if (AudioSingleEffectPitchBridge* bridge = it->second.get()) {
      bridge->Play();
      return;
    }
    dictionary.erase(it);  // a bridge of an earlier scene or run, gone without being disabled
  }
  bool found = false;
  // The scan does not stop at the first match. If two enabled bridges share the ID, the first
  // takes the entry, the second logs the duplicate pair, and both play.
  for (AudioSingleEffectPitchBridge* bridge : engine::FindObjectsOfType<AudioSingleEffectPitchBridge>()) {
    if (!bridge->isActiveAndEnabled() || bridge->MyID != id) continue;
    found = true;
    // The raw pointer cannot show whether the bridge still exists after `AddToDictionary`; the
    // weak handle can, and the play is skipped once it is empty.
    engine::Ref<AudioSingleEffectPitchBridge> alive(bridge);
    bridge->AddToDictionary();
    if (alive) bridge->Play();
  }
  if (!found) engine::Log::Error("No AudioSingleEffectPitchBridge with ID \"" + id + "\"");
}

void AudioSingleEffectPitchBridge::Reset() { MyTransform = engine::Ref<engine::Transform>(transform()); }

void AudioSingleEffectPitchBridge::OnEnable() { AddToDictionary(); }

void AudioSingleEffectPitchBridge::OnDisable() { IDToAudioEffectBridgeDictionary.erase(MyID); }

void AudioSingleEffectPitchBridge::AddToDictionary() {
  auto& dictionary = IDToAudioEffectBridgeDictionary;
  auto it = dictionary.find(MyID);
  // A dead handle counts as a free ID, so a bridge of a newly loaded scene can take over the key.
  if (it == dictionary.end() || !it->second) {
    dictionary[MyID] = engine::Ref<AudioSingleEffectPitchBridge>(this);
    return;
  }
  AudioSingleEffectPitchBridge* registered = it->second.get();
  // This method can also be called by name through the registry, so the bridge may already hold
  // its own entry. That is no duplicate and logs nothing.
  if (registered == this) return;
  engine::Log::Error("AudioSingleEffectPitchBrige - duplicate ID " + MyID +
                         " on objects in this and next log: " + registered->gameObject()->name(),
                     registered);
  engine::Log::Error("AudioSingleEffectPitchBrige - duplicate ID " + MyID +
                         " on objects in this and prev log: " + gameObject()->name(),
                     this);
}

engine::AudioClip* AudioSingleEffectPitchBridge::PickClip() const {
  // `Clip` is no fallback for the list: a null entry drawn here stays null, and `PlayOn` warns
  // about it.
  if (UseClipList) return ListUtilityZyr::GetAtRandomIndex(ClipList).get();
  return Clip.get();
}

void AudioSingleEffectPitchBridge::Play() {
  if (!CanPlay) return;
  // Real time keeps the interval independent of the time scale. With the default of 0.1, a play
  // accepted at 5.0 holds back a request at 5.05 and lets one at 5.2 through.
  const float now = engine::Time::realtimeSinceStartup();
  // −1 means nothing played yet: the first play is never held back, however long the interval.
  if (LastTime >= 0.0f && now - LastTime <= MinTimeBetweenClip) return;
  // Set before the clip and source are known, so a play that fails for want of either still uses
  // up the interval, which also spaces out its log messages.
  LastTime = now;
  const float pitch = engine::Random::Range(PitchRange.x, PitchRange.y);
  engine::AudioClip* clip = PickClip();
  const float factor =
      UseVolumeScaleRange ? engine::Random::Range(VolumeScaleRange.x, VolumeScaleRange.y) : 1.0f;
  PlayOn(pitch, clip, factor);
}

// Neither `PitchRange` nor `VolumeScaleRange` is consulted, but the clip still comes from
// `PickClip`, so a clip list stays random.
void AudioSingleEffectPitchBridge::Play(float pitchOffset, float volumeScale) {
  if (!CanPlay) return;
  PlayOn(pitchOffset, PickClip(), volumeScale);
}

void AudioSingleEffectPitchBridge::PlayOn(float pitch, engine::AudioClip* clip, float factor) {
  // Tested before a source is taken; a source taken without a clip to play would be missing from
  // the pool.
  if (!clip) {
    engine::Log::Warning("AudioSingleEffectPitchBridge - no clip to play for ID \"" + MyID + "\"", this);
    return;
  }
  if (AudioSourcePooledMono* source = TakeSource()) source->Play(this, pitch, clip, factor);
}

AudioSourcePooledMono* AudioSingleEffectPitchBridge::TakeSource() {
  while (!FreeAudioSources.empty()) {
    engine::Ref<AudioSourcePooledMono> first = FreeAudioSources.front();
    // Removed before it is tested, so dead handles leave the list and the loop ends. A list of
    // [dead, A, B] returns A and keeps [B].
    FreeAudioSources.erase(FreeAudioSources.begin());
    if (first) return first.get();  // a source destroyed with its scene is skipped
  }
  AudioSourcePooledMono* prefab = AudioSourcePrefab.get();
  if (!prefab) {
    engine::Log::Error(
        "AudioSingleEffectPitchBridge - AudioSourcePrefab is not set; ID \"" + MyID + "\" plays nothing",
        this);
    return nullptr;
  }
  engine::Transform* parent = MyTransform ? MyTransform.get() : transform();
  // The new source is not added to the idle list here; it joins when it is first handed back.
  return engine::Instantiate(prefab, parent);
}

// Call once per taken source: the list is not checked for doubles, and a second entry would give
// one source to two overlapping plays.
void AudioSingleEffectPitchBridge::PlayDone(AudioSourcePooledMono* t) { FreeAudioSources.emplace_back(t); }

ENGINE_REGISTER_TYPE(AudioSingleEffectPitchBridge) {
  type.Base<engine::Behaviour>();
  type.Field("MyID", &AudioSingleEffectPitchBridge::MyID);
  type.Field("CanPlay", &AudioSingleEffectPitchBridge::CanPlay);
  type.Field("Clip", &AudioSingleEffectPitchBridge::Clip);
  type.Field("UseClipList", &AudioSingleEffectPitchBridge::UseClipList);
  type.Field("ClipList", &AudioSingleEffectPitchBridge::ClipList);
  type.Field("UseVolumeScaleRange", &AudioSingleEffectPitchBridge::UseVolumeScaleRange);
  type.Field("VolumeScaleRange", &AudioSingleEffectPitchBridge::VolumeScaleRange);
  type.Field("PitchRange", &AudioSingleEffectPitchBridge::PitchRange);
  type.Field("MinTimeBetweenClip", &AudioSingleEffectPitchBridge::MinTimeBetweenClip);
  type.Field("MyTransform", &AudioSingleEffectPitchBridge::MyTransform);
  type.Field("AudioSourcePrefab", &AudioSingleEffectPitchBridge::AudioSourcePrefab);
  // `Play` is overloaded, so the cast is needed to select the member without arguments.
  type.Method("Play",
              static_cast<void (AudioSingleEffectPitchBridge::*)()>(&AudioSingleEffectPitchBridge::Play));
  type.Method("AddToDictionary", &AudioSingleEffectPitchBridge::AddToDictionary);
  type.Reset(&AudioSingleEffectPitchBridge::Reset);
}
