// Gives a canvas without a camera the game camera when it is enabled.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Canvas;
}

/// On enable, a `Canvas` without a world camera gets `CameraManager`'s camera; one with a camera keeps it.
class WorldSpaceAssignCamera : public engine::Behaviour {
 public:
  /// The canvas; the one on the object when placed.
  engine::Ref<engine::Canvas> Canvas;

  void OnEnable() override;
  /// Takes the canvas on the object.
  void Reset();
};
