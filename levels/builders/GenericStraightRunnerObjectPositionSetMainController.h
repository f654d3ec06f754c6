// One-of-a-row groups: of the members standing at the same z, taking one sends the others away.
#pragma once

#include <map>
#include <vector>

#include "core/gameplay/GameplayBehaviourBase.h"
#include "engine/object/Ref.h"
#include "levels/builders/GenericStraightRunnerObjectPositionSetController.h"

/// Gameplay behaviour that groups every `GenericStraightRunnerObjectPositionSetController` of the
/// scene by its world z at `Setup`; list it after the builder that spawns them.
class GenericStraightRunnerObjectPositionSetMainController : public GameplayBehaviourBase {
 public:
  /// World z (compared exactly) → the members standing there, in search order.
  std::map<float, std::vector<engine::Ref<GenericStraightRunnerObjectPositionSetController>>> _dict;

  /// Groups the active members of the scene and listens to each one's `OnActivate` (a member
  /// already listened to from an earlier set-up is refused as a duplicate by the event).
  void Setup() override;
  /// Forgets the groups; the subscriptions stay.
  void Unsetup(bool isQuittingGameplay) override;
  /// A member was taken: every other member of its current z's group is deactivated. A member
  /// whose z has no group (it moved, or it came after `Setup`) logs a warning and nothing else.
  void OnActivate(engine::Ref<GenericStraightRunnerObjectPositionSetController> go);
};
