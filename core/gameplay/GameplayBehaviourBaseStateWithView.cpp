// The state with a view: the view is hidden and prepared when the machine starts.
#include "core/gameplay/GameplayBehaviourBaseStateWithView.h"

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

void GameplayBehaviourBaseStateWithView::Initialize() {
  Hide();
  if (!View) {
    engine::Log::Error("GameplayBehaviourBaseStateWithView - View is not set on state \"" + ID + "\"", this);
    return;
  }
  View->Initialize();
}

void GameplayBehaviourBaseStateWithView::Show() {
  if (View) View->Show();
}

void GameplayBehaviourBaseStateWithView::Hide() {
  if (View) View->Hide();
}

ENGINE_REGISTER_TYPE(GameplayBehaviourBaseStateWithView) {
  type.Base<GameplayBehaviourBaseState>();
  type.Field("View", &GameplayBehaviourBaseStateWithView::View);
}
