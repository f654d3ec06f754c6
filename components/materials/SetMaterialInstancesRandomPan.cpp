// Per-renderer copies with distinct atlas cells.
#include "components/materials/SetMaterialInstancesRandomPan.h"

#include <string>

#include "components/materials/MaterialCopies.h"
#include "components/materials/OffsetPool.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

namespace materials_detail {

// Deals one number per live copy from a pool local to the call, so each call starts with all cells
// available. With offsetVector (1, 0) and range 4 the x offsets are 0, 0.25, 0.5 and 0.75, never
// the full 1.
void PanCopies(const std::vector<engine::Ref<engine::Material>>& copies, engine::Vector2 offsetVector,
               int range, const engine::Object* context, const char* who) {
  OffsetPool pool;
  pool.Fill(range);
  // Repeats the lower bound used by Fill, so the divisor matches the numbers drawn and cannot be
  // 0.
  const int cells = range < 1 ? 1 : range;
  bool refilled = false;
  for (const engine::Ref<engine::Material>& copy : copies) {
    if (!copy) continue;
    const int k = pool.Draw(refilled);
    copy->set_mainTextureOffset(offsetVector * (static_cast<float>(k) / static_cast<float>(cells)));
  }
  // With 4 cells, the fifth live copy causes the refill that sets this flag.
  if (refilled)
    engine::Log::Warning(std::string(who) + " - " + std::to_string(copies.size()) + " copies draw from " +
                             std::to_string(cells) + " offsets (OffsetVectorRange); some share an offset",
                         context);
}

void DestroyCopies(std::vector<engine::Ref<engine::Material>>& copies) {
  for (const engine::Ref<engine::Material>& copy : copies)
    if (copy) engine::Destroy(copy.get());
  copies.clear();
}

}  // namespace materials_detail

void SetMaterialInstancesRandomPan::Reset() {
  RendererList.clear();
  for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) RendererList.emplace_back(r);
}

void SetMaterialInstancesRandomPan::Execute() {
  // Copies are made only while the list is empty. Later calls keep them and just deal new offsets,
  // since the renderers now hold the copies and copying again would copy those. If no renderer
  // gave a material, the next call tries again.
  if (_materialInstanceList.empty()) {
    for (const engine::Ref<engine::Renderer>& r : RendererList) {
      engine::Material* shared = r ? r->sharedMaterial() : nullptr;
      // Skipped renderers get no entry, so positions in the copy list need not match RendererList.
      if (!shared) continue;
      engine::Material* copy = engine::Material::Copy(shared);
      // Renderers that shared one material each get their own copy, which lets them show different
      // cells.
      r->set_sharedMaterial(copy);
      _materialInstanceList.emplace_back(copy);
    }
  }
  materials_detail::PanCopies(_materialInstanceList, OffsetVector, OffsetVectorRange, this,
                              "SetMaterialInstancesRandomPan");
}

void SetMaterialInstancesRandomPan::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void SetMaterialInstancesRandomPan::OnDestroy() { materials_detail::DestroyCopies(_materialInstanceList); }

ENGINE_REGISTER_TYPE(SetMaterialInstancesRandomPan) {
  using C = SetMaterialInstancesRandomPan;
  type.Base<engine::Behaviour>();
  type.Field("RendererList", &C::RendererList);
  type.Field("ExecuteOnEnable", &C::ExecuteOnEnable);
  type.Field("OffsetVector", &C::OffsetVector);
  type.Field("OffsetVectorRange", &C::OffsetVectorRange);
  type.Reset(&C::Reset);
  type.Method("Execute", &C::Execute);
}
