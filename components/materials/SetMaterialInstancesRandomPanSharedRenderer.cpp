// Per-group copies with distinct atlas cells.
#include "components/materials/SetMaterialInstancesRandomPanSharedRenderer.h"

#include "components/materials/MaterialCopies.h"
#include "engine/reflect/TypeRegistry.h"

// Makes one material copy per group of renderers and moves the copies to drawn atlas offsets.
// Enabling leads to `Execute`, which fills `_materialInstanceList` while it is empty and then
// hands it to `PanCopies`; later calls find it filled and go straight to the panning. `OnDestroy`
// hands the same list to `DestroyCopies`.
void SetMaterialInstancesRandomPanSharedRenderer::Execute() {
  if (_materialInstanceList.empty()) {
    for (const RendererData& group : RendererList) {
      engine::Renderer* first = group.RendererList.empty() ? nullptr : group.RendererList.front().get();
      engine::Material* shared = first ? first->sharedMaterial() : nullptr;
      // A skipped group adds no entry, so list positions can differ from group positions: with
      // group 0 empty, the copy of group 1 is at index 0. If no group has a material, the list
      // stays empty and the next call tries again.
      if (!shared) continue;
      engine::Material* copy = engine::Material::Copy(shared);
      for (const engine::Ref<engine::Renderer>& r : group.RendererList)
        if (r) r->set_sharedMaterial(copy);
      _materialInstanceList.emplace_back(copy);
    }
  }
  materials_detail::PanCopies(_materialInstanceList, OffsetVector, OffsetVectorRange, this,
                              "SetMaterialInstancesRandomPanSharedRenderer");
}

void SetMaterialInstancesRandomPanSharedRenderer::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void SetMaterialInstancesRandomPanSharedRenderer::OnDestroy() {
  materials_detail::DestroyCopies(_materialInstanceList);
}

ENGINE_REGISTER_TYPE(SetMaterialInstancesRandomPanSharedRenderer::RendererData) {
  type.Name("SetMaterialInstancesRandomPanSharedRenderer.RendererData");
  type.Field("RendererList", &SetMaterialInstancesRandomPanSharedRenderer::RendererData::RendererList);
}

ENGINE_REGISTER_TYPE(SetMaterialInstancesRandomPanSharedRenderer) {
  using C = SetMaterialInstancesRandomPanSharedRenderer;
  type.Base<engine::Behaviour>();
  type.Field("RendererList", &C::RendererList);
  type.Field("ExecuteOnEnable", &C::ExecuteOnEnable);
  type.Field("OffsetVector", &C::OffsetVector);
  type.Field("OffsetVectorRange", &C::OffsetVectorRange);
  type.Method("Execute", &C::Execute);
}
