// The listener: the component that hears the scene, and the global listener volume and pause.
#pragma once

#include "engine/object/Component.h"

namespace engine {

/// Hears the scene. Its volume and pause are global to the runtime's mixer.
class AudioListener : public Behaviour {
 public:
  /// Volume of everything heard, as set; the mix clamps it to [0, 1] and takes NaN as 0.
  static float volume();
  static void set_volume(float value);
  /// While true no sound advances (voices keep their places).
  static bool pause();
  static void set_pause(bool value);
};

}  // namespace engine
