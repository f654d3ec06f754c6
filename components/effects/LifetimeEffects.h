// One-shot creation and removal: copies of templates at random listed places, a copy at a place,
// destroying objects now or after a time (scaled or real), and handing a pooled object back after
// a time. Each enabling starts the clock again, so a pooled object spawned again gets its full time.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Transform;
}

/// Places `_count` template copies at random listed transforms, using no place and no template twice
/// within a pass through its list.
class InstantiateAtRandomPositionsEffect : public engine::Behaviour {
 public:
  /// Copies made per `Execute`.
  int _count = 0;
  /// Parent of the copies (the own transform when first placed).
  engine::Ref<engine::Transform> _parent;
  /// The places (entries that no longer exist are skipped).
  std::vector<engine::Ref<engine::Transform>> _transformList;
  /// The templates (entries that no longer exist are skipped).
  std::vector<engine::Ref<engine::GameObject>> _prefabList;
  /// Execute whenever enabled.
  bool _executeOnEnable = false;

  /// Fills `_parent`.
  void Reset();
  /// `Execute` when `_executeOnEnable`.
  void OnEnable() override;
  /// Makes the copies; with `_count` above 0 and an empty list, one error and nothing is made.
  void Execute();
};

/// Makes a copy of a template at the own place or at a given transform.
class InstantiateTrigger : public engine::Behaviour {
 public:
  /// The template.
  engine::Ref<engine::GameObject> Prefab;
  /// Parent of copies made at a given transform (none: a root).
  engine::Ref<engine::Transform> OptionalParentTransform;
  /// A copy at the own position, no rotation, no parent.
  void Execute();
  /// A copy at the transform's position and rotation, under `OptionalParentTransform` (by name:
  /// "ExecuteAtTransform").
  void Execute(engine::Transform* referenceTransform);
};

/// Destroys the own or a given object.
class DestroyEffect : public engine::Behaviour {
 public:
  /// Destroys the own object.
  void DestroyThisGameObject();
  /// Destroys `go` (nothing for none).
  void DestroyCustomGameObject(engine::GameObject* go);
};

/// Destroys its object a set time after each enabling, on scaled or on real time.
class DestroyTimed : public engine::Behaviour {
 public:
  /// Seconds from enabling to destruction.
  float TimeToDestoy = 1.0f;
  /// Count real time (runs through pauses), else scaled game time.
  bool UseUnscaledTime = false;
  /// Real time at the last enabling.
  float _startTime = 0.0f;

  /// Starts the clock.
  void OnEnable() override;
  /// Stops a scaled clock, so a disabled object is not destroyed behind its back.
  void OnDisable() override;
  /// Checks the real-time clock.
  void Update() override;
  /// Destroys the own object (what the clock ends in).
  virtual void DestroyCustom();

 protected:
  /// Real time, with `UseUnscaledTime`, as the subclasses choose.
  virtual bool CountsRealTime() const { return UseUnscaledTime; }

 private:
  engine::Routine ScaledClock(float seconds);
  bool _clockRunning = false;
};

/// `DestroyTimed` that always counts real time.
class DestroyTimedUnscaled : public DestroyTimed {
 protected:
  bool CountsRealTime() const override { return true; }
};

/// Hands its object back to the pool a set time after each enabling.
class DespawnTimed : public DestroyTimed {
 public:
  /// The pooled instance handed back (the own transform when unset).
  engine::Ref<engine::Transform> MyTransform;
  /// Fills `MyTransform`.
  void Reset();
  /// Back to the pool without reparenting, as a normal despawn.
  void DestroyCustom() override;
};
