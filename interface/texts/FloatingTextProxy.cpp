// The pop-up facade: forwarding to the instantiating service or the pooled controller.
#include "interface/texts/FloatingTextProxy.h"

#include "core/base/SceneSingleton.h"
#include "engine/reflect/TypeRegistry.h"
#include "interface/texts/FloatingTextController.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/views/MissingService.h"

// A registered proxy is returned untouched. Only on a miss is the scene searched, then a new
// object made, and in both of those cases the two service references are filled before returning.
engine::Ref<FloatingTextProxy> FloatingTextProxy::Instance() {
  engine::Ref<FloatingTextProxy> cached = SceneSingleton<FloatingTextProxy>::Registered();
  if (cached) return cached;
  engine::Ref<FloatingTextProxy> proxy = SceneSingleton<FloatingTextProxy>::Find();
  if (!proxy) {
    proxy = engine::Ref<FloatingTextProxy>(
        engine::GameObject::Create("FloatingTextProxy")->AddComponent<FloatingTextProxy>());
    // Registration comes right after creation so that later calls take the early return above
    // instead of building a second proxy.
    SceneSingleton<FloatingTextProxy>::Register(proxy.get());
  }
  // Either lookup may come back empty. `Services` tries again at the time of a request, so the
  // proxy can exist before its services do.
  proxy->_floatingTextUI = FloatingTextUI::Instance();
  proxy->_floatingTextController = FloatingTextController::Instance();
  return proxy;
}

// True guarantees that at least one reference is set, so a caller that finds `_floatingTextUI`
// empty may dereference `_floatingTextController` without another check.
bool FloatingTextProxy::Services(const char* operation) {
  // Retried on each request while empty, even when the controller is present: an instantiating
  // service that turns up later takes over from the pool. The controller is looked up only when
  // both are empty.
  if (!_floatingTextUI) _floatingTextUI = FloatingTextUI::Instance();
  if (!_floatingTextUI && !_floatingTextController)
    _floatingTextController = FloatingTextController::Instance();
  if (_floatingTextUI || _floatingTextController) return true;
  MissingService::Report(this, "FloatingTextUI or FloatingTextController",
                         std::string("FloatingTextProxy.") + operation);
  return false;
}

engine::GameObject* FloatingTextProxy::SpawnWorldSpaceFloatingText(const std::string& text,
                                                                   const engine::Vector3& startPosition,
                                                                   engine::GameObject* prefab) {
  if (!Services("SpawnWorldSpaceFloatingText")) return nullptr;
  if (_floatingTextUI) return _floatingTextUI->SpawnWorldSpaceFloatingText(text, startPosition, prefab);
  FloatingTextController::Mover mover =
      _floatingTextController->SpawnWorldSpaceFloatingText(text, startPosition, prefab);
  // The mover is empty when the controller refused the request. Otherwise its object returns to
  // the pool on landing, so callers should use the pointer for this flight only.
  return mover ? mover->gameObject() : nullptr;
}

engine::GameObject* FloatingTextProxy::SpawnScreenSpaceFloatingText(const std::string& text,
                                                                    engine::RectTransform* rootTransform,
                                                                    engine::GameObject* prefab) {
  if (!Services("SpawnScreenSpaceFloatingText")) return nullptr;
  if (_floatingTextUI) return _floatingTextUI->SpawnScreenSpaceFloatingText(text, rootTransform, prefab);
  FloatingTextController& pooled = *_floatingTextController;
  engine::RectTransform* root =
      rootTransform ? rootTransform : pooled.DefaultScreenSpaceParentRectTransform.get();
  // Read once, so the pop-up does not follow the root; without a root it starts at zero. The delta
  // below is converted because the full form takes canvas units: on a 1920 × 1080 canvas at scale
  // 1, (0, 0.25, 0) becomes (0, 270, 0), and a start at (100, 50) ends at (100, 320).
  const engine::Vector2 anchored = root ? root->anchoredPosition() : engine::Vector2{};
  // Without an end, the pooled flight would head for the world origin: it rises by the default delta instead.
  FloatingTextController::Mover mover = pooled.SpawnScreenSpaceFloatingTextFull(
      text, prefab, nullptr, nullptr, root, engine::Vector3{anchored.x, anchored.y, 0.0f}, std::nullopt,
      std::nullopt, std::nullopt, true,
      pooled.ConvertFromNormalizedToCurrentScreenSpacePosition(
          pooled.DefaultScreenSpaceDeltaPositionOffsetNormalized));
  return mover ? mover->gameObject() : nullptr;
}

engine::GameObject* FloatingTextProxy::SpawnScreenSpaceFloatingText(
    const std::string& text, engine::RectTransform* rootTransform, engine::GameObject* prefab,
    const engine::Vector3& startPos, const engine::Vector3& startOffset, const engine::Vector3& endOffset,
    engine::RectTransform* endPositionTransform) {
  if (!Services("SpawnScreenSpaceFloatingText")) return nullptr;
  if (_floatingTextUI)
    return _floatingTextUI->SpawnScreenSpaceFloatingText(text, rootTransform, prefab, startPos, startOffset,
                                                         endOffset, endPositionTransform);
  // Both offsets are passed on unconverted, so for the pool they must be in canvas units, not
  // fractions. The end is the end rectangle plus `endOffset`; with a null rectangle it is
  // `endOffset` counted from zero, not from the start.
  FloatingTextController::Mover mover = _floatingTextController->SpawnScreenSpaceFloatingTextFull(
      text, prefab, nullptr, endPositionTransform, rootTransform, startPos, startOffset, std::nullopt,
      endOffset, false, std::nullopt);
  return mover ? mover->gameObject() : nullptr;
}

ENGINE_REGISTER_TYPE(FloatingTextProxy) { type.Base<engine::Behaviour>(); }
