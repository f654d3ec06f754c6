// One-shot camera and light settings: a camera's near clip plane and a light's shadow kind.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"

namespace engine {
class Camera;
}

/// Sets the near clip plane of a camera (the scene's main one when unset).
class SetCameraNearPlaneEffect : public engine::Behaviour {
 public:
  /// The camera (none: the main camera).
  engine::Ref<engine::Camera> Camera;
  /// The near clip plane written.
  float NearClipPlaneValue = 0.3f;
  /// Writes it.
  void Execute();
};

/// Sets a light's shadow kind.
class SetLightShadowsMode : public engine::Behaviour {
 public:
  /// The light.
  engine::Ref<engine::Light> Light;
  /// The kind of `Apply()`.
  engine::LightShadows LightShadowsType = engine::LightShadows::Hard;
  /// Sets `LightShadowsType`.
  void Apply() { Apply(static_cast<int>(LightShadowsType)); }
  /// Sets the kind numbered `typeValue` (0 none, 1 hard, 2 soft; by name: "ApplyValue"); another number
  /// is one warning and nothing changes.
  void Apply(int typeValue);
};
