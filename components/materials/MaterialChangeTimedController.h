// Swaps the shared materials of groups of renderers through a list, one step every few seconds.
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// While enabled, the routine "CRT" waits `SwitchDelay` and moves every group to its next material
/// (index 1 first, wrapping). Disabling stops it and gives every renderer the material it had at the
/// enable; the groups keep their index. A group without materials is skipped with a warning.
class MaterialChangeTimedController : public engine::Behaviour {
 public:
  /// One group of renderers stepping through one list of materials.
  struct Data : engine::Record {
    /// The renderers whose first shared material is swapped.
    std::vector<engine::Ref<engine::Renderer>> RendererList;
    /// The materials, in the order they follow each other.
    std::vector<engine::Ref<engine::Material>> MaterialList;
    /// Index into `MaterialList` of the material shown last.
    int CurrentIndex = 0;
    /// Each renderer's shared material at the enable (parallel to `RendererList`).
    std::vector<engine::Ref<engine::Material>> _initialMaterialList;
  };

  /// The groups.
  std::vector<Data> DataList;
  /// Seconds of scaled time between swaps.
  float SwitchDelay = 0.5f;
  /// Kept for data written with it; nothing reads it.
  bool CanUpdate = true;

  /// Remembers every renderer's material and starts swapping.
  void OnEnable() override;
  /// Stops swapping and restores the remembered materials.
  void OnDisable() override;

 private:
  engine::Routine Swaps();
  static void Advance(Data& data);
};
