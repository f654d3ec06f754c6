// The pooled pop-up service: works out a start and an end in screen space (canvas positions,
// offsets as fractions of the canvas size) or in world space, hands them to the template's
// curve mover, labels the pop-up and parks it in the pool when it lands.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "components/tweens/GenericPositioningController.h"
#include "core/events/SafeEvent.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

/// A template carries a disabled `GenericPositioningController` (its `MyTransform` and, for screen
/// space, `MyRectTransform` set) and a `TextDisplayProvider` on its root. Every form returns the
/// pop-up's mover, or null after one error naming the template when the request cannot be served
/// (no usable template, no canvas for a screen-space request, no default start for a form without a
/// position); nothing is spawned then.
class FloatingTextController : public engine::Behaviour {
 public:
  using Mover = engine::Ref<GenericPositioningController>;

  /// The scene's controller, searched again when the cached one is gone; none is created (may be empty).
  static engine::Ref<FloatingTextController> Instance();

  /// The screen canvas whose size is the normalised unit.
  engine::Ref<engine::RectTransform> ScreenSpaceCanvasRectTransform;
  /// Screen-space template used when a request names none.
  engine::Ref<engine::GameObject> DefaultScreenSpaceFloatingTextPrefab;
  /// Parent of screen-space pop-ups.
  engine::Ref<engine::RectTransform> DefaultScreenSpaceParentRectTransform;
  /// Start of the screen-space form without a position.
  engine::Ref<engine::RectTransform> DefaultScreenSpaceStartRectTransform;
  /// Screen-space end relative to the start, fractions of the canvas size.
  engine::Vector3 DefaultScreenSpaceDeltaPositionOffsetNormalized{0.0f, 0.25f, 0.0f};
  /// Added to every screen-space start, fractions of the canvas size.
  engine::Vector3 DefaultScreenSpaceStartPositionOffsetNormalized{};
  /// Added to every screen-space end that is not at start + delta, fractions of the canvas size.
  engine::Vector3 DefaultScreenSpaceEndPositionOffsetNormalized{};
  /// World-space template used when a request names none.
  engine::Ref<engine::GameObject> DefaultWorldSpaceFloatingTextPrefab;
  /// Parent of world-space pop-ups.
  engine::Ref<engine::Transform> DefaultWorldSpaceParentTransform;
  /// Start of the world-space form without a position.
  engine::Ref<engine::Transform> DefaultWorldSpaceStartTransform;
  /// World-space end relative to the start, world units.
  engine::Vector3 DefaultWorldSpaceDeltaPositionOffset{0.0f, 1.0f, 0.0f};
  /// Added to every world-space start.
  engine::Vector3 DefaultWorldSpaceStartPositionOffset{};
  /// Added to every world-space end that is not at start + delta.
  engine::Vector3 DefaultWorldSpaceEndPositionOffset{};
  /// A pooled pop-up began to move (inside the spawn call).
  SafeEvent<Mover> OnFloatingTextStarted;
  /// A pooled pop-up arrived, just before it is parked; listeners must not despawn it themselves.
  SafeEvent<Mover> OnFloatingTextCompleted;
  /// Template object → its transform, filled on first use of each template.
  std::unordered_map<engine::GameObject*, engine::Ref<engine::Transform>> _prefabObjectToTransform;

  /// Start at the default start rectangle (read now), end by the default delta.
  Mover SpawnScreenSpaceFloatingText(const std::string& text, engine::GameObject* prefab = nullptr);
  /// Start at `startPosition`, end by the default delta.
  Mover SpawnScreenSpaceFloatingText(const std::string& text, const engine::Vector3& startPosition,
                                     engine::GameObject* prefab = nullptr);
  /// Start at `startPosition`, end by `endPosition` − `startPosition` (the end offset is not added).
  Mover SpawnScreenSpaceFloatingText(const std::string& text, const engine::Vector3& startPosition,
                                     const engine::Vector3& endPosition,
                                     engine::GameObject* prefab = nullptr);
  /// From one rectangle to another, both followed during the flight.
  Mover SpawnScreenSpaceFloatingText(const std::string& text, engine::RectTransform* startTransform,
                                     engine::RectTransform* endTransform,
                                     engine::GameObject* prefab = nullptr);
  /// From `startPosition` to a rectangle, followed during the flight.
  Mover SpawnScreenSpaceFloatingText(const std::string& text, const engine::Vector3& startPosition,
                                     engine::RectTransform* endTransform,
                                     engine::GameObject* prefab = nullptr);
  /// From a rectangle, followed during the flight, to `endPosition`.
  Mover SpawnScreenSpaceFloatingText(const std::string& text, engine::RectTransform* startTransform,
                                     const engine::Vector3& endPosition,
                                     engine::GameObject* prefab = nullptr);

