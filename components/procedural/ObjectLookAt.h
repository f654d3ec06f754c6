// Designer command that turns its object to face another one.
#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

/// `LookAt()` turns the own object to face `LookAtObject` (world up).
class ObjectLookAt : public engine::Behaviour {
 public:
  /// What to face (nothing turns while it is empty).
  engine::Ref<engine::Transform> LookAtObject;

  /// Designer command: faces `LookAtObject` now.
  void LookAt();
};
