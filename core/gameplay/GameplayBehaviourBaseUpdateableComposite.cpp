// The composite updateable: lifecycle and update forwarded to its children in list order.
#include "core/gameplay/GameplayBehaviourBaseUpdateableComposite.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Fans one call out to an ordered list of children. The public calls hand a small lambda to one
// shared loop, which skips empty entries and reports them under the call name it is given. Set-up,
// stop and unsetup run the base step first, which drives this object's own updating flag; the
// per-frame path goes from `Update` through `CustomUpdate` to the children.
template <class F>
void GameplayBehaviourBaseUpdateableComposite::ForEachChild(const char* call, F&& f) {
  // The length is read at every step: a child added during the loop is reached in it.
  for (std::size_t i = 0; i < GameplayBehaviourList.size(); ++i) {
    // Copied into a local `Ref`: the call may add children, and a reference into the vector would
    // dangle when it grows.
    engine::Ref<GameplayBehaviourBaseUpdateable> child = GameplayBehaviourList[i];
    if (!child) {
      if (call)
        engine::Log::Error(std::string("GameplayBehaviourBaseUpdateableComposite.") + call + " - child " +
                               std::to_string(i) + " is empty; skipped",
                           this);
      continue;
    }
    f(*child);
  }
}

void GameplayBehaviourBaseUpdateableComposite::Setup() {
  GameplayBehaviourBaseUpdateable::Setup();
  ForEachChild("Setup", [](GameplayBehaviourBaseUpdateable& c) { c.Setup(); });
}

void GameplayBehaviourBaseUpdateableComposite::Pause() {
  // The base step is left out, so a pause does not touch this object's own updating flag or a
  // pending one-frame start.
  ForEachChild("Pause", [](GameplayBehaviourBaseUpdateable& c) { c.Pause(); });
}

void GameplayBehaviourBaseUpdateableComposite::Resume() {
  ForEachChild("Resume", [](GameplayBehaviourBaseUpdateable& c) { c.Resume(); });
}

void GameplayBehaviourBaseUpdateableComposite::Stop() {
  GameplayBehaviourBaseUpdateable::Stop();
  ForEachChild("Stop", [](GameplayBehaviourBaseUpdateable& c) { c.Stop(); });
}

void GameplayBehaviourBaseUpdateableComposite::Unsetup(bool isQuittingGameplay) {
  GameplayBehaviourBaseUpdateable::Unsetup(isQuittingGameplay);
  ForEachChild("Unsetup",
               [isQuittingGameplay](GameplayBehaviourBaseUpdateable& c) { c.Unsetup(isQuittingGameplay); });
}

void GameplayBehaviourBaseUpdateableComposite::CustomUpdate() {
  // Per frame: empty entries are skipped without a log line each frame.
  ForEachChild(nullptr, [](GameplayBehaviourBaseUpdateable& c) { c.CustomUpdate(); });
}

void GameplayBehaviourBaseUpdateableComposite::Update() {
  // Stricter than the base test: `AllowSelfUpdate` is off by default, so children updated through
  // an owner are not updated a second time from here.
  if (AllowSelfUpdate && IsUpdatingInGameplay() && IsSelfUpdating) CustomUpdate();
}

ENGINE_REGISTER_TYPE(GameplayBehaviourBaseUpdateableComposite) {
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("AllowSelfUpdate", &GameplayBehaviourBaseUpdateableComposite::AllowSelfUpdate);
  type.Field("GameplayBehaviourList", &GameplayBehaviourBaseUpdateableComposite::GameplayBehaviourList);
}
