// A gameplay behaviour state that shows and hides a view of the interface layer.
#pragma once

#include "core/gameplay/GameplayBehaviourBaseState.h"
#include "core/views/ViewBase.h"
#include "engine/object/Ref.h"

/// Shows its view while the state is live. Without a view the state still runs: `Initialize`
/// reports the missing view once and `Show`/`Hide` do nothing.
class GameplayBehaviourBaseStateWithView : public GameplayBehaviourBaseState {
 public:
  /// The view (an interface view; switching it enables and disables its canvas).
  engine::Ref<ViewBase> View;

  /// `Hide()`, then the view's `Initialize()`.
  void Initialize() override;
  /// The view's `Show()`.
  void Show() override;
  /// The view's `Hide()`.
  void Hide() override;
};
