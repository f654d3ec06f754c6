// Keeps a looping source (ambience, engine hum) at the global volume times its own factor.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class AudioSource;
}

class AudioManager;

/// Follows the sound manager's effective volume while enabled.
class AudioLoopedStandaloneVolume : public engine::Behaviour {
 public:
  /// Factor on the effective volume.
  float VolumeScale = 1.0f;
  /// The source it sets (the own object's source when first placed).
  engine::Ref<engine::AudioSource> AudioSource;

  /// Fills `AudioSource` from the own object.
  void Reset();
  /// Subscribes to the manager's volume event and applies the current effective volume at once
  /// (1 when the scene has no manager).
  void OnEnable() override;
  /// Unsubscribes from the manager it subscribed to, while that manager exists.
  void OnDisable() override;
  /// Sets the source's volume to `VolumeScale` × `volume`.
  void OnVolumeChanged(float volume);

 private:
  engine::Ref<AudioManager> _subscribed;
};
