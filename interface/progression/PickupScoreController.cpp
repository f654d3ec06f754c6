// Pickup score pop-ups.
#include "interface/progression/PickupScoreController.h"

#include <string>

#include "core/registries/TransformCacheElement.h"
#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "interface/progression/PickupScoreComponent.h"
#include "interface/progression/ScoreManager.h"
#include "interface/texts/FloatingText.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/views/MissingService.h"

namespace {
// Turns a touched scoring object into points on the score, usually by way of flying pop-ups.
// `ProcessCollider` works out the amount and the screen point to start from, then `PickupCRT`
// spawns the pop-ups, and each pop-up's completion calls `AddPoints`. Where a pop-up cannot be
// made, the same points go straight to `AddPoints`, so the total does not depend on the display.
constexpr const char* kScoreRoot = "ScoreFloatingTextRoot";

// Called when a pop-up lands; it holds nothing of the controller, which may be gone by then.
void AddPoints(std::int32_t amount) {
  engine::Ref<ScoreManager> score = ScoreManager::Instance();
  if (!score) {
    // No controller is known here, so the report carries no source object.
    MissingService::Report(nullptr, "ScoreManager", "adding pickup score");
    return;
  }
  score->AddToCurrentScore(amount);
  // The shown score is brought level with the new total in the same call, after the add.
  score->SetDiplayScoreToCurrentScore();
}
}  // namespace

void PickupScoreController::AddNow(std::int32_t amount) { AddPoints(amount); }

void PickupScoreController::OnTriggerEnter(engine::Collider* other) {
  if (UseOnTriggerEnter) ProcessCollider(other);
}

void PickupScoreController::ProcessCollider(engine::Collider* other) {
  if (!other) return;
  auto* pickup = other->GetComponentInParent<PickupScoreComponent>();
  if (!pickup) return;
  // The amount is copied out now, so the routine does not need the touched object again while it
  // runs.
  const std::int32_t amount = pickup->ScoreAmount;
  engine::Vector3 start;
  // The reference's position is used as it stands, without a camera. `UseCollisionScreenPoint`
  // takes precedence over this case.
  if (!UseCollisionScreenPoint && IsSpawnReferenceTransformScreenPoint && SpawnReferenceTransform) {
    start = SpawnReferenceTransform->position();
  } else {
    engine::Ref<CameraManager> cameras = CameraManager::Instance();
    engine::Camera* camera = cameras ? cameras->Camera.get() : nullptr;
    // An unset reference ends up here too, even when it is flagged as a screen point, and gives
    // null for the check below.
    engine::Transform* from = UseCollisionScreenPoint ? other->transform() : SpawnReferenceTransform.get();
    if (!camera || !from) {
      engine::Log::Error(
          std::string("PickupScoreController - ") +
              (from ? "no CameraManager with a camera" : "SpawnReferenceTransform is not set") + "; " +
              std::to_string(amount) + " point(s) added at once",
          this);
      AddNow(amount);
      return;
    }
    start = camera->WorldToScreenPoint(from->position());
  }
  if (!gameObject()->activeInHierarchy()) {
    AddNow(amount);  // an inactive collector cannot run the stream
    return;
  }
  StartRoutine("PickupCRT", PickupCRT(start, amount));
}

engine::Routine PickupScoreController::PickupCRT(engine::Vector3 screenPos, std::int32_t amount) {
  // Nothing to stream, and an amount of 0 would be the divisor of the step below. A single pop-up
  // for the whole amount is still made at 0 or less.
  if (amount <= 0 && UseSingleScorePickup) co_return;
  engine::Ref<FloatingTextUI> popUps = FloatingTextUI::Instance();
  engine::Ref<TransformCacheController> registry = TransformCacheController::Instance();
  engine::Ref<engine::RectTransform> root =
      registry ? registry->GetRectTransformForID(kScoreRoot) : engine::Ref<engine::RectTransform>();
  if (!popUps || !root) {
    engine::Log::Error(std::string("PickupScoreController - ") +
                           (popUps ? "nothing is registered as \"ScoreFloatingTextRoot\""
                                   : "no FloatingTextUI in the scene") +
                           "; " + std::to_string(amount) + " point(s) added at once",
                       this);
    AddNow(amount);
    co_return;
  }
  // The captured references point at the routine's own variables, which outlive its waits.
  auto spawn = [&](const std::string& text, std::int32_t points) {
    engine::GameObject* go = popUps->SpawnScreenSpaceFloatingText(
        text, PickupTweenTargetTransform.get(), PickupPrefab.get(), screenPos, FloatingTextStartOffset,
        FloatingTextEndOffset, root.get());
    if (!go) {
      AddNow(points);  // the service logged why it made none
      return;
    }
    // The handler copies `points` and captures neither the controller nor the routine, so it can
    // run after both have ended.
    go->GetComponent<FloatingText>()->OnCompleted.AddListener([points] { AddPoints(points); });
  };
  if (!UseSingleScorePickup) {
    spawn(std::to_string(amount), amount);
    co_return;
  }
  // 10 points over 0.5 seconds give one pop-up every 0.05 seconds.
  const float step = SpawnTime / static_cast<float>(amount);
  for (std::int32_t i = 0; i < amount; ++i) {
    // Checked again after each wait. If it fails at i = 4 of 10, four points already have their
    // pop-ups and the other 6 are added here.
    if (!popUps || !root) {
      AddNow(amount - i);  // the service or root went away during the stream
      co_return;
    }
    spawn("", 1);
    co_await engine::WaitForSeconds(step);
  }
}

void PickupScoreController::OnCompletedAddSingleScore(engine::Ref<FloatingText> floatingText) {
  // An empty reference just skips the unsubscribing; the point is added either way.
  if (floatingText)
    floatingText->OnCompletedSafe.RemoveListener(this, &PickupScoreController::OnCompletedAddSingleScore);
  AddPoints(1);
}

ENGINE_REGISTER_TYPE(PickupScoreController) {
  using C = PickupScoreController;
  type.Base<engine::Behaviour>();
  type.Field("PickupTweenTargetTransform", &C::PickupTweenTargetTransform);
  type.Field("PickupPrefab", &C::PickupPrefab);
  type.Field("SpawnTime", &C::SpawnTime);
  type.Field("UseSingleScorePickup", &C::UseSingleScorePickup);
  type.Field("UseCollisionScreenPoint", &C::UseCollisionScreenPoint);
  type.Field("SpawnReferenceTransform", &C::SpawnReferenceTransform);
  type.Field("UseOnTriggerEnter", &C::UseOnTriggerEnter);
  type.Field("IsSpawnReferenceTransformScreenPoint", &C::IsSpawnReferenceTransformScreenPoint);
  type.Field("FloatingTextStartOffset", &C::FloatingTextStartOffset);
  type.Field("FloatingTextEndOffset", &C::FloatingTextEndOffset);
}
