// The in-turn or random praise spawner.
#include "interface/texts/SpawnFloatingTextEffect.h"

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/views/MissingService.h"

// Spawn() picks a text and routes it: to the screen point of WorldToScreenTransform when that is
// set, else to the plain root. Both routes look up the service on each call, and report and stop
// when it is missing. The turn counter moves before anything is shown, so a failed attempt still
// uses up its text.
void SpawnFloatingTextEffect::Spawn() {
  if (TextList.empty()) {
    engine::Log::Error("SpawnFloatingTextEffect - TextList is empty on " + name() + "; nothing shown", this);
    return;
  }
  const int count = static_cast<int>(TextList.size());
  int index;
  if (UseRandomSampling) {
    index = engine::Random::Range(0, count);
  } else {
    // Kept in [0, count) so the counter cannot overflow over a long session.
    _currentIndex =
        static_cast<std::int32_t>(((static_cast<std::int64_t>(_currentIndex) + 1) % count + count) % count);
    // With four texts a counter of 3 wraps to 0. A negative counter also lands inside the list: -6
    // becomes -5, its remainder is -1, and adding 4 gives 3. The 64-bit sum keeps the step from
    // overflowing at the largest 32-bit value.
    index = _currentIndex;
  }
  const std::string& text = TextList[static_cast<std::size_t>(index)];
  if (WorldToScreenTransform)
    SpawnOnReferenceWorldToScreenPosition(text);
  else
    Spawn(text);
}

void SpawnFloatingTextEffect::Spawn(const std::string& text) {
  engine::Ref<FloatingTextUI> service = FloatingTextUI::Instance();
  if (!service) {
    MissingService::Report(this, "FloatingTextUI", "SpawnFloatingTextEffect.Spawn");
    return;
  }
  // Empty references are passed on as null, which makes the service use its default root and
  // template.
  service->SpawnScreenSpaceFloatingText(text, RootTransform.get(), Prefab.get());
}

void SpawnFloatingTextEffect::SpawnOnReferenceWorldToScreenPosition(const std::string& text) {
  engine::Ref<FloatingTextUI> service = FloatingTextUI::Instance();
  if (!service) {
    MissingService::Report(this, "FloatingTextUI",
                           "SpawnFloatingTextEffect.SpawnOnReferenceWorldToScreenPosition");
    return;
  }
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  if (!cameras || !cameras->Camera) {
    // Names the part that is absent: the manager itself, or just its camera.
    MissingService::Report(this, cameras ? "the camera of CameraManager" : "CameraManager",
                           "SpawnFloatingTextEffect.SpawnOnReferenceWorldToScreenPosition");
    return;
  }
  // Spawn() comes here with the transform set, but this method can also be called directly;
  // without a transform it then shows nothing and logs nothing.
  if (!WorldToScreenTransform) return;
  // Computed once per request, so the pop-up does not follow the object or the camera afterwards.
  const engine::Vector3 screen = cameras->Camera->WorldToScreenPoint(WorldToScreenTransform->position());
  service->SpawnScreenSpaceFloatingText(text, screen, RootTransform.get(), Prefab.get());
}

ENGINE_REGISTER_TYPE(SpawnFloatingTextEffect) {
  using C = SpawnFloatingTextEffect;
  type.Base<engine::Behaviour>();
  type.Field("RootTransform", &C::RootTransform);
  type.Field("Prefab", &C::Prefab);
  type.Field("UseRandomSampling", &C::UseRandomSampling);
  type.Field("_currentIndex", &C::_currentIndex);
  type.Field("WorldToScreenTransform", &C::WorldToScreenTransform);
  type.Field("TextList", &C::TextList);
  // Spawn is overloaded, so the casts choose which one is meant; the form taking a text is
  // registered under a name of its own to keep the two apart.
  type.Method("Spawn", static_cast<void (C::*)()>(&C::Spawn));
  type.Method("SpawnText", static_cast<void (C::*)(const std::string&)>(&C::Spawn));
  type.Method("SpawnOnReferenceWorldToScreenPosition", &C::SpawnOnReferenceWorldToScreenPosition);
}
