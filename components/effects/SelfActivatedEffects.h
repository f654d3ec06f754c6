// Effects with one operation and no completion report, one that runs itself at a moment of its
// component's life, the event-raising kind of it, and the plain transform placer.
#pragma once

#include <memory>
#include <vector>

#include "core/conditions/SerializableConditionBase.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"

namespace engine {
class Transform;
}

/// An effect with one action, `Execute`, and no completion report; callers invoke it directly.
class EffectBase : public engine::Behaviour {
 public:
  /// The effect's action.
  virtual void Execute() = 0;
};

/// An effect that executes itself at the one moment of its life the designer picks.
class EffectSelfActivatedBase : public EffectBase {
 public:
  /// The moments an effect can run itself at. Stored as numbers: keep them.
  enum class TriggerType {
    /// Once, when the component wakes.
    Awake = 0,
    /// Once, before its first frame.
    Start = 1,
    /// Every time it is enabled.
    OnEnable = 2,
    /// Every time it is disabled.
    OnDisable = 3,
    /// When it is destroyed.
    OnDestroy = 4,
  };

  /// The moment at which the effect executes itself.
  TriggerType ActivationTriggerType = TriggerType::Awake;
  /// Conditions kept for the designer; execution never consults them.
  std::vector<std::shared_ptr<SerializableConditionBase>> ConditionList;

  /// Each handler executes when `ActivationTriggerType` holds its moment. Overrides call these.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RunAt(TriggerType moment);
};

/// A self-activated effect whose action is a designer-bound event.
class EffectConditionEventBase : public EffectSelfActivatedBase {
 public:
  /// Raised by `Execute`.
  engine::WiredEvent<> Event;
  /// Raises `Event`.
  void Execute() override;
};

/// Puts a transform at a fixed position when `Execute` is called (bound to designers' events).
class EffectSetTransformPosition : public engine::Behaviour {
 public:
  /// The transform placed (the own one when first placed).
  engine::Ref<engine::Transform> TransformToSet;
  /// The position written.
  engine::Vector3 PositionToSet;
  /// Write the local position, else the world position.
  bool IsLocalPosition = true;

  /// Fills `TransformToSet` with the own transform.
  void Reset();
  /// Places `TransformToSet`; nothing when it is not set.
  void Execute();
};

ENGINE_ENUM_NAME(EffectSelfActivatedBase::TriggerType, "EffectSelfActivatedBase.TriggerType")
