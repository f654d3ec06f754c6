// Pushes a set of bodies away from a point, optionally moving them to another layer first.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

/// An explosion or a directed push on every listed body, from a centre.
class ExplosionForceEffect : public engine::Behaviour {
 public:
  /// Components destroyed at the first hit (the list is emptied).
  std::vector<engine::Ref<engine::Component>> ComponentsToRemove;
  /// The objects whose bodies are pushed.
  std::vector<engine::Ref<engine::GameObject>> BodyGameObjects;
  /// The physics explosion while on, the directed push otherwise.
  bool _useExplosionForce = true;
  /// Explosion force.
  float _forceAmount = 0;
  /// Explosion upward modifier.
  float _forceUpwardsModifier = 2;
  /// Explosion radius.
  float _explosionRadius = 10;
  /// Push along world z.
  float _forceForward = 0;
  /// Push away from the centre.
  float _forceInDirection = 250;
  /// Push along world y.
  float _forceUp = 100;
  /// Random sign of the sideways push while on.
  bool _randomHorizontalSign = true;
  /// Range of the sideways push along world x.
  engine::Vector2 _randomForceHorizontal{-50, 50};
  /// Flattens the away direction while on.
  bool _setForceYToZero = true;
  /// Moves every hit object to `_changeLayerIndex` while on.
  bool _changeLayerOnHitRigidbodies = true;
  /// The layer hit objects move to.
  int _changeLayerIndex = 0;

  /// Lists the objects of every body on this object and its active children.
  void CacheAllRigidbodiesInChildren();
  /// Hits from this object's position.
  void Hit();
  /// Hits from `t`'s position (own position when null).
  void HitFrom(engine::Transform* t);
  /// Hits from `fromPosition`.
  void HitAt(engine::Vector3 fromPosition);
  /// The same as `HitFrom`.
  void Hit(engine::Transform* t) { HitFrom(t); }
  /// The same as `HitAt`.
  void Hit(engine::Vector3 fromPosition) { HitAt(fromPosition); }
};
