// The coin counter and its pop-ups.
#include "interface/progression/CurrencyVisualController.h"

#include <string>

#include "components/tweens/RestartableScaleTween.h"
#include "core/base/SceneSingleton.h"
#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "interface/progression/CurrencyController.h"
#include "interface/texts/FloatingText.h"
#include "interface/views/MissingService.h"

// Turns a coin gain into a pop-up that flies from a level point to the counter, and adds the coins
// to the balance when it lands. The public spawn methods and SpawnOrCredit meet in Spawn, which
// configures the copy and hooks its completion event. That event leads back to CreditAtOnce, which
// is also the direct route when no pop-up can be made. The balance change then returns through
// OnCurrencyChanged, which redraws the label, so spawning itself never touches the displayed
// number.
engine::Ref<CurrencyVisualController> CurrencyVisualController::Instance() {
  return SceneSingleton<CurrencyVisualController>::Find();
}

void CurrencyVisualController::CreditAtOnce(const engine::Object* caller, std::int32_t amount) {
  engine::Ref<CurrencyController> currency = CurrencyController::Instance();
  if (!currency) {
    MissingService::Report(caller, "CurrencyController", "crediting coins");
    return;
  }
  currency->AddCurrency(amount);
}

// Static, so a caller needs no controller of its own. The caller pointer serves as the context of
// the log messages.
void CurrencyVisualController::SpawnOrCredit(const engine::Object* caller,
                                             const engine::Vector3& worldSpacePosition, std::int32_t amount,
                                             bool numbered, const engine::Vector3* customOffset) {
  engine::Ref<CurrencyVisualController> visual = Instance();
  if (!visual) {
    engine::Log::Error(
        "No CurrencyVisualController in the scene; " + std::to_string(amount) + " coin(s) credited at once",
        const_cast<engine::Object*>(caller));
    CreditAtOnce(caller, amount);
    return;
  }
  // A null customOffset selects the controller's default, while a pointer to a zero vector counts
  // as a real offset and adds nothing.
  const engine::Vector3 offset = customOffset ? *customOffset : visual->DefaultSourcePositionOffset;
  visual->Spawn(worldSpacePosition, amount, numbered, offset);
}

engine::GameObject* CurrencyVisualController::SpawnCurrencySingleAtPosition(
    const engine::Vector3& worldSpacePosition, const engine::Vector3& customOffset) {
  return Spawn(worldSpacePosition, 1, false, customOffset);
}

engine::GameObject* CurrencyVisualController::SpawnCurrencySingleAtPosition(
    const engine::Vector3& worldSpacePosition) {
  return Spawn(worldSpacePosition, 1, false, DefaultSourcePositionOffset);
}

engine::GameObject* CurrencyVisualController::SpawnCurrencyCustomAmountAtPosition(
    const engine::Vector3& worldSpacePosition, std::int32_t amount, const engine::Vector3& customOffset) {
  return Spawn(worldSpacePosition, amount, true, customOffset);
}

engine::GameObject* CurrencyVisualController::SpawnCurrencyCustomAmountAtPosition(
    const engine::Vector3& worldSpacePosition, std::int32_t amount) {
  return Spawn(worldSpacePosition, amount, true, DefaultSourcePositionOffset);
}

