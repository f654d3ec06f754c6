// The transform ID tag and its scene registry (a missing ID is reported).
#pragma once

#include <string>
#include <unordered_map>

#include "core/registries/IDRegistry.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class Transform;
}  // namespace engine

class TransformID;

/// Maps IDs to enabled `TransformID` tags; a missing ID is reported.
class TransformIDMainController : public IDRegistry<TransformIDMainController, TransformID> {
 public:
  /// The tag under the ID; empty with the error "TransformID "<id>" not found!" when none.
  engine::Ref<TransformID> GetTransformID(const std::string& transformID) const;

  /// ID → tag.
  std::unordered_map<std::string, engine::Ref<TransformID>> _idToTransformID;

 private:
  friend IDRegistry;
  static constexpr auto kEntries = &TransformIDMainController::_idToTransformID;
  static constexpr const char* kName = "TransformIDMainController";
  static constexpr const char* kTagName = "TransformID";
};

/// Tags a transform (set in the editor) with an ID.
class TransformID : public RegisteredIDTag<TransformID, TransformIDMainController> {
 public:
  /// The tagged transform.
  engine::Ref<engine::Transform> _transform;
  /// The tagged transform.
  engine::Transform* Transform() const { return _transform.get(); }
};
