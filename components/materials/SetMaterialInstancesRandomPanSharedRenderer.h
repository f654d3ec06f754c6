// Gives each group of renderers one shared copy of a material, each group's copy showing a
// different cell of a texture atlas.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// As `SetMaterialInstancesRandomPan`, with one copy per group, made from the shared material of the
/// group's first renderer and given to every renderer of the group.
class SetMaterialInstancesRandomPanSharedRenderer : public engine::Behaviour {
 public:
  /// One group of renderers sharing one copy.
  struct RendererData : engine::Record {
    /// The group; the first renderer's material is copied.
    std::vector<engine::Ref<engine::Renderer>> RendererList;
  };

  /// The groups.
  std::vector<RendererData> RendererList;
  /// `Execute` when enabled.
  bool ExecuteOnEnable = true;
  /// Offset across the whole atlas.
  engine::Vector2 OffsetVector{0.0f, 1.0f};
  /// Atlas cells (below 1 counts as 1).
  int OffsetVectorRange = 16;

  /// Makes the copies once, then draws new cells.
  void Execute();
  /// The copies made, one per group that had a material.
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
