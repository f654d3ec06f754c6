// One-shot reparenting: listed parent and child pairs, one pair, detaching, and parenting to what
// a ray cast hits. A parent that is the child or lies below it is refused with a warning, since
// the move would make a cycle (a cast that hits the caster's own collider does exactly that).
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Transform;
}

/// One parent and child of `ChangeHierarchy`.
class ChangeHierarchyTransformPair : public engine::Record {
 public:
  /// The new parent.
  engine::Ref<engine::Transform> Parent;
  /// The transform moved under it.
  engine::Ref<engine::Transform> Child;
};

/// Makes each listed child a child of its parent, in list order, keeping world placement.
class ChangeHierarchy : public engine::Behaviour {
 public:
  /// A pair (`TransformPair` of the designer's list).
  using TransformPair = ChangeHierarchyTransformPair;
  /// The pairs (pairs with a missing side are skipped).
  std::vector<std::shared_ptr<TransformPair>> TransformPairList;
  /// Reparents every pair.
  void Execute();
};

/// Makes `ChildToBe` a child of `ParentToBe`, keeping world placement.
class ParentEffect : public engine::Behaviour {
 public:
  /// The new parent (none: a root).
  engine::Ref<engine::Transform> ParentToBe;
  /// The transform moved.
  engine::Ref<engine::Transform> ChildToBe;
  /// Reparents the child.
  void Execute();
};

/// Detaches a transform from its parent, keeping world placement.
class UnparentEffect : public engine::Behaviour {
 public:
  /// The transform detached (the own one when first placed or when unset).
  engine::Ref<engine::Transform> TransformToUnparent;
  /// Fills `TransformToUnparent`.
  void Reset();
  /// Detaches it; it becomes a root.
  void Execute();
};

/// Casts a ray and parents a transform to whatever the ray hits.
class CastAndParentEffect : public engine::Behaviour {
 public:
  /// Layers the ray hits.
  engine::LayerMask Mask = -1;
  /// The ray's length.
  float Distance = 10.0f;
  /// The transform parented (the own one when first placed).
  engine::Ref<engine::Transform> TransformToParent;
  /// The ray starts at its position (the own one when first placed).
  engine::Ref<engine::Transform> TransformToCast;
  /// Cast whenever the component is enabled.
  bool CastOnEnable = false;
  /// The ray's direction (world).
  engine::Vector3 CastDirection{0, -1, 0};

  /// Fills both transforms with the own one.
  void Reset();
  /// Casts when `CastOnEnable`.
  void OnEnable() override;
  /// Casts; on a hit `TransformToParent` goes under the transform hit, keeping world placement.
  void Cast();
};

namespace hierarchy_effects {
/// Reparents `child` under `parent` keeping world placement; refuses, with one warning naming `who`,
/// a parent that is the child or below it. False when refused or a side is missing.
bool Reparent(engine::Transform* child, engine::Transform* parent, const engine::Component* who,
              const char* type);
}  // namespace hierarchy_effects
