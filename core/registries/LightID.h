// The light ID tag and its scene registry.
#pragma once

#include <string>
#include <unordered_map>

#include "core/registries/IDRegistry.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Light;
}  // namespace engine

class LightID;

/// Maps IDs to enabled `LightID` tags; a duplicate ID is refused with an error.
class LightIDController : public IDRegistry<LightIDController, LightID> {
 public:
  /// The tag registered under the ID (empty when none, silent).
  engine::Ref<LightID> GetLightID(const std::string& lightID) const;

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<LightID>> _lightIDToAnimatorID;

 private:
  friend IDRegistry;
  static constexpr auto kEntries = &LightIDController::_lightIDToAnimatorID;
  static constexpr const char* kName = "LightIDController";
  static constexpr const char* kTagName = "LightID";
};

/// Tags a light with an ID.
class LightID : public RegisteredIDTag<LightID, LightIDController> {
 public:
  /// The light (taken from the own object when first placed).
  engine::Ref<engine::Light> _light;
  /// The tagged light.
  engine::Light* Light() const { return _light.get(); }

  /// Fills `_light` from the own object.
  void Reset();
};
