// The material effects.
#include "components/effects/MaterialEffects.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {

// Swaps the materials of listed renderers, chosen by a bool, an index, a whole list or a random
// draw. InRange decides whether an index is usable and ReportIndex logs one that is not. Effects
// working on several renderers finish their checks before the first change, so a rejected call
// leaves every renderer as it was. The setters receive pointers to the listed materials, so
// renderers given the same entry share one material.
void ReportIndex(const engine::Component* who, const char* type, const char* list, int index,
                 std::size_t count) {
  engine::Log::Error(std::string(type) + " - index " + std::to_string(index) + " is outside " + list + " (" +
                         std::to_string(count) + " entries) on \"" + who->name() + "\"; nothing is changed",
                     who);
}

// The sign is tested before the cast, which would turn -1 into a huge number. With 3 entries, 0 to
// 2 pass while -1 and 3 fail; an empty list accepts nothing.
bool InRange(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

}  // namespace

void MaterialChangeByBoolEffect::Execute(bool value) {
  // An unset material is not filtered out: the renderers are then given null.
  engine::Material* material = (value ? MaterialForTrue : MaterialForFalse).get();
  for (const engine::Ref<engine::Renderer>& entry : RendererList)
    if (engine::Renderer* r = entry.get()) r->set_sharedMaterial(material);
}

void MaterialChangeByIndexEffect::Execute(int index) {
  if (!InRange(index, MaterialList.size())) {
    ReportIndex(this, "MaterialChangeByIndexEffect", "MaterialList", index, MaterialList.size());
    return;
  }
  // The check above covers the position only, so an unset entry at a valid index is assigned as
  // null.
  engine::Material* material = MaterialList[static_cast<std::size_t>(index)].get();
  for (const engine::Ref<engine::Renderer>& entry : RendererList)
    if (engine::Renderer* r = entry.get()) r->set_sharedMaterial(material);
}

bool ChangeMaterialEffectMaterialData::SetToIndex(int index) const {
  // This check protects direct callers; ChangeMaterialEffect has already made its own and ignores
  // the result. True means the index fits, even when there is no renderer to change.
  if (!InRange(index, MaterialList.size())) return false;
  if (engine::Renderer* r = Renderer.get())
    r->set_sharedMaterial(MaterialList[static_cast<std::size_t>(index)].get());
  return true;
}

void ChangeMaterialEffect::OnEnable() {
  if (SetIndexOnEnable) ChangeMaterialToSlotIndex(IndexOnEnable);
}

void ChangeMaterialEffect::ChangeMaterialToSlotIndex(int index) {
  // Checked before any change, so a bad record cannot leave the renderers half switched.
  for (const std::shared_ptr<MaterialData>& data : MaterialDataList) {
    // Records without a renderer cannot block the change, however short their lists. The second
    // loop uses the same condition, so exactly the checked records are changed.
    if (!data || !data->Renderer) continue;
    // With lists of 3 and 2 materials, index 2 fits the first but not the second, so neither
    // renderer changes.
    if (!InRange(index, data->MaterialList.size())) {
      ReportIndex(this, "ChangeMaterialEffect", "a record's MaterialList", index, data->MaterialList.size());
      return;
    }
  }
  for (const std::shared_ptr<MaterialData>& data : MaterialDataList)
    if (data && data->Renderer) data->SetToIndex(index);
}

void SetMaterialsToRenderersEffect::Reset() {
  // Clearing first keeps a repeated Reset from listing the same renderers twice.
  RendererList.clear();
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    RendererList.emplace_back(r);
}

void SetMaterialsToRenderersEffect::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void SetMaterialsToRenderersEffect::Execute() {
  std::vector<engine::Material*> materials;
  materials.reserve(MaterialList.size());
  // Missing materials are kept as null so later entries hold their slots: A, missing, B becomes a
  // three-entry array with null in the middle.
  for (const engine::Ref<engine::Material>& m : MaterialList) materials.push_back(m.get());
  for (const engine::Ref<engine::Renderer>& entry : RendererList)
    if (engine::Renderer* r = entry.get()) r->set_sharedMaterials(materials);
}

