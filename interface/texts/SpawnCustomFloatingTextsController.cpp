// The shuffled-bag praise spawner.
#include "interface/texts/SpawnCustomFloatingTextsController.h"

#include "core/utilities/ListUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/views/MissingService.h"

// Shows one word per call from a working copy of TextList that is refilled when it runs out, so
// changes to TextList appear with the next cycle. The service is looked up before the bag is
// touched, so a call without it uses up no word.
void SpawnCustomFloatingTextsController::Spawn() {
  engine::Ref<FloatingTextUI> service = FloatingTextUI::Instance();
  if (!service) {
    MissingService::Report(this, "FloatingTextUI", "SpawnCustomFloatingTextsController.Spawn");
    return;
  }
  if (_texts.empty()) {
    if (TextList.empty()) {
      engine::Log::Error(
          "SpawnCustomFloatingTextsController - TextList is empty on " + name() + "; nothing shown", this);
      return;
    }
    // A copy, because drawing removes words and TextList must stay whole for the next refill.
    _texts = TextList;
    ListUtilityZyr::Shuffle(_texts);
  }
  const std::string text = ListUtilityZyr::RemoveAtRandomIndexAndReturn(_texts);
  // The typed null selects the form without a start position.
  service->SpawnScreenSpaceFloatingText(text, static_cast<engine::RectTransform*>(nullptr), nullptr);
}

ENGINE_REGISTER_TYPE(SpawnCustomFloatingTextsController) {
  using C = SpawnCustomFloatingTextsController;
  type.Base<engine::Behaviour>();
  type.Field("TextList", &C::TextList);
  type.Method("Spawn", &C::Spawn);
}
