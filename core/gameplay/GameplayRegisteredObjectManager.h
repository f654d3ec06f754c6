// The gameplay behaviour that destroys the registered objects when the level stops or is unset.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"
#include "core/gameplay/GameplayRegisteredObject.h"
#include "engine/object/Ref.h"

/// Scene singleton in the gameplay manager's list. `Stop` destroys the objects of the stop set;
/// `Unsetup` those of the stop set and of the unsetup set. Destruction takes effect at the end
/// of the frame, so the members' own unregistration then finds the sets already emptied.
class GameplayRegisteredObjectManager : public GameplayBehaviourBase {
 public:
  /// Objects destroyed at the next `Stop` or `Unsetup`.
  engine::RefSet<GameplayRegisteredObject> StopUnregisterObjectHashSet;
  /// Objects destroyed at the next `Unsetup`.
  engine::RefSet<GameplayRegisteredObject> UnsetupUnregisterObjectHashSet;

  /// The cached instance while it lives, else the first one found in the loaded scenes.
  static engine::Ref<GameplayRegisteredObjectManager> Instance();

  /// Adds `go` to the set its `ShouldBeDestroyedOnStop` names.
  void Register(GameplayRegisteredObject* go);
  /// Removes `go` from the set its flag names now.
  void Unregister(GameplayRegisteredObject* go);

  /// Nothing.
  void Setup() override {}
  /// Destroys the stop set's objects (end of frame) and empties it.
  void Stop() override;
  /// As `Stop`, then the same for the unsetup set.
  void Unsetup(bool isQuittingGameplay) override;

 private:
  static void DestroyAll(engine::RefSet<GameplayRegisteredObject>& set);
};
