// One member of a one-of-a-row group: an object that, once taken, makes the others standing at
// the same z go away.
#pragma once

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/WiredEvent.h"

/// A member of a row group, grouped by the world z of `_transform` at the main controller's `Setup`.
class GenericStraightRunnerObjectPositionSetController : public engine::Behaviour {
 public:
  /// The transform whose world z places the member in its row; the own transform when added.
  engine::Ref<engine::Transform> _transform;
  /// Raised by `Activate` with this member; the main controller listens. Listeners may destroy objects.
  SafeEvent<engine::Ref<GenericStraightRunnerObjectPositionSetController>> OnActivate;
  /// Raised by `Deactivate`: the designer's reaction (hide, fade) to another member being taken.
  engine::WiredEvent<> OnDeactivate;

  /// World z of `_transform` (of the own transform when it is empty).
  float Z() const;
  /// This member was taken (designer command, e.g. from a pickup): raises `OnActivate`.
  void Activate();
  /// Another member of the row was taken: raises `OnDeactivate`.
  void Deactivate();

  /// Editor hook: `_transform` becomes the own transform.
  void Reset();
};
