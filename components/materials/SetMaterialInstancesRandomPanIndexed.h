// Gives a material slot of several renderers one shared copy of a material with a random offset
// into a texture atlas.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

/// The first `Execute` copies the material in slot `Index` of the first entry's renderer; every call gives
/// the copy main texture offset `OffsetVector` × u / `OffsetVectorRange`, u a random real number from 0
/// to `OffsetVectorRange`, and puts it into slot `Index` of every listed renderer. An empty list and slots
/// that do not exist are skipped with a warning. The copy is destroyed with the component.
class SetMaterialInstancesRandomPanIndexed : public engine::Behaviour {
 public:
  /// A renderer and the slot that shows the copy.
  struct RendererData : engine::Record {
    /// The renderer.
    engine::Ref<engine::Renderer> Renderer;
    /// The material slot.
    int Index = 0;
  };

  /// The renderers; the first entry's material is copied.
  std::vector<RendererData> RendererDataList;
  /// `Execute` when enabled.
  bool ExecuteOnEnable = true;
  /// Offset across the whole atlas.
  engine::Vector2 OffsetVector{0.0f, 1.0f};
  /// Atlas cells (0 or less gives offset 0).
  int OffsetVectorRange = 16;

  /// Makes the copy once, draws a new offset and puts the copy into every listed slot.
  void Execute();
  /// The copy (null before the first `Execute`).
  engine::Material* materialInstance() const { return _materialInstance.get(); }

  /// `Execute` with `ExecuteOnEnable`.
  void OnEnable() override;
  /// Destroys the copy.
  void OnDestroy() override;

 private:
  engine::Ref<engine::Material> _materialInstance;
};