  /// The six world-space forms, alike with plain transforms and the world defaults.
  Mover SpawnWorldSpaceFloatingText(const std::string& text, engine::GameObject* prefab = nullptr);
  Mover SpawnWorldSpaceFloatingText(const std::string& text, const engine::Vector3& startPosition,
                                    engine::GameObject* prefab = nullptr);
  Mover SpawnWorldSpaceFloatingText(const std::string& text, const engine::Vector3& startPosition,
                                    const engine::Vector3& endPosition, engine::GameObject* prefab = nullptr);
  Mover SpawnWorldSpaceFloatingText(const std::string& text, engine::Transform* startTransform,
                                    engine::Transform* endTransform, engine::GameObject* prefab = nullptr);
  Mover SpawnWorldSpaceFloatingText(const std::string& text, const engine::Vector3& startPosition,
                                    engine::Transform* endTransform, engine::GameObject* prefab = nullptr);
  Mover SpawnWorldSpaceFloatingText(const std::string& text, engine::Transform* startTransform,
                                    const engine::Vector3& endPosition, engine::GameObject* prefab = nullptr);

  /// The full screen-space operation: start = start transform, else `startPosition`, else zero, plus
  /// the start offset; end = end transform, else `endPosition`, else zero, plus the end offset, or
  /// start + delta with `useOffsetFromStart`. Offsets here are canvas units, already converted.
  Mover SpawnScreenSpaceFloatingTextFull(
      const std::string& text, engine::GameObject* prefab, engine::RectTransform* startTransform,
      engine::RectTransform* endTransform, engine::RectTransform* rootTransform,
      std::optional<engine::Vector3> startPosition, std::optional<engine::Vector3> startPositionOffset,
      std::optional<engine::Vector3> endPosition, std::optional<engine::Vector3> endPositionOffset,
      bool useOffsetFromStart, std::optional<engine::Vector3> deltaPositionOffset);
  /// The full world-space operation, the same rules with plain transforms.
  Mover SpawnWorldSpaceFloatingTextFull(
      const std::string& text, engine::GameObject* prefab, engine::Transform* startTransform,
      engine::Transform* endTransform, engine::Transform* rootTransform,
      std::optional<engine::Vector3> startPosition, std::optional<engine::Vector3> startPositionOffset,
      std::optional<engine::Vector3> endPosition, std::optional<engine::Vector3> endPositionOffset,
      bool useOffsetFromStart, std::optional<engine::Vector3> deltaPositionOffset);

  /// Completes every running mover of the scene at once (not only this controller's), over a
  /// snapshot taken first; this controller's pop-ups are parked within the call.
  void ClearAllTexts();
  /// The world position of `rt` (zero for none).
  engine::Vector3 SampleRectTransformPosition(engine::RectTransform* rt) const;
  /// `p` times the canvas's local x scale.
  engine::Vector3 ConvertFromHDToCurrentScreenSpacePosition(const engine::Vector3& p) const;
  /// (n.x × W, n.y × H, 0) for the canvas's size W × H times its local scale (zero without a canvas).
  engine::Vector3 ConvertFromNormalizedToCurrentScreenSpacePosition(const engine::Vector3& n) const;

  /// Listener on each pop-up's start: raises `OnFloatingTextStarted`.
  void OnStarted(Mover mover);
  /// Listener on each pop-up's landing: unhooks, raises `OnFloatingTextCompleted`, disables and parks it.
  void OnCompleted(Mover mover);

 private:
  Mover Spawn(bool screen, const std::string& text, engine::GameObject* prefab,
              engine::Transform* startTransform, engine::Transform* endTransform,
              engine::Transform* rootTransform, std::optional<engine::Vector3> startPosition,
              std::optional<engine::Vector3> startPositionOffset, std::optional<engine::Vector3> endPosition,
              std::optional<engine::Vector3> endPositionOffset, bool useOffsetFromStart,
              std::optional<engine::Vector3> deltaPositionOffset);
  // The three offsets of a form: the space's defaults (screen ones converted to canvas units).
  engine::Vector3 StartOffset(bool screen) const;
  engine::Vector3 EndOffset(bool screen) const;
  engine::Vector3 Delta(bool screen) const;
  // The template to use, or null after logging why none can be used.
  engine::GameObject* Usable(bool screen, engine::GameObject* prefab, const char* operation) const;
  // The default start of a form without a position, or nothing after logging.
  std::optional<engine::Vector3> DefaultStart(bool screen, engine::GameObject* prefab) const;
};
