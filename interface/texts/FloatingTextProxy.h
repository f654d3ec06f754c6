// A facade that creates itself on first use and hands each pop-up request to the instantiating
// service when the scene has one, else to the pooled controller.
#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

class FloatingTextController;
class FloatingTextUI;

/// Every form returns the pop-up's object, or null (with one error) when the scene holds neither service.
class FloatingTextProxy : public engine::Behaviour {
 public:
  /// The cached proxy; else the scene's one, else a new object "FloatingTextProxy"; the services are
  /// captured whenever the proxy is found or created. Not kept across scene loads.
  static engine::Ref<FloatingTextProxy> Instance();

  /// The instantiating service captured with the proxy (looked up again while empty).
  engine::Ref<FloatingTextUI> _floatingTextUI;
  /// The pooled controller captured with the proxy (looked up again while empty).
  engine::Ref<FloatingTextController> _floatingTextController;

  /// At world position `startPosition`.
  engine::GameObject* SpawnWorldSpaceFloatingText(const std::string& text,
                                                  const engine::Vector3& startPosition,
                                                  engine::GameObject* prefab = nullptr);
  /// At the root's origin; pooled: from the root's anchored position (x, y, 0), rising by the
  /// controller's default screen delta.
  engine::GameObject* SpawnScreenSpaceFloatingText(const std::string& text,
                                                   engine::RectTransform* rootTransform,
                                                   engine::GameObject* prefab = nullptr);
  /// From `startPos + startOffset` to the end transform's position plus `endOffset`.
  engine::GameObject* SpawnScreenSpaceFloatingText(
      const std::string& text, engine::RectTransform* rootTransform, engine::GameObject* prefab,
      const engine::Vector3& startPos, const engine::Vector3& startOffset, const engine::Vector3& endOffset,
      engine::RectTransform* endPositionTransform);

 private:
  // Refreshes a service that was absent when the proxy was captured; false when both are absent
  // (reported once for `operation`).
  bool Services(const char* operation);
};
