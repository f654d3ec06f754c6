// The evolution runner's stage logic.
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"

namespace {
// Turns signed pickup offsets into a stage and a count within that stage. `Setup` copies the
// scene's stage list and announces it; then each `ChangeEvolutionStep` raises the offset events,
// carries surplus or shortage across stage borders, and reports the final count and, if it moved,
// the final stage. The live controller is held in a slot of the current runtime, which `Awake`
// claims and `OnDestroy` releases.
struct EvolutionInstance : engine::RuntimeService {
  engine::Ref<FerrowakePlayerEvolutionController> value;
};
EvolutionInstance& Slot() { return engine::Runtime::Current().Service<EvolutionInstance>(); }
}  // namespace

engine::Ref<FerrowakePlayerEvolutionController> FerrowakePlayerEvolutionController::Instance() {
  return Slot().value;
}

void FerrowakePlayerEvolutionController::Awake() {
  engine::Ref<FerrowakePlayerEvolutionController>& live = Slot().value;
  // A player already marked for destruction may still exist when the next one is spawned. Without
  // the pending checks the new player would destroy itself and leave no instance.
  if (live && live.get() != this && !live->IsPendingDestroy() && !live->gameObject()->IsPendingDestroy()) {
    engine::Destroy(gameObject());
    return;
  }
  live = engine::Ref<FerrowakePlayerEvolutionController>(this);
}

void FerrowakePlayerEvolutionController::OnDestroy() {
  // An instance that was turned away or replaced must not clear the slot of the one that now holds
  // it.
  if (Slot().value.get() == this) Slot().value = {};
}

const FerrowakeEvolutionData* FerrowakePlayerEvolutionController::CurrentEvolutionData() const {
  // The index can be set in data and is clamped only in `ChangeEvolutionStep`, so it may still be
  // out of range here.
  if (_currentEvolutionStageIndex < 0 ||
      _currentEvolutionStageIndex >= static_cast<int>(_evolutionDataList.size()))
    return nullptr;
  return &_evolutionDataList[static_cast<std::size_t>(_currentEvolutionStageIndex)];
}

void FerrowakePlayerEvolutionController::Setup() {
  if (auto* data = engine::FindObjectOfType<FerrowakeLevelData>())
    _evolutionDataList = data->EvolutionDataList;
  else
    engine::Log::Error("FerrowakePlayerEvolutionController - no FerrowakeLevelData in the scene", this);
  OnSetup.Invoke();
  // Set after the event: `OnSetup` handlers still read false, while a listener that comes later
  // can tell from the flag that it missed the event.
  _didSetup = true;
}

int FerrowakePlayerEvolutionController::Need(int stage) const {
  // Unchecked: callers pass a stage from 0 to the last index of a list that is not empty.
  return _evolutionDataList[static_cast<std::size_t>(stage)].EvolutionPickupCountToEvolve;
}

bool FerrowakePlayerEvolutionController::ChangeEvolutionStep(int offset) {
  if (_evolutionDataList.empty()) {
    engine::Log::Error("FerrowakePlayerEvolutionController - the stage list is empty; the offset " +
                           std::to_string(offset) + " is not applied",
                       this);
    return false;
  }
  const int last = static_cast<int>(_evolutionDataList.size()) - 1;
  // A stage index from outside the list (set in data) is read as the nearest stage.
  _currentEvolutionStageIndex = std::clamp(_currentEvolutionStageIndex, 0, last);
  const int s0 = _currentEvolutionStageIndex;
  int& count = _currentEvolutionPickupCount;
  int& stage = _currentEvolutionStageIndex;

  // Raised before the count changes, so handlers still read the old count and stage. An offset of
  // 0 takes the negative branch.
  if (offset > 0)
    OnPositiveOffset.Invoke();
  else
    OnNegativeOffset.Invoke();
  OnOffsetApplied.Invoke((offset >= 0 ? "+" : "") + std::to_string(offset));

  if (offset > 0) {
    if (s0 == last) {
      // There is no next stage, so the count stops at the need: 8 + 5 with a need of 10 gives 10.
      count = std::min(count + offset, Need(last));
      OnEvolutionPickupCountChanged.Invoke(count, Need(last));
      return false;
    }
    count += offset;
    // One offset can cross several stages. With needs 5 and 10, count 3 at stage 0 and +14: 17 - 5
    // = 12 at stage 1, then 12 - 10 = 2 at stage 2. A stage with a need of 0 is passed straight
    // through.
    while (stage < last && count >= Need(stage)) {
      count -= Need(stage);
      ++stage;
      OnEvolve.Invoke();
    }
  } else {
    count += offset;
    if (s0 == 0) {
      if (count < 0) {
        count = 0;
        OnFullyDevolved.Invoke();
      }
      OnEvolutionPickupCountChanged.Invoke(count, Need(0));
      return false;
    }
    if (count < 0) {
      // The shortage is taken from the stage below: stage 2 with count 1 and -4 gives -3, and a
      // need of 10 at stage 1 makes it 7. When `OnDevolve` is raised, that need is not yet added.
      do {
        --stage;
        OnDevolve.Invoke();
        count += Need(stage);
      } while (count < 0 && stage > 0);
      // Falling through stage 0 from a higher stage ends at 0 without `OnFullyDevolved`, which is
      // raised only when the offset began at stage 0.
      if (count < 0) count = 0;
    }
  }
  // Both events carry the final result, the count first. In the +14 case `OnEvolve` is raised
  // twice, but the stage change once, with 2.
  OnEvolutionPickupCountChanged.Invoke(count, Need(stage));
  if (stage != s0) OnEvolutionStageIndexChanged.Invoke(stage);
  return stage != s0;
}

void FerrowakePlayerEvolutionController::ChangeEvolutionStepForEvent(int offset) {
  ChangeEvolutionStep(offset);
}

ENGINE_REGISTER_TYPE(FerrowakeEvolutionData) {
  type.Field("EvolutionStageTitle", &FerrowakeEvolutionData::EvolutionStageTitle);
  type.Field("EvolutionPickupCountToEvolve", &FerrowakeEvolutionData::EvolutionPickupCountToEvolve);
}
ENGINE_REGISTER_TYPE(FerrowakeLevelData) {
  type.Base<engine::Behaviour>();
  type.Field("EvolutionDataList", &FerrowakeLevelData::EvolutionDataList);
}
ENGINE_REGISTER_TYPE(FerrowakePlayerEvolutionController) {
  using C = FerrowakePlayerEvolutionController;
  type.Base<engine::Behaviour>();
  type.Field("_evolutionDataList", &C::_evolutionDataList);
  type.Field("_currentEvolutionPickupCount", &C::_currentEvolutionPickupCount);
  type.Field("_currentEvolutionStageIndex", &C::_currentEvolutionStageIndex);
  type.Field("OnEvolve", &C::OnEvolve);
  type.Field("OnDevolve", &C::OnDevolve);
  type.Field("OnOffsetApplied", &C::OnOffsetApplied);
  type.Field("OnFullyDevolved", &C::OnFullyDevolved);
  type.Field("OnPositiveOffset", &C::OnPositiveOffset);
  type.Field("OnNegativeOffset", &C::OnNegativeOffset);
  type.Method("ChangeEvolutionStepForEvent", &C::ChangeEvolutionStepForEvent);
}
