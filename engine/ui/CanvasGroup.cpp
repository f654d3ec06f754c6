// Canvas groups and how they combine down the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
// Visits the enabled groups on `go` and above, nearest first, until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  // Walks from the object up through its parents; a null object visits nothing, so the callers
  // keep their starting values.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      // Disabled groups are skipped before their flag is read, so they cannot cut the walk short
      // either.
      if (!g->isActiveAndEnabled()) continue;
      f(*g);
      stop = stop || g->ignoreParentGroups();
    }
    // Tested only after the whole object is done, so an ignoring group still applies itself, as do
    // the others beside it.
    if (stop) return;
  }
}
}  // namespace

void CanvasGroup::set_alpha(float value) { alpha_ = Mathf::Clamp01(value); }

// Starts at 1, the result without groups. Alphas of 0.5 on the object and 0.5 on a parent give
// 0.25.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable(); });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts(); });
  return ok;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::CanvasGroup) {
  type.Base<Behaviour>();
  // Binds the member itself, so a write through this entry skips the clamp in `set_alpha`.
  type.Field("alpha", &CanvasGroup::alpha_);
  type.Field("interactable", &CanvasGroup::interactable_);
  type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
  type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
  type.Method("set_alpha", &CanvasGroup::set_alpha);
  type.Method("set_interactable", &CanvasGroup::set_interactable);
  type.Method("set_blocksRaycasts", &CanvasGroup::set_blocksRaycasts);
}
