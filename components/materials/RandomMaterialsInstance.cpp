// Random atlas cells on copies of a renderer's materials.
#include "components/materials/RandomMaterialsInstance.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// One axis of a cell offset: span × k / cells, 0 when the axis has no cells (instead of dividing by 0).
float Cell(float span, int k, int cells) {
  return cells != 0 ? span * static_cast<float>(k) / static_cast<float>(cells) : 0.0f;
}
// A whole number from 0 to `cells`, both ends included (0 for a range of 0 or less).
int Draw(int cells) { return cells > 0 ? engine::Random::Range(0, cells + 1) : 0; }
}  // namespace

void RandomMaterialsInstance::Execute() {
  if (!Renderer) {
    engine::Log::Warning("RandomMaterialsInstance - Renderer is not set; no copies are made", this);
    return;
  }
  // Copies are made from what the renderer held before the first call, never from earlier copies.
  if (!_hasSources) {
    for (engine::Material* m : Renderer->sharedMaterials()) _sourceMaterials.emplace_back(m);
    _hasSources = true;
  }
  DestroyCopies();
  _materialInstanceList = _sourceMaterials;
  for (int slot : MaterialIndexList) {
    if (slot < 0 || slot >= static_cast<int>(_sourceMaterials.size()) || !_sourceMaterials[slot]) {
      engine::Log::Warning("RandomMaterialsInstance - the renderer has no material in slot " +
                               std::to_string(slot) + "; it is skipped",
                           this);
      continue;
    }
    engine::Material* copy = engine::Material::Copy(_sourceMaterials[static_cast<std::size_t>(slot)].get());
    const int i = Draw(OffsetVectorRange.x);
    const int j = Draw(OffsetVectorRange.y);
    copy->set_mainTextureOffset(BaseOffsetVector +
                                engine::Vector2(Cell(OffsetVector.x, i, OffsetVectorRange.x),
                                                Cell(OffsetVector.y, j, OffsetVectorRange.y)));
    _copies.emplace_back(copy);
    _materialInstanceList[static_cast<std::size_t>(slot)] = engine::Ref<engine::Material>(copy);
  }
  std::vector<engine::Material*> slots;
  for (const engine::Ref<engine::Material>& m : _materialInstanceList) slots.push_back(m.get());
  Renderer->set_sharedMaterials(slots);
}

void RandomMaterialsInstance::DestroyCopies() {
  for (const engine::Ref<engine::Material>& copy : _copies)
    if (copy) engine::Destroy(copy.get());
  _copies.clear();
}

void RandomMaterialsInstance::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void RandomMaterialsInstance::OnDestroy() {
  DestroyCopies();
  _materialInstanceList.clear();
}

ENGINE_REGISTER_TYPE(RandomMaterialsInstance) {
  using C = RandomMaterialsInstance;
  type.Base<engine::Behaviour>();
  type.Field("Renderer", &C::Renderer);
  type.Field("MaterialIndexList", &C::MaterialIndexList);
  type.Field("ExecuteOnEnable", &C::ExecuteOnEnable);
  type.Field("OffsetVector", &C::OffsetVector);
  type.Field("BaseOffsetVector", &C::BaseOffsetVector);
  type.Field("OffsetVectorRange", &C::OffsetVectorRange);
  type.Method("Execute", &C::Execute);
}
