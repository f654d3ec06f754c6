// A praise spawner that shows its texts in turn or at random, at a root or above a scene object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

/// Called by editor-wired scene controls; shows through the scene's `FloatingTextUI`.
class SpawnFloatingTextEffect : public engine::Behaviour {
 public:
  /// Parent of the pop-ups.
  engine::Ref<engine::RectTransform> RootTransform;
  /// Template of the pop-ups (the service's default when empty).
  engine::Ref<engine::GameObject> Prefab;
  /// Pick texts at random instead of in turn.
  bool UseRandomSampling = false;
  /// Turn counter; raised before each pick, so the first text shown in turn is the second.
  std::int32_t _currentIndex = 0;
  /// Optional: the scene object above which the pop-up is shown.
  engine::Ref<engine::Transform> WorldToScreenTransform;
  /// The texts.
  std::vector<std::string> TextList{"Nice!", "Cool!", "Great!", "Awesome!"};

  /// Picks a text and shows it above `WorldToScreenTransform` when set, else at the root. An empty
  /// list logs an error and shows nothing.
  void Spawn();
  /// Shows `text` under `RootTransform` with `Prefab`.
  void Spawn(const std::string& text);
  /// Shows `text` at the screen point of `WorldToScreenTransform` as the camera manager's camera sees it.
  void SpawnOnReferenceWorldToScreenPosition(const std::string& text);
};
