// Gives chosen material slots of a renderer copies of their materials, each showing a random cell
// of a texture atlas.
#pragma once

#include <vector>

#include "core/utilities/VectorUtilityZyr.h"
#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// `Execute` copies the materials the renderer held at the first call, in the slots of
/// `MaterialIndexList`, and gives each copy the main texture offset `BaseOffsetVector` +
/// (`OffsetVector.x` × i / `OffsetVectorRange.x`, `OffsetVector.y` × j / `OffsetVectorRange.y`), i and j
/// whole random numbers from 0 to the range (both ends included; a range of 0 gives 0). The copies of an
/// earlier call are destroyed first, and the last ones with the component.
class RandomMaterialsInstance : public engine::Behaviour {
 public:
  /// The renderer whose slots get copies.
  engine::Ref<engine::Renderer> Renderer;
  /// The slots copied; a slot the renderer lacks is skipped with a warning.
  std::vector<int> MaterialIndexList{0};
  /// `Execute` when enabled.
  bool ExecuteOnEnable = true;
  /// Offset across the whole atlas, per axis.
  engine::Vector2 OffsetVector{0.0f, 1.0f};
  /// Offset added to every cell's.
  engine::Vector2 BaseOffsetVector;
  /// Atlas cells per axis.
  Vector2Int OffsetVectorRange{4, 1};

  /// Makes the copies and puts them on the renderer.
  void Execute();
  /// The renderer's materials as last given by `Execute` (copies in the listed slots).
  const std::vector<engine::Ref<engine::Material>>& materialInstances() const {
    return _materialInstanceList;
  }

  /// `Execute` with `ExecuteOnEnable`.
  void OnEnable() override;
  /// Destroys the copies.
  void OnDestroy() override;

 private:
  void DestroyCopies();
  std::vector<engine::Ref<engine::Material>> _materialInstanceList;
  std::vector<engine::Ref<engine::Material>> _sourceMaterials;
  std::vector<engine::Ref<engine::Material>> _copies;
  bool _hasSources = false;
};
