// The material pool.
#include "levels/painting/MaterialPoolController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

// Lends out copies of source materials and takes them back for reuse. Each source has one map
// entry with a free list and a used list: borrowing moves a copy from free to used, or makes a new
// one, and returning moves it back. Every loan and return goes through this lookup, which creates
// the entry on first use, so a material need not be in the list beforehand.
MaterialPoolData& MaterialPoolController::Register(engine::Material* original) {
  MaterialPoolData& data = _materialToPooledMaterialDict[original];
  if (!data.OriginalMaterial) data.OriginalMaterial = engine::Ref<engine::Material>(original);
  return data;
}

void MaterialPoolController::OnEnable() {
  for (const auto& m : MaterialList)
    if (m) Register(m.get());
}

void MaterialPoolController::OnDestroy() {
  for (auto& [original, data] : _materialToPooledMaterialDict) {
    for (auto& copy : data.FreeMaterialList)
      if (copy) engine::Destroy(copy.get());
    data.FreeMaterialList.clear();
    data.UsedMaterialList.clear();
  }
  _materialToPooledMaterialDict.clear();
}

engine::Material* MaterialPoolController::GetFreeMaterial(engine::Material* original) {
  if (!original) return nullptr;
  MaterialPoolData& data = Register(original);
  engine::Material* copy = nullptr;
  // Each entry looked at is erased, so dead ones drop out of the pool for good. With [dead, A, B]
  // the loop removes two entries, hands out A and leaves B free.
  while (!data.FreeMaterialList.empty() && !copy) {
    copy = data.FreeMaterialList.front().get();  // a destroyed copy reads null and is skipped
    data.FreeMaterialList.erase(data.FreeMaterialList.begin());
  }
  if (!copy) copy = engine::Material::Copy(original);
  data.UsedMaterialList.emplace_back(copy);
  return copy;
}

bool MaterialPoolController::ReturnUsedMaterial(engine::Material* original, engine::Material* used) {
  if (!original || !used) return false;
  MaterialPoolData& data = Register(original);
  auto same = [used](const engine::Ref<engine::Material>& r) { return r.get() == used; };
  // Tested before the used list so that a second return gets its own message. Adding the copy
  // twice would let two borrowers receive the same material.
  if (std::any_of(data.FreeMaterialList.begin(), data.FreeMaterialList.end(), same)) {
    engine::Log::Warning(
        "MaterialPoolController - '" + used->name() + "' is already free; it is not added again", this);
    return false;
  }
  // Only the list of this source is searched, so a copy borrowed for another source is refused
  // too.
  auto out = std::find_if(data.UsedMaterialList.begin(), data.UsedMaterialList.end(), same);
  if (out == data.UsedMaterialList.end()) {
    engine::Log::Warning("MaterialPoolController - '" + used->name() + "' was not handed out for '" +
                             original->name() + "'; it is not taken",
                         this);
    return false;
  }
  data.UsedMaterialList.erase(out);
  data.FreeMaterialList.emplace_back(used);
  return true;
}

ENGINE_REGISTER_TYPE(MaterialPoolController) {
  type.Base<engine::Behaviour>();
  type.Field("MaterialList", &MaterialPoolController::MaterialList);
}
