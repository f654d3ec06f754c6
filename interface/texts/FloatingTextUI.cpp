// The instantiating pop-up service: four request forms over one set of common steps.
#include "interface/texts/FloatingTextUI.h"

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "interface/texts/FloatingText.h"

engine::Ref<FloatingTextUI> FloatingTextUI::Instance() { return SceneSingleton<FloatingTextUI>::Find(); }

engine::GameObject* FloatingTextUI::Resolve(engine::GameObject* prefab, const char* operation) const {
  engine::GameObject* chosen = prefab ? prefab : FloatingTextWordPrefab.get();
  if (!chosen) {
    engine::Log::Error(
        std::string("FloatingTextUI - no template given and FloatingTextWordPrefab is not set; ") +
            operation + " skipped",
        this);
    return nullptr;
  }
  FloatingText* text = chosen->GetComponent<FloatingText>();
  if (!text) {
    engine::Log::Error(
        "FloatingTextUI - template " + chosen->name() + " has no FloatingText; " + operation + " skipped",
        this);
    return nullptr;
  }
  if (text->enabled())
    engine::Log::Warning("FloatingTextUI - the FloatingText of template " + chosen->name() +
                             " is enabled, so its run begins before the request configures it",
                         this);
  return chosen;
}

engine::GameObject* FloatingTextUI::Begin(engine::GameObject* instance, const std::string& text,
                                          void (*configure)(FloatingText&, const void*),
                                          const void* data) const {
  if (!instance) return nullptr;
  instance->transform()->set_rotation(engine::Quaternion::identity());
  FloatingText* popUp = instance->GetComponent<FloatingText>();
  popUp->SetText(text);
  if (configure) configure(*popUp, data);
  popUp->set_enabled(true);
  return instance;
}

engine::GameObject* FloatingTextUI::SpawnWorldSpaceFloatingText(const std::string& text,
                                                                const engine::Vector3& startPosition,
                                                                engine::GameObject* prefab) {
  engine::GameObject* chosen = Resolve(prefab, "SpawnWorldSpaceFloatingText");
  if (!chosen) return nullptr;
  return Begin(engine::Instantiate(chosen, startPosition, engine::Quaternion::identity()), text, nullptr,
               nullptr);
}

engine::GameObject* FloatingTextUI::SpawnScreenSpaceFloatingText(const std::string& text,
                                                                 engine::RectTransform* rootTransform,
                                                                 engine::GameObject* prefab) {
  engine::GameObject* chosen = Resolve(prefab, "SpawnScreenSpaceFloatingText");
  if (!chosen) return nullptr;
  engine::Transform* root = rootTransform ? rootTransform : FloatingTextScreenMiddleRoot.get();
  engine::GameObject* instance =
      root ? engine::Instantiate(chosen, root, false) : engine::Instantiate(chosen);
  if (instance) instance->transform()->set_localPosition(engine::Vector3::zero());
  return Begin(instance, text, nullptr, nullptr);
}

engine::GameObject* FloatingTextUI::SpawnScreenSpaceFloatingText(const std::string& text,
                                                                 const engine::Vector3& startPosition,
                                                                 engine::RectTransform* rootTransform,
                                                                 engine::GameObject* prefab) {
  engine::GameObject* chosen = Resolve(prefab, "SpawnScreenSpaceFloatingText");
  if (!chosen) return nullptr;
  engine::Transform* root = rootTransform ? rootTransform : FloatingTextScreenMiddleRoot.get();
  return Begin(engine::Instantiate(chosen, startPosition, engine::Quaternion::identity(), root), text,
               nullptr, nullptr);
}

engine::GameObject* FloatingTextUI::SpawnScreenSpaceFloatingText(
    const std::string& text, engine::RectTransform* rootTransform, engine::GameObject* prefab,
    const engine::Vector3& startPos, const engine::Vector3& startOffset, const engine::Vector3& endOffset,
    engine::Transform* endPositionTransform) {
  engine::GameObject* chosen = Resolve(prefab, "SpawnScreenSpaceFloatingText");
  if (!chosen) return nullptr;
  if (!endPositionTransform)
    engine::Log::Warning("FloatingTextUI - no end transform given; the pop-up flies to the end offset alone",
                         this);
  // Read once: the pop-up does not follow the end transform if it moves later.
  const engine::Vector3 end =
      (endPositionTransform ? endPositionTransform->position() : engine::Vector3{}) + endOffset;
  engine::Transform* root = rootTransform ? rootTransform : FloatingTextScreenMiddleRoot.get();
  engine::GameObject* instance =
      engine::Instantiate(chosen, startPos + startOffset, engine::Quaternion::identity(), root);
  return Begin(
      instance, text,
      [](FloatingText& popUp, const void* data) {
        popUp.ShouldOverrideEndPosition = true;
        popUp.OverrideEndPosition = *static_cast<const engine::Vector3*>(data);
      },
      &end);
}

ENGINE_REGISTER_TYPE(FloatingTextUI) {
  type.Base<engine::Behaviour>();
  type.Field("FloatingTextWordPrefab", &FloatingTextUI::FloatingTextWordPrefab);
  type.Field("FloatingTextScreenMiddleRoot", &FloatingTextUI::FloatingTextScreenMiddleRoot);
}
