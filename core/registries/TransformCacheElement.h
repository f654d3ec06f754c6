// An element that caches its own transform (and interface rectangle) under an ID, and the
// scene registry of those caches.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

/// Caches its own transform (and interface rectangle) under an ID from its start to its destruction.
class TransformCacheElement : public engine::Behaviour {
 public:
  /// The ID.
  std::string ID;
  /// The own transform (taken when first placed).
  engine::Ref<engine::Transform> Transform;
  /// The own interface rectangle, when the object has one (taken when first placed).
  engine::Ref<engine::RectTransform> RectTransform;

  /// Fills the references from the own object.
  void Reset();
  /// Registers the rectangle when present, else the transform.
  void Start() override;
  /// Marks the quit, so teardown does not unregister.
  void OnApplicationQuit() override { _isQuitting = true; }
  /// Unregisters the ID (not while quitting, and only when a registry exists).
  void OnDestroy() override;

 private:
  bool _isQuitting = false;
};

/// Maps IDs to cached transforms and interface rectangles; the first registration of an ID stays.
class TransformCacheController : public engine::Behaviour {
 public:
  /// The live registry of the loaded scenes (cached; empty when none).
  static engine::Ref<TransformCacheController> Instance();
  /// Enters the transform in the transform map when the ID is free there.
  void Register(const std::string& id, engine::Transform* transform);
  /// Enters the rectangle in both maps, each when the ID is free there.
  void Register(const std::string& id, engine::RectTransform* rectTransform);
  /// Removes the ID from both maps.
  void Unregister(const std::string& id);
  /// The transform under the ID (empty when none, silent).
  engine::Ref<engine::Transform> GetTransformForID(const std::string& id) const;
  /// The rectangle under the ID (empty when none, silent).
  engine::Ref<engine::RectTransform> GetRectTransformForID(const std::string& id) const;

  /// ID → transform.
  std::unordered_map<std::string, engine::Ref<engine::Transform>> _idToTransformDict;
  /// ID → interface rectangle.
  std::unordered_map<std::string, engine::Ref<engine::RectTransform>> _idToRectTransformDict;
};
