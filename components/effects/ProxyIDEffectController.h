// The scene's registry of sequence effects by ID, with a full-scene scan on a lookup miss.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class SequenceEffectBase;

/// One per scene. Holds at most one effect per ID (the first registered wins); effects enter it
/// while enabled when they ask to, and through the scan that a lookup miss runs.
class ProxyIDEffectController : public engine::Behaviour {
 public:
  /// ID → effect.
  std::unordered_map<std::string, engine::Ref<SequenceEffectBase>> _idToEffectDict;

  /// The cached registry while it lives, else the first one in the loaded scenes (empty when none).
  static engine::Ref<ProxyIDEffectController> Instance();
  /// Enters `e` under its ID: nothing for an empty ID or when `e` holds it already; an ID held by
  /// another live effect is refused with an error and the registered effect stays.
  void Register(SequenceEffectBase* e);
  /// Removes the entry of `e`'s ID (when not empty), whichever effect it holds.
  void Unregister(SequenceEffectBase* e);
  /// The effect under `id`. On a miss every effect on an active scene object is registered and the map
  /// is asked again; a second miss logs an error and gives none.
  engine::Ref<SequenceEffectBase> GetEffect(const std::string& id);
};
