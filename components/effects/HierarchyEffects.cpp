// The reparenting effects and their shared cycle check.
#include "components/effects/HierarchyEffects.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeRegistry.h"

namespace hierarchy_effects {

// Moves transforms to new parents while keeping their world placement. Three of the effects go
// through Reparent, which refuses a move that would close a loop in the hierarchy; UnparentEffect
// calls SetParent directly, because having no parent cannot close one. The callers ignore the
// returned bool, so a refusal shows only as the logged warning.
bool Reparent(engine::Transform* child, engine::Transform* parent, const engine::Component* who,
              const char* type) {
  if (!child) return false;
  // The test also covers the child itself as parent. With B below A, moving A under B or under A
  // is refused, while a null parent skips the test and makes the child a root.
  if (parent && parent->IsChildOf(child)) {
    engine::Log::Warning(std::string(type) + " - \"" + parent->gameObject()->name() + "\" is \"" +
                             child->gameObject()->name() + "\" or lies below it; on \"" + who->name() +
                             "\" the hierarchy is left as it is",
                         who);
    return false;
  }
  child->SetParent(parent, true);
  return true;
}

}  // namespace hierarchy_effects

void ChangeHierarchy::Execute() {
  // Each pair meets the hierarchy the earlier pairs left. If the first puts B under A, a second
  // pair asking for A under B is refused.
  for (const std::shared_ptr<TransformPair>& pair : TransformPairList) {
    // The parent is tested here because Reparent would take a null one as a request to detach the
    // child.
    if (!pair || !pair->Child || !pair->Parent) continue;
    hierarchy_effects::Reparent(pair->Child.get(), pair->Parent.get(), this, "ChangeHierarchy");
  }
}

void ParentEffect::Execute() {
  hierarchy_effects::Reparent(ChildToBe.get(), ParentToBe.get(), this, "ParentEffect");
}

void UnparentEffect::Reset() { TransformToUnparent = engine::Ref<engine::Transform>(transform()); }

void UnparentEffect::Execute() {
  // Reset writes the own transform into the field, so the dereference below has a target and later
  // calls keep using it.
  if (!TransformToUnparent) Reset();
  TransformToUnparent->SetParent(nullptr, true);
}

void CastAndParentEffect::Reset() {
  TransformToParent = engine::Ref<engine::Transform>(transform());
  TransformToCast = engine::Ref<engine::Transform>(transform());
}

void CastAndParentEffect::OnEnable() {
  if (CastOnEnable) Cast();
}

void CastAndParentEffect::Cast() {
  engine::Transform* from = TransformToCast.get();
  // Only the ray's origin needs a check before the cast; a missing TransformToParent is turned
  // away quietly by Reparent.
  if (!from) {
    engine::Log::Warning(
        "CastAndParentEffect - no transform to cast from on \"" + name() + "\"; nothing is cast", this);
    return;
  }
  engine::RaycastHit hit;
  // A miss leaves the current parent in place; it does not detach anything.
  if (!engine::Physics::Raycast(from->position(), CastDirection, hit, Distance, Mask)) return;
  hierarchy_effects::Reparent(TransformToParent.get(), hit.transform(), this, "CastAndParentEffect");
}

ENGINE_REGISTER_TYPE(ChangeHierarchyTransformPair) {
  type.Field("Parent", &ChangeHierarchyTransformPair::Parent);
  type.Field("Child", &ChangeHierarchyTransformPair::Child);
}
ENGINE_REGISTER_TYPE(ChangeHierarchy) {
  type.Base<engine::Behaviour>();
  type.Field("TransformPairList", &ChangeHierarchy::TransformPairList);
  type.Method("Execute", &ChangeHierarchy::Execute);
}
ENGINE_REGISTER_TYPE(ParentEffect) {
  type.Base<engine::Behaviour>();
  type.Field("ParentToBe", &ParentEffect::ParentToBe);
  type.Field("ChildToBe", &ParentEffect::ChildToBe);
  type.Method("Execute", &ParentEffect::Execute);
}
ENGINE_REGISTER_TYPE(UnparentEffect) {
  type.Base<engine::Behaviour>();
  type.Field("TransformToUnparent", &UnparentEffect::TransformToUnparent);
  type.Method("Execute", &UnparentEffect::Execute);
  type.Reset(&UnparentEffect::Reset);
}
ENGINE_REGISTER_TYPE(CastAndParentEffect) {
  using T = CastAndParentEffect;
  type.Base<engine::Behaviour>();
  type.Field("Mask", &T::Mask);
  type.Field("Distance", &T::Distance);
  type.Field("TransformToParent", &T::TransformToParent);
  type.Field("TransformToCast", &T::TransformToCast);
  type.Field("CastOnEnable", &T::CastOnEnable);
  type.Field("CastDirection", &T::CastDirection);
  type.Method("Cast", &T::Cast);
  type.Reset(&T::Reset);
}
