// One copy in a slot of several renderers, with a random atlas offset.
#include "components/materials/SetMaterialInstancesRandomPanIndexed.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// The renderer's material in `slot`, or null when the renderer or the slot is missing.
engine::Material* SlotOf(const engine::Renderer* r, int slot) {
  // A null renderer is caught before `sharedMaterials` is called on it, so `Execute` can pass an
  // unset reference of the first entry straight in.
  if (!r) return nullptr;
  const std::vector<engine::Material*> slots = r->sharedMaterials();
  // The index is compared as a signed int before the cast. A slot of −1 therefore gives null and
  // does not turn into a huge unsigned index.
  return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)] : nullptr;
}
}  // namespace

void SetMaterialInstancesRandomPanIndexed::Execute() {
  if (RendererDataList.empty()) {
    engine::Log::Warning("SetMaterialInstancesRandomPanIndexed - RendererDataList is empty; no copy is made",
                         this);
    return;
  }
  // The copy is made only while none is held. Once this method has run, the first entry's slot
  // holds the copy itself, so copying again would start from the copy and lose track of the
  // earlier one.
  if (!_materialInstance) {
    const RendererData& first = RendererDataList.front();
    engine::Material* source = SlotOf(first.Renderer.get(), first.Index);
    if (!source) {
      engine::Log::Warning("SetMaterialInstancesRandomPanIndexed - the first entry has no material in slot " +
                               std::to_string(first.Index) + "; no copy is made",
                           this);
      return;
    }
    _materialInstance = engine::Ref<engine::Material>(engine::Material::Copy(source));
  }
  const float range = static_cast<float>(OffsetVectorRange);
  // A range of 0 or less draws nothing from the random source and avoids dividing 0 by 0 below.
  // With range 4 and u = 2, an `OffsetVector` of (0, 1) gives (0, 0.5). The draw is a real number,
  // so offsets between two cells occur as well.
  const float u = OffsetVectorRange > 0 ? engine::Random::Range(0.0f, range) : 0.0f;
  _materialInstance->set_mainTextureOffset(OffsetVectorRange > 0 ? OffsetVector * (u / range)
                                                                 : engine::Vector2());
  for (std::size_t i = 0; i < RendererDataList.size(); ++i) {
    const RendererData& entry = RendererDataList[i];
    if (!entry.Renderer) continue;
    // The slots are read, changed in one place and written back as a whole, which keeps the
    // renderer's other materials. They are read anew for each entry, so two entries naming
    // different slots of one renderer both take effect.
    std::vector<engine::Material*> slots = entry.Renderer->sharedMaterials();
    if (entry.Index < 0 || entry.Index >= static_cast<int>(slots.size())) {
      engine::Log::Warning("SetMaterialInstancesRandomPanIndexed - RendererDataList[" + std::to_string(i) +
                               "] has no material slot " + std::to_string(entry.Index) + "; it is skipped",
                           this);
      continue;
    }
    slots[static_cast<std::size_t>(entry.Index)] = _materialInstance.get();
    entry.Renderer->set_sharedMaterials(slots);
  }
}

void SetMaterialInstancesRandomPanIndexed::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void SetMaterialInstancesRandomPanIndexed::OnDestroy() {
  // The renderers are not given their earlier materials back here; just the copy is destroyed and
  // the reference cleared.
  if (_materialInstance) engine::Destroy(_materialInstance.get());
  _materialInstance = nullptr;
}

ENGINE_REGISTER_TYPE(SetMaterialInstancesRandomPanIndexed::RendererData) {
  using D = SetMaterialInstancesRandomPanIndexed::RendererData;
  type.Name("SetMaterialInstancesRandomPanIndexed.RendererData");
  type.Field("Renderer", &D::Renderer);
  type.Field("Index", &D::Index);
}

ENGINE_REGISTER_TYPE(SetMaterialInstancesRandomPanIndexed) {
  using C = SetMaterialInstancesRandomPanIndexed;
  type.Base<engine::Behaviour>();
  type.Field("RendererDataList", &C::RendererDataList);
  type.Field("ExecuteOnEnable", &C::ExecuteOnEnable);
  type.Field("OffsetVector", &C::OffsetVector);
  type.Field("OffsetVectorRange", &C::OffsetVectorRange);
  type.Method("Execute", &C::Execute);
}
