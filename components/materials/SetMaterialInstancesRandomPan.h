// Gives each listed renderer its own copy of its material, each copy showing a different cell of
// a texture atlas.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// The first `Execute` gives every renderer of `RendererList` a copy of its shared material; every call
/// then gives each copy, in list order, main texture offset `OffsetVector` × k / `OffsetVectorRange` with k
/// drawn without replacement from 0 .. `OffsetVectorRange` − 1, so no two copies share a cell while there
/// are enough cells (with more copies the pool is refilled, with one warning). The copies are destroyed with
/// the component.
class SetMaterialInstancesRandomPan : public engine::Behaviour {
 public:
  /// The renderers (every renderer below the component, filled when it is first placed).
  std::vector<engine::Ref<engine::Renderer>> RendererList;
  /// `Execute` when enabled.
  bool ExecuteOnEnable = true;
  /// Offset across the whole atlas.
  engine::Vector2 OffsetVector{0.0f, 1.0f};
  /// Atlas cells (below 1 counts as 1).
  int OffsetVectorRange = 16;

  /// Fills `RendererList` with every renderer below the component.
  void Reset();
  /// Makes the copies once, then draws new cells.
  void Execute();
  /// The copies made, in `RendererList` order.
  const std::vector<engine::Ref<engine::Material>>& materialInstances() const {
    return _materialInstanceList;
  }

  /// `Execute` with `ExecuteOnEnable`.
  void OnEnable() override;
  /// Destroys the copies.
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::Material>> _materialInstanceList;
};
