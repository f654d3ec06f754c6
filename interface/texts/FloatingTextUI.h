// The scene service that creates a new pop-up text from a template for every request; the
// template's own completion wiring ends each pop-up.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

class FloatingText;

/// Instantiates, labels and starts pop-ups; it never destroys, pools or tracks them. Every form
/// returns the new pop-up's object, or null (with one error naming the template) for an empty
/// template or one without a `FloatingText`.
class FloatingTextUI : public engine::Behaviour {
 public:
  /// The scene's service, searched again when the cached one is gone; none is created (may be empty).
  static engine::Ref<FloatingTextUI> Instance();

  /// Template used when a request names none; its `FloatingText` should be disabled.
  engine::Ref<engine::GameObject> FloatingTextWordPrefab;
  /// Parent used when a screen-space request names none.
  engine::Ref<engine::RectTransform> FloatingTextScreenMiddleRoot;

  /// A pop-up at world position `startPosition`, without a parent.
  engine::GameObject* SpawnWorldSpaceFloatingText(const std::string& text,
                                                  const engine::Vector3& startPosition,
                                                  engine::GameObject* prefab = nullptr);
  /// A pop-up under `rootTransform` at its origin (local position zero).
  engine::GameObject* SpawnScreenSpaceFloatingText(const std::string& text,
                                                   engine::RectTransform* rootTransform,
                                                   engine::GameObject* prefab = nullptr);
  /// A pop-up under `rootTransform` at world position `startPosition` (screen pixels on an overlay canvas).
  engine::GameObject* SpawnScreenSpaceFloatingText(const std::string& text,
                                                   const engine::Vector3& startPosition,
                                                   engine::RectTransform* rootTransform,
                                                   engine::GameObject* prefab = nullptr);
  /// A pop-up under `rootTransform` at `startPos + startOffset` that flies to the world position of
  /// `endPositionTransform` plus `endOffset`, read once here (an empty end transform: `endOffset` alone,
  /// with a warning).
  engine::GameObject* SpawnScreenSpaceFloatingText(
      const std::string& text, engine::RectTransform* rootTransform, engine::GameObject* prefab,
      const engine::Vector3& startPos, const engine::Vector3& startOffset, const engine::Vector3& endOffset,
      engine::Transform* endPositionTransform);

 private:
  // The template to copy (empty means the default), or null after logging why none can be used.
  engine::GameObject* Resolve(engine::GameObject* prefab, const char* operation) const;
  // An inactive copy of `prefab` with its pop-up disabled, made by `instantiate`.
  static engine::GameObject* Copy(engine::GameObject* prefab,
                                  const std::function<engine::GameObject*()>& instantiate);
  // Sets rotation, label and the request's settings, activates the copy like its template, then
  // enables the pop-up's component, which begins its run.
  engine::GameObject* Begin(engine::GameObject* prefab, engine::GameObject* instance, const std::string& text,
                            void (*configure)(FloatingText&, const void*), const void* data) const;
};