void SetRandomMaterialIndexed::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void SetRandomMaterialIndexed::Execute() {
  bool anySlot = false;
  // Having no live renderer counts as nothing to do, and this comes before the empty-list test so
  // that case ends without an error.
  for (const std::shared_ptr<RendererData>& data : RendererDataList)
    anySlot = anySlot || (data && data->Renderer);
  if (!anySlot) return;
  if (MaterialList.empty()) {
    engine::Log::Error(
        "SetRandomMaterialIndexed - MaterialList is empty on \"" + name() + "\"; nothing is changed", this);
    return;
  }
  // This pass only validates. One bad slot ends the call before the draw, so no renderer changes
  // and no random number is used up.
  for (const std::shared_ptr<RendererData>& data : RendererDataList) {
    engine::Renderer* r = data ? data->Renderer.get() : nullptr;
    if (!r) continue;
    const std::size_t slots = r->sharedMaterials().size();
    if (!InRange(data->Index, slots)) {
      ReportIndex(this, "SetRandomMaterialIndexed", "a renderer's materials", data->Index, slots);
      return;
    }
  }
  // The draw relies on an exclusive upper bound: with three materials, Range(0, 3) must give 0, 1
  // or 2. It sits outside the loop so every slot receives the same material.
  engine::Material* drawn =
      MaterialList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(MaterialList.size())))]
          .get();
  for (const std::shared_ptr<RendererData>& data : RendererDataList) {
    engine::Renderer* r = data ? data->Renderer.get() : nullptr;
    if (!r) continue;
    // The array is read anew for each record, so two records naming different slots of one
    // renderer both take effect. Index needs no further check because the pass above covered it.
    std::vector<engine::Material*> materials = r->sharedMaterials();
    materials[static_cast<std::size_t>(data->Index)] = drawn;
    r->set_sharedMaterials(materials);
  }
}

void SetRendererSortingOrder::Reset() {
  Renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
}

ENGINE_REGISTER_TYPE(MaterialChangeByBoolEffect) {
  using T = MaterialChangeByBoolEffect;
  type.Base<engine::Behaviour>();
  type.Field("MaterialForTrue", &T::MaterialForTrue);
  type.Field("MaterialForFalse", &T::MaterialForFalse);
  type.Field("RendererList", &T::RendererList);
  type.Method("Execute", &T::Execute);
}
ENGINE_REGISTER_TYPE(MaterialChangeByIndexEffect) {
  using T = MaterialChangeByIndexEffect;
  type.Base<engine::Behaviour>();
  type.Field("MaterialList", &T::MaterialList);
  type.Field("RendererList", &T::RendererList);
  type.Method("Execute", &T::Execute);
}
ENGINE_REGISTER_TYPE(ChangeMaterialEffectMaterialData) {
  type.Field("Renderer", &ChangeMaterialEffectMaterialData::Renderer);
  type.Field("MaterialList", &ChangeMaterialEffectMaterialData::MaterialList);
}
ENGINE_REGISTER_TYPE(ChangeMaterialEffect) {
  using T = ChangeMaterialEffect;
  type.Base<engine::Behaviour>();
  type.Field("SetIndexOnEnable", &T::SetIndexOnEnable);
  type.Field("IndexOnEnable", &T::IndexOnEnable);
  type.Field("MaterialDataList", &T::MaterialDataList);
  // SetToIndex is not registered on the record, so calls by name go through this method and its
  // check of all records.
  type.Method("ChangeMaterialToSlotIndex", &T::ChangeMaterialToSlotIndex);
}
ENGINE_REGISTER_TYPE(SetMaterialsToRenderersEffect) {
  using T = SetMaterialsToRenderersEffect;
  type.Base<engine::Behaviour>();
  type.Field("ExecuteOnEnable", &T::ExecuteOnEnable);
  type.Field("MaterialList", &T::MaterialList);
  type.Field("RendererList", &T::RendererList);
  type.Method("Execute", &T::Execute);
  type.Reset(&T::Reset);
}
ENGINE_REGISTER_TYPE(SetRandomMaterialIndexedRendererData) {
  type.Field("Renderer", &SetRandomMaterialIndexedRendererData::Renderer);
  type.Field("Index", &SetRandomMaterialIndexedRendererData::Index);
}
ENGINE_REGISTER_TYPE(SetRandomMaterialIndexed) {
  using T = SetRandomMaterialIndexed;
  type.Base<engine::Behaviour>();
  type.Field("RendererDataList", &T::RendererDataList);
  type.Field("MaterialList", &T::MaterialList);
  type.Field("ExecuteOnEnable", &T::ExecuteOnEnable);
  type.Method("Execute", &T::Execute);
}
ENGINE_REGISTER_TYPE(SetRendererSortingOrder) {
  type.Base<engine::Behaviour>();
  type.Field("Renderer", &SetRendererSortingOrder::Renderer);
  type.Reset(&SetRendererSortingOrder::Reset);
}
