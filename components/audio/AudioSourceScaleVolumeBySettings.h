// Keeps an audio source at the global volume times a local factor that fades can change.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class AudioSource;
}

class AudioManager;

/// Follows the sound manager's effective volume with a settable local factor; the target of the
/// volume fades.
class AudioSourceScaleVolumeBySettings : public engine::Behaviour {
 public:
  /// The source it sets (the own object's source when first placed).
  engine::Ref<engine::AudioSource> _audioSource;

  /// The local factor.
  float LocalVolumeScale() const { return _localVolumeScale; }

  /// Fills `_audioSource` from the own object.
  void Reset();
  /// Applies local factor × effective volume and subscribes to the manager's volume event.
  void OnEnable() override;
  /// Unsubscribes, unless the application is quitting or the manager is gone.
  void OnDisable() override;
  /// Notes that the application quits.
  void OnApplicationQuit() override;

  /// Stores the factor and sets the source's volume to effective volume × `scale`.
  void SetLocalVolumeScale(float scale);
  /// Sets the source's volume to local factor × `volume` (the manager's effective volume).
  void OnVolumeChanged(float volume);

 private:
  ENGINE_REGISTRY_ACCESS;
  /// The local factor on the effective volume.
  float _localVolumeScale = 1.0f;
  void Apply(float volume);
  engine::Ref<AudioManager> _subscribed;
  bool _isQuitting = false;
};
