// An updateable gameplay behaviour that forwards the lifecycle and its update to an ordered
// list of child updateables.
#pragma once

#include <vector>

#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/object/Ref.h"

/// `Setup`, `Stop` and `Unsetup` act on the composite itself, then on each child in list order;
/// `Pause` and `Resume` only on the children. `CustomUpdate` updates every child whatever its
/// own flags. In the gameplay manager's list a composite updates its children only with
/// `AllowSelfUpdate`; as a machine's state it is updated by the machine. Empty list entries
/// are skipped (logged in the lifecycle calls).
class GameplayBehaviourBaseUpdateableComposite : public GameplayBehaviourBaseUpdateable {
 public:
  /// The composite runs its `CustomUpdate` from its own per-frame callback.
  bool AllowSelfUpdate = false;
  /// The children, in call order.
  std::vector<engine::Ref<GameplayBehaviourBaseUpdateable>> GameplayBehaviourList;

  /// Its own updateable set-up, then each child's.
  void Setup() override;
  /// Each child's pause only.
  void Pause() override;
  /// Each child's resume only.
  void Resume() override;
  /// Its own updateable stop, then each child's.
  void Stop() override;
  /// Its own updateable unsetup, then each child's.
  void Unsetup(bool isQuittingGameplay) override;
  /// Each child's `CustomUpdate`, whatever the child's flags.
  void CustomUpdate() override;
  /// `CustomUpdate` when `AllowSelfUpdate`, updating and self-updating.
  void Update() override;

 private:
  template <class F>
  void ForEachChild(const char* call, F&& f);
};
