// The placeholder ad display's bus registration and handler.
#include "shipped/release/ADManager.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {
// Turns ad events from the bus into visible placeholder objects. `Start` and `OnDestroy` both walk
// this one list, so what is registered is also removed. An event added here needs a case in
// `OnClientEventHandler` as well, otherwise it ends in the default branch and shows nothing.
constexpr Pravik::ClientEventType kEvents[] = {
    Pravik::ClientEventType::ShowBanner, Pravik::ClientEventType::HideBanner,
    Pravik::ClientEventType::ShowInter, Pravik::ClientEventType::ShowVideo,
    Pravik::ClientEventType::ShowBigNative};

// An unset or destroyed placeholder is skipped, so a scene may leave fields empty.
void Show(const engine::Ref<engine::GameObject>& go, bool value) {
  if (go) go->SetActive(value);
}
}  // namespace

void ADManager::Start() {
  auto* bus = Pravik::EventManager::Instance();
  for (auto type : kEvents) bus->RegisterClientEventListener(type, this);
}

void ADManager::OnDestroy() {
  // At shutdown the bus may be gone before this component; then there is no registration left to
  // remove.
  if (!Pravik::EventManager::HasInstance()) return;
  auto* bus = Pravik::EventManager::Instance();
  for (auto type : kEvents) bus->UnRegisterClientEventListener(type, this);
}

void ADManager::OnClientEventHandler(Pravik::ClientEventType type, const std::vector<engine::Value>& param) {
  switch (type) {
    case Pravik::ClientEventType::ShowBanner:
      Show(banner, true);
      break;
    case Pravik::ClientEventType::HideBanner:
      Show(banner, false);
      break;
    case Pravik::ClientEventType::ShowInter:
      Show(inter, true);
      break;
    case Pravik::ClientEventType::ShowVideo:
      Show(video, true);
      break;
    case Pravik::ClientEventType::ShowBigNative:
      Show(bigNative, true);
      break;
    default:
      break;
  }
}

// Scene data names fields by these strings, so renaming one cuts stored scenes off from it.
ENGINE_REGISTER_TYPE(ADManager) {
  type.Base<engine::Behaviour>();
  type.Field("banner", &ADManager::banner);
  type.Field("inter", &ADManager::inter);
  type.Field("video", &ADManager::video);
  type.Field("bigNative", &ADManager::bigNative);
}
