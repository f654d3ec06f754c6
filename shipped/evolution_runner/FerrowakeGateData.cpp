// Gate picture sets and the gate picture component.
#include "shipped/evolution_runner/FerrowakeGateData.h"

#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RichText.h"

namespace {
// Deals pictures to gates. Each time a gate is enabled it gets the scene's picture sets through a
// slot cached in the current runtime, asks for the set matching its ID, and puts the returned
// picture and label on its renderer and text. The dealing state sits in the set, so gates with the
// same ID share one sequence and the order in which they are enabled decides which picture each
// gets. The returned pointer leads into the set's own list, so it is used at once and not kept.
struct GateDataInstance : engine::RuntimeService {
  engine::Ref<FerrowakeGateData> value;
};
}  // namespace

engine::Ref<FerrowakeGateData> FerrowakeGateData::Instance() {
  auto& slot = engine::Runtime::Current().Service<GateDataInstance>().value;
  if (!slot) slot = engine::Ref<FerrowakeGateData>(engine::FindObjectOfType<FerrowakeGateData>());
  return slot;
}

const FerrowakeGateData::FerrowakeGateSingleData* FerrowakeGateData::FerrowakeGateDataSet::GetNextData() {
  if (SpriteList.empty()) {
    engine::Log::Error("FerrowakeGateData - the gate set \"" + ID + "\" has no pictures");
    return nullptr;
  }
  const int count = static_cast<int>(SpriteList.size());
  if (UseRandomSampling) {
    // Indices left over from a list that has since shrunk are dropped.
    std::erase_if(_indicesList, [count](int i) { return i < 0 || i >= count; });
    // Refilled only when empty: with 3 pictures, three calls deal each one once. The fourth call
    // refills and may draw the picture just dealt.
    if (_indicesList.empty()) ListUtilityZyr::FillWithIndices(_indicesList, count);
    return &SpriteList[static_cast<std::size_t>(ListUtilityZyr::RemoveAtRandomIndexAndReturn(_indicesList))];
  }
  // `%` keeps the sign in C++, so the second step lifts a negative start into range: -1 with 4
  // pictures gives -1, then 3.
  const int index = ((_currentIndex % count) + count) % count;
  ++_currentIndex;
  return &SpriteList[static_cast<std::size_t>(index)];
}

const FerrowakeGateData::FerrowakeGateSingleData* FerrowakeGateData::GetDataForID(const std::string& id) {
  // Taken by reference because `GetNextData` advances the set; a copy would lose its place after
  // each call.
  for (auto& set : _dataSetList)
    if (set.ID == id) return set.GetNextData();
  engine::Log::Error("FerrowakeGateData - no gate set with ID \"" + id + "\"", this);
  return nullptr;
}

void FerrowakeGateDataController::OnEnable() {
  engine::Ref<FerrowakeGateData> data = FerrowakeGateData::Instance();
  if (!data) {
    engine::Log::Error("FerrowakeGateDataController - no FerrowakeGateData in the scene", this);
    return;
  }
  const FerrowakeGateData::FerrowakeGateSingleData* picture = data->GetDataForID(_dataId);
  // `GetDataForID` has already logged the reason.
  if (!picture) return;
  if (_spriteRenderer) _spriteRenderer->set_sprite(picture->Sprite.get());
  if (_text) _text->set_text(picture->ID);
}

ENGINE_REGISTER_TYPE(FerrowakeGateData::FerrowakeGateSingleData) {
  type.Namespace("FerrowakeGateData");
  type.Field("ID", &FerrowakeGateData::FerrowakeGateSingleData::ID);
  type.Field("Sprite", &FerrowakeGateData::FerrowakeGateSingleData::Sprite);
}
// `_currentIndex` and `_indicesList` are not registered: they are dealing state, not settings.
ENGINE_REGISTER_TYPE(FerrowakeGateData::FerrowakeGateDataSet) {
  using C = FerrowakeGateData::FerrowakeGateDataSet;
  type.Namespace("FerrowakeGateData");
  type.Field("ID", &C::ID);
  type.Field("UseRandomSampling", &C::UseRandomSampling);
  type.Field("SpriteList", &C::SpriteList);
}
ENGINE_REGISTER_TYPE(FerrowakeGateData) {
  type.Base<engine::Behaviour>();
  type.Field("_dataSetList", &FerrowakeGateData::_dataSetList);
}
ENGINE_REGISTER_TYPE(FerrowakeGateDataController) {
  using C = FerrowakeGateDataController;
  type.Base<engine::Behaviour>();
  type.Field("_dataId", &C::_dataId);
  type.Field("_spriteRenderer", &C::_spriteRenderer);
  type.Field("_text", &C::_text);
}
