// One-shot material changes on renderers: by a bool, by an index, per record, whole arrays, one
// random material into chosen slots, and the sorting-order holder. Listed renderers that no longer
// exist are skipped; an index outside its list is one error naming index and count, and nothing
// changes.
#pragma once

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

/// Gives every listed renderer one of two shared materials by a bool.
class MaterialChangeByBoolEffect : public engine::Behaviour {
 public:
  /// The material for true.
  engine::Ref<engine::Material> MaterialForTrue;
  /// The material for false.
  engine::Ref<engine::Material> MaterialForFalse;
  /// The renderers changed.
  std::vector<engine::Ref<engine::Renderer>> RendererList;
  /// Sets `MaterialForTrue` or `MaterialForFalse`.
  void Execute(bool value);
};

/// Gives every listed renderer the shared material at an index of `MaterialList`.
class MaterialChangeByIndexEffect : public engine::Behaviour {
 public:
  /// The materials chosen from.
  std::vector<engine::Ref<engine::Material>> MaterialList;
  /// The renderers changed.
  std::vector<engine::Ref<engine::Renderer>> RendererList;
  /// Sets `MaterialList[index]`.
  void Execute(int index);
};

/// One renderer and the materials `ChangeMaterialEffect` picks for it.
class ChangeMaterialEffectMaterialData : public engine::Record {
 public:
  /// The renderer changed.
  engine::Ref<engine::Renderer> Renderer;
  /// Its materials by slot index.
  std::vector<engine::Ref<engine::Material>> MaterialList;
  /// Gives the renderer `MaterialList[index]` (false, changing nothing, when out of range).
  bool SetToIndex(int index) const;
};

/// Gives each record's renderer its own material at a shared index.
class ChangeMaterialEffect : public engine::Behaviour {
 public:
  /// A record (`MaterialData` of the designer's list).
  using MaterialData = ChangeMaterialEffectMaterialData;
  /// Change to `IndexOnEnable` whenever enabled.
  bool SetIndexOnEnable = true;
  /// The index set on enable.
  int IndexOnEnable = 0;
  /// The records.
  std::vector<std::shared_ptr<MaterialData>> MaterialDataList;

  /// `ChangeMaterialToSlotIndex(IndexOnEnable)` when `SetIndexOnEnable`.
  void OnEnable() override;
  /// Every record's renderer gets its material at `index`; one error and no change when any record
  /// lacks that index.
  void ChangeMaterialToSlotIndex(int index);
};

/// Gives every listed renderer the whole material list as its shared-material array.
class SetMaterialsToRenderersEffect : public engine::Behaviour {
 public:
  /// Execute whenever enabled.
  bool ExecuteOnEnable = true;
  /// The array set.
  std::vector<engine::Ref<engine::Material>> MaterialList;
  /// The renderers (all of the object and its children when first placed).
  std::vector<engine::Ref<engine::Renderer>> RendererList;

  /// Fills `RendererList`.
  void Reset();
  /// `Execute` when `ExecuteOnEnable`.
  void OnEnable() override;
  /// Sets the array on every listed renderer.
  void Execute();
};

/// One renderer slot of `SetRandomMaterialIndexed`.
class SetRandomMaterialIndexedRendererData : public engine::Record {
 public:
  /// The renderer changed.
  engine::Ref<engine::Renderer> Renderer;
  /// The slot of its shared-material array replaced.
  int Index = 0;
};

/// Draws one material and puts it into the chosen slot of every listed renderer.
class SetRandomMaterialIndexed : public engine::Behaviour {
 public:
  /// A slot (`RendererData` of the designer's list).
  using RendererData = SetRandomMaterialIndexedRendererData;
  /// The slots.
  std::vector<std::shared_ptr<RendererData>> RendererDataList;
  /// The materials drawn from.
  std::vector<engine::Ref<engine::Material>> MaterialList;
  /// Execute whenever enabled.
  bool ExecuteOnEnable = true;

  /// `Execute` when `ExecuteOnEnable`.
  void OnEnable() override;
  /// Draws one material and sets it into every slot; one error and no change when a slot is outside
  /// its renderer's array or the list is empty.
  void Execute();
};

/// Holds a renderer for the editor's sorting-order tools; it does nothing at run time.
class SetRendererSortingOrder : public engine::Behaviour {
 public:
  /// The renderer (the own one when first placed).
  engine::Ref<engine::Renderer> Renderer;
  /// Fills `Renderer`.
  void Reset();
};
