// Transform cache elements registering from start to destruction, and the cache's two maps.
#include "core/registries/TransformCacheElement.h"

#include "core/base/SceneSingleton.h"
#include "core/registries/IDRegistry.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

// Publishes an object's transform under an ID so that other code can look it up. Reset captures
// the references, Start hands one of them to the controller, and OnDestroy takes the ID out again,
// so disabling the element in between does not remove its entry.
void TransformCacheElement::Reset() {
  Transform = engine::Ref<engine::Transform>(transform());
  // The cast gives null for a plain transform, which leaves this reference empty and sends Start
  // down its transform branch.
  RectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}
void TransformCacheElement::Start() {
  engine::Ref<TransformCacheController> registry = TransformCacheController::Instance();
  if (!registry) return;
  // The rectangle is tried first because its overload fills both maps, so the object answers to
  // either lookup; the transform overload fills only one.
  if (engine::RectTransform* rect = RectTransform.get()) {
    registry->Register(ID, rect);
  } else if (engine::Transform* t = Transform.get()) {
    registry->Register(ID, t);
  }
}
void TransformCacheElement::OnDestroy() {
  if (_isQuitting) return;
  if (engine::Ref<TransformCacheController> registry = TransformCacheController::Instance())
    registry->Unregister(ID);
}

engine::Ref<TransformCacheController> TransformCacheController::Instance() {
  return SceneSingleton<TransformCacheController>::Find();
}
void TransformCacheController::Register(const std::string& id, engine::Transform* t) {
  // A taken ID keeps its entry and nothing is logged, unlike in IDRegistry.
  _idToTransformDict.try_emplace(id, engine::Ref<engine::Transform>(t));
}
void TransformCacheController::Register(const std::string& id, engine::RectTransform* rect) {
  // The two inserts are independent: if plain transform A already holds "x" and rectangle B
  // registers "x", GetTransformForID still returns A while GetRectTransformForID returns B.
  _idToTransformDict.try_emplace(id, engine::Ref<engine::Transform>(rect));
  _idToRectTransformDict.try_emplace(id, engine::Ref<engine::RectTransform>(rect));
}
void TransformCacheController::Unregister(const std::string& id) {
  _idToTransformDict.erase(id);
  _idToRectTransformDict.erase(id);
}
engine::Ref<engine::Transform> TransformCacheController::GetTransformForID(const std::string& id) const {
  return idregistry::Find(_idToTransformDict, id);
}
engine::Ref<engine::RectTransform> TransformCacheController::GetRectTransformForID(
    const std::string& id) const {
  return idregistry::Find(_idToRectTransformDict, id);
}

ENGINE_REGISTER_TYPE(TransformCacheElement) {
  type.Base<engine::Behaviour>();
  type.Field("ID", &TransformCacheElement::ID);
  type.Field("Transform", &TransformCacheElement::Transform);
  type.Field("RectTransform", &TransformCacheElement::RectTransform);
  type.Reset(&TransformCacheElement::Reset);
}
ENGINE_REGISTER_TYPE(TransformCacheController) { type.Base<engine::Behaviour>(); }