// Each call ends in one of two ways: the amount is credited here and null comes back, or a pop-up
// comes back and the credit waits for its completion. A caller must therefore not credit again on
// null.
engine::GameObject* CurrencyVisualController::Spawn(const engine::Vector3& worldSpacePosition,
                                                    std::int32_t amount, bool numbered,
                                                    const engine::Vector3& offset) {
  engine::GameObject* prefab =
      numbered ? CurrencyWithNumberFloatingPrefab.get() : CurrencyFloatingPrefab.get();
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  engine::Camera* camera = cameras ? cameras->Camera.get() : nullptr;
  // The checks run in order and stop at the first failure, so the template is known to exist
  // before its component is read, and the log names one cause.
  std::string missing;
  if (!prefab)
    missing = numbered ? "CurrencyWithNumberFloatingPrefab is not set" : "CurrencyFloatingPrefab is not set";
  else if (!prefab->GetComponent<FloatingText>())
    missing = "template " + prefab->name() + " has no FloatingText";
  else if (!TargetRectTransform)
    missing = "TargetRectTransform is not set";
  else if (!camera)
    missing = "no CameraManager with a camera";
  if (!missing.empty()) {
    engine::Log::Error(
        "CurrencyVisualController - " + missing + "; " + std::to_string(amount) + " coin(s) credited at once",
        this);
    CreditAtOnce(this, amount);
    return nullptr;
  }

  // The offset is added after the projection, so it does not shrink with distance: a point
  // projected to (400, 300) with offset (0, 50, 0) starts at (400, 350).
  const engine::Vector3 start = camera->WorldToScreenPoint(worldSpacePosition) + offset;
  const engine::Vector3 end = TargetRectTransform->position() + DefaultTargetPositionOffset;
  // The copy is made switched off, so its pop-up begins only once it is configured.
  const bool wasActive = prefab->activeSelf();
  // Only a template is switched off for the copy; any other source object keeps its state, and
  // disabling the pop-up component below does the holding back.
  const bool quiet = prefab->isTemplate();
  if (quiet) prefab->SetActive(false);
  engine::GameObject* instance =
      engine::Instantiate(prefab, start, engine::Quaternion::identity(), RootRectTransform.get());
  // The template is shared by later spawns, so its active state is put back right after the copy.
  if (quiet) prefab->SetActive(wasActive);
  FloatingText* popUp = instance->GetComponent<FloatingText>();
  popUp->set_enabled(false);
  popUp->ShouldOverrideEndPosition = true;
  popUp->OverrideEndPosition = end;
  // Set before the pop-up is enabled, because the completion callback credits whatever Amount
  // holds at landing.
  popUp->Amount = amount;
  if (numbered) popUp->SetText("+" + std::to_string(amount));
  popUp->OnCompletedSafe.AddListener(this, &CurrencyVisualController::OnFloatingTextCompletedSafeCallback);
  // The object gets the template's former state first, while the component is still disabled;
  // enabling it comes last, when end point, amount, text and listener are all in place.
  instance->SetActive(wasActive);
  popUp->set_enabled(true);
  return instance;
}

void CurrencyVisualController::OnCurrencyChangedCallback(int amount) {
  // Only one label is written: the rich text one is used solely when the plain one is empty.
  if (CurrencyAmountText)
    CurrencyAmountText->set_text(std::to_string(amount));
  else if (CurrencyAmountText_Glyphon)
    CurrencyAmountText_Glyphon->set_text(std::to_string(amount));
  if (RestartableScaleTweenCurrencyImage) RestartableScaleTweenCurrencyImage->StartScale();
}

void CurrencyVisualController::OnFloatingTextCompletedSafeCallback(engine::Ref<FloatingText> floatingText) {
  // An empty reference has no amount to read, so nothing is credited.
  if (!floatingText) return;
  CreditAtOnce(this, floatingText->Amount);
}

void CurrencyVisualController::Awake() {
  engine::Ref<CurrencyController> currency = CurrencyController::Instance();
  if (!currency) {
    MissingService::Report(this, "CurrencyController", "showing the balance");
    return;
  }
  currency->OnCurrencyChanged.AddListener(this, &CurrencyVisualController::OnCurrencyChangedCallback);
  // Listening alone would leave the label untouched until the next change, so the current balance
  // is pushed through the same callback, which also starts the bounce.
  OnCurrencyChangedCallback(currency->CurrentCurrency());
}

ENGINE_REGISTER_TYPE(CurrencyVisualController) {
  using C = CurrencyVisualController;
  type.Base<engine::Behaviour>();
  type.Field("RootRectTransform", &C::RootRectTransform);
  type.Field("TargetRectTransform", &C::TargetRectTransform);
  type.Field("CurrencyAmountText", &C::CurrencyAmountText);
  type.Field("CurrencyAmountText_Glyphon", &C::CurrencyAmountText_Glyphon);
  type.Field("RestartableScaleTweenCurrencyImage", &C::RestartableScaleTweenCurrencyImage);
  type.Field("CurrencyFloatingPrefab", &C::CurrencyFloatingPrefab);
  type.Field("CurrencyWithNumberFloatingPrefab", &C::CurrencyWithNumberFloatingPrefab);
  type.Field("DefaultSourcePositionOffset", &C::DefaultSourcePositionOffset);
  type.Field("DefaultTargetPositionOffset", &C::DefaultTargetPositionOffset);
  type.Method("OnCurrencyChangedCallback", &C::OnCurrencyChangedCallback);
}
