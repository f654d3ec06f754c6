// The timed material swaps.
#include "components/materials/MaterialChangeTimedController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Steps groups of renderers through material lists and undoes it on disable. OnEnable records the
// current materials before the routine starts, so the record holds the originals; the routine
// calls Advance for each group after every wait, and OnDisable stops it before restoring.
void MaterialChangeTimedController::OnEnable() {
  for (Data& data : DataList) {
    data._initialMaterialList.clear();
    for (const engine::Ref<engine::Renderer>& r : data.RendererList)
      data._initialMaterialList.push_back(engine::Ref<engine::Material>(r ? r->sharedMaterial() : nullptr));
  }
  for (std::size_t i = 0; i < DataList.size(); ++i)
    if (DataList[i].MaterialList.empty())
      engine::Log::Warning("MaterialChangeTimedController - DataList[" + std::to_string(i) +
                               "] has no materials; its renderers are not swapped",
                           this);
  StartRoutine("CRT", Swaps());
}

void MaterialChangeTimedController::OnDisable() {
  StopRoutine("CRT");
  for (Data& data : DataList) {
    // Pairs are matched by position, and the second bound covers renderers added since the enable,
    // which have no remembered material.
    for (std::size_t r = 0; r < data.RendererList.size() && r < data._initialMaterialList.size(); ++r)
      if (engine::Renderer* renderer = data.RendererList[r].get())
        renderer->set_sharedMaterial(data._initialMaterialList[r].get());
  }
}

void MaterialChangeTimedController::Advance(Data& data) {
  if (data.MaterialList.empty()) return;
  // Signed, because an unsigned count would turn a negative index into a huge number. With 3
  // materials, index 2 wraps to 0, and −5 gives −1, then 2.
  const int count = static_cast<int>(data.MaterialList.size());
  // A negative index from data would give a negative remainder.
  data.CurrentIndex = ((data.CurrentIndex + 1) % count + count) % count;
  engine::Material* next = data.MaterialList[static_cast<std::size_t>(data.CurrentIndex)].get();
  for (const engine::Ref<engine::Renderer>& r : data.RendererList)
    if (r) r->set_sharedMaterial(next);
}

engine::Routine MaterialChangeTimedController::Swaps() {
  for (;;) {
    // The wait comes first, so the original materials stay for one delay; SwitchDelay is read anew
    // each round.
    co_await engine::WaitForSeconds(SwitchDelay);
    for (Data& data : DataList) Advance(data);
  }
}

// _initialMaterialList is not registered, as each enable rebuilds it.
ENGINE_REGISTER_TYPE(MaterialChangeTimedController::Data) {
  using D = MaterialChangeTimedController::Data;
  type.Name("MaterialChangeTimedController.Data");
  type.Field("RendererList", &D::RendererList);
  type.Field("MaterialList", &D::MaterialList);
  type.Field("CurrentIndex", &D::CurrentIndex);
}

ENGINE_REGISTER_TYPE(MaterialChangeTimedController) {
  using C = MaterialChangeTimedController;
  type.Base<engine::Behaviour>();
  type.Field("DataList", &C::DataList);
  type.Field("SwitchDelay", &C::SwitchDelay);
  type.Field("CanUpdate", &C::CanUpdate);
}
