// Mouse drags on the world plane z = 0 forwarded, as world offsets, to a movable object.
#pragma once

#include "components/input/IProxyMovable.h"
#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

/// Updates while the level is played: a press of the primary mouse button remembers the world
/// point under the mouse, each held frame hands the movable the offset to the new point times
/// `Speed`. Points come from the main camera of `CameraManager`; a frame whose ray runs parallel
/// to the plane moves nothing. A press that begins over an interface element is left alone until
/// it is lifted (with `CheckPointerOverObjects`).
class ProxyMovableMouseInputController : public GameplayBehaviourBaseUpdateable {
 public:
  /// The scene component that is moved; it must implement `IProxyMovable`.
  engine::Ref<engine::Component> IProxyMovableBehaviour;
  /// Factor on the world offset.
  float Speed = 1.0f;
  /// Leave presses that begin over an interface element alone until they are lifted (off by default).
  bool CheckPointerOverObjects = false;

  /// Checks that `IProxyMovableBehaviour` is an `IProxyMovable` (a warning when it is none).
  void Awake() override;
  /// One frame of the drag.
  void CustomUpdate() override;

  /// World point of the last press or held frame.
  const engine::Vector3& LastWorldPosition() const { return _lastWorldPosition; }

 private:
  // The world point on z = 0 under `screenPosition`; false when there is no camera or the ray
  // runs parallel to the plane.
  bool WorldPointAt(const engine::Vector3& screenPosition, engine::Vector3& point);
  // `IProxyMovableBehaviour` seen as an `IProxyMovable` (null when empty, dead or not one).
  IProxyMovable* Movable() const;

  engine::Vector3 _lastWorldPosition;
  // A press is being followed (it began in play, with a defined point).
  bool _isDragging = false;
  bool _warnedNoCamera = false;
};
