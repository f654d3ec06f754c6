// Adds a level's baked navigation data to the navigation system at set-up and clears it afterwards.
#pragma once

#include "core/gameplay/GameplayBehaviourBase.h"

class NavMeshDataModel;

/// Gameplay entry that loads navigation data from the current level's template or from the scene.
class NavMeshSurfaceGameplayBehaviour : public GameplayBehaviourBase {
 public:
  /// Take the holder from the current level's template instead of the scene.
  bool GetNavMeshDataFromCurrentLevelData = false;
  /// Clear the data when the level is won or lost (it is always cleared at unset-up).
  bool ClearNavMeshOnStop = false;

  /// Adds the holder's data; one error and nothing added when there is no holder or no data.
  void Setup() override;
  /// Clears the data when `ClearNavMeshOnStop`.
  void Stop() override;
  /// Removes all navigation data.
  void Unsetup(bool isQuittingGameplay) override;
  /// Removes all navigation data from the navigation system (for wired events).
  void ClearNavMeshData();

 private:
  NavMeshDataModel* FindHolder() const;
};
