// The instantiating pop-up service: four request forms over one set of common steps.
#include "interface/texts/FloatingTextUI.h"

#include "core/base/SceneSingleton.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "interface/texts/FloatingText.h"

// Each request form takes the same path: Resolve picks a usable template, Copy makes an instance
// whose pop-up component is disabled, and Begin labels it, applies any extra settings and enables
// it. The forms differ in where the copy is placed and in whether its end position is overridden.
// Begin has to come last, because enabling the component is what starts the run. A null from
// Resolve or Copy ends the request with null.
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
  // Checked on the template before copying, so Copy and Begin can use the copy's FloatingText
  // without a null test of their own.
  FloatingText* text = chosen->GetComponent<FloatingText>();
  if (!text) {
    engine::Log::Error(
        "FloatingTextUI - template " + chosen->name() + " has no FloatingText; " + operation + " skipped",
        this);
    return nullptr;
  }
  return chosen;
}

engine::GameObject* FloatingTextUI::Copy(engine::GameObject* prefab,
                                         const std::function<engine::GameObject*()>& instantiate) {
  // The copy is made switched off (a template's flags change without callbacks) and its pop-up
  // disabled, so nothing of the run happens before the request has configured it, whatever the
  // enabled flag the copy came out with.
  // A live scene object given as template is copied as it stands: switching it would run its callbacks.
  const bool wasActive = prefab->activeSelf();
  const bool quiet = prefab->isTemplate();
  if (quiet) prefab->SetActive(false);
  engine::GameObject* instance = instantiate();
  // Restored straight after copying, even when no instance came back, so the shared template keeps
  // its own flag. Begin later reads that flag to decide whether the copy becomes active.
  if (quiet) prefab->SetActive(wasActive);
  if (!instance) return nullptr;
  // For a live scene object, which was not switched off before copying, this is the step that
  // holds the pop-up back until Begin.
  instance->GetComponent<FloatingText>()->set_enabled(false);
  return instance;
}

engine::GameObject* FloatingTextUI::Begin(engine::GameObject* prefab, engine::GameObject* instance,
                                          const std::string& text,
                                          void (*configure)(FloatingText&, const void*),
                                          const void* data) const {
  if (!instance) return nullptr;
  // Sets the world rotation, so the text stays upright under a turned parent. It also covers the
  // form that hands Instantiate no rotation.
  instance->transform()->set_rotation(engine::Quaternion::identity());
  FloatingText* popUp = instance->GetComponent<FloatingText>();
  popUp->SetText(text);
  // Settings go in before the component is enabled, so the run already sees them when it begins.
  if (configure) configure(*popUp, data);
  // The object is activated while its component is still disabled, which leaves the start to the
  // next line. A template that is itself inactive gives a pop-up that stays inactive although its
  // component is enabled.
  instance->SetActive(prefab->activeSelf());
  popUp->set_enabled(true);
  return instance;
}

engine::GameObject* FloatingTextUI::SpawnWorldSpaceFloatingText(const std::string& text,
                                                                const engine::Vector3& startPosition,
                                                                engine::GameObject* prefab) {
  engine::GameObject* chosen = Resolve(prefab, "SpawnWorldSpaceFloatingText");
  if (!chosen) return nullptr;
  engine::GameObject* instance = Copy(
      chosen, [&] { return engine::Instantiate(chosen, startPosition, engine::Quaternion::identity()); });
  return Begin(chosen, instance, text, nullptr, nullptr);
}

engine::GameObject* FloatingTextUI::SpawnScreenSpaceFloatingText(const std::string& text,
                                                                 engine::RectTransform* rootTransform,
                                                                 engine::GameObject* prefab) {
  engine::GameObject* chosen = Resolve(prefab, "SpawnScreenSpaceFloatingText");
  if (!chosen) return nullptr;
  // Without a given root the default one is used; if that is empty too, the copy is made without a
  // parent.
  engine::Transform* root = rootTransform ? rootTransform : FloatingTextScreenMiddleRoot.get();
  engine::GameObject* instance = Copy(
      chosen, [&] { return root ? engine::Instantiate(chosen, root, false) : engine::Instantiate(chosen); });
  // Drops whatever position the template carried, so the pop-up sits exactly on the root's origin,
  // or on the world origin when there is no root.
  if (instance) instance->transform()->set_localPosition(engine::Vector3::zero());
  return Begin(chosen, instance, text, nullptr, nullptr);
}

engine::GameObject* FloatingTextUI::SpawnScreenSpaceFloatingText(const std::string& text,
                                                                 const engine::Vector3& startPosition,
                                                                 engine::RectTransform* rootTransform,
                                                                 engine::GameObject* prefab) {
  engine::GameObject* chosen = Resolve(prefab, "SpawnScreenSpaceFloatingText");
  if (!chosen) return nullptr;
  engine::Transform* root = rootTransform ? rootTransform : FloatingTextScreenMiddleRoot.get();
  engine::GameObject* instance = Copy(chosen, [&] {
    return engine::Instantiate(chosen, startPosition, engine::Quaternion::identity(), root);
  });
  return Begin(chosen, instance, text, nullptr, nullptr);
}

engine::GameObject* FloatingTextUI::SpawnScreenSpaceFloatingText(
    const std::string& text, engine::RectTransform* rootTransform, engine::GameObject* prefab,
    const engine::Vector3& startPos, const engine::Vector3& startOffset, const engine::Vector3& endOffset,
    engine::Transform* endPositionTransform) {
  engine::GameObject* chosen = Resolve(prefab, "SpawnScreenSpaceFloatingText");
  if (!chosen) return nullptr;
  // A missing end transform does not refuse the request: zero stands in for its position. With a
  // transform at (900, 1800, 0) and an offset of (0, 96, 0) the end is (900, 1896, 0); without it
  // the end is (0, 96, 0).
  if (!endPositionTransform)
    engine::Log::Warning("FloatingTextUI - no end transform given; the pop-up flies to the end offset alone",
                         this);
  // Read once: the pop-up does not follow the end transform if it moves later.
  const engine::Vector3 end =
      (endPositionTransform ? endPositionTransform->position() : engine::Vector3{}) + endOffset;
  engine::Transform* root = rootTransform ? rootTransform : FloatingTextScreenMiddleRoot.get();
  engine::GameObject* instance = Copy(chosen, [&] {
    return engine::Instantiate(chosen, startPos + startOffset, engine::Quaternion::identity(), root);
  });
  // The lambda captures nothing, so it can be passed as a plain function pointer, and the end
  // point travels through `data` instead. Pointing at the local `end` works because Begin calls
  // the lambda before it returns and the value is copied into the pop-up.
  return Begin(
      chosen, instance, text,
      [](FloatingText& popUp, const void* data) {
        popUp.ShouldOverrideEndPosition = true;
        popUp.OverrideEndPosition = *static_cast<const engine::Vector3*>(data);
      },
      &end);
}

// The strings repeat the member names as text, so renaming a member does not rename its entry
// here.
ENGINE_REGISTER_TYPE(FloatingTextUI) {
  type.Base<engine::Behaviour>();
  type.Field("FloatingTextWordPrefab", &FloatingTextUI::FloatingTextWordPrefab);
  type.Field("FloatingTextScreenMiddleRoot", &FloatingTextUI::FloatingTextScreenMiddleRoot);
}
