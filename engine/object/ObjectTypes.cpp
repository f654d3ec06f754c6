// Registration of the object model's own types and the members content binds.
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Describes the object model to the type registry, each block linking a type to its base and
// binding member functions to string names. Behaviour and Transform reach Object through
// Component, which adds no members of its own. The strings are separate from the C++ names, so
// renaming a function leaves its bound name unchanged.
ENGINE_REGISTER_TYPE(engine::Object) {}

ENGINE_REGISTER_TYPE(engine::GameObject) {
  type.Base<engine::Object>();
  type.Method("SetActive", &engine::GameObject::SetActive);
  // Bound with a getter only; the flag is changed through `SetActive`.
  type.Property("activeSelf", &engine::GameObject::activeSelf);
  type.Property("layer", &engine::GameObject::layer, &engine::GameObject::set_layer);
}

ENGINE_REGISTER_TYPE(engine::Component) { type.Base<engine::Object>(); }

ENGINE_REGISTER_TYPE(engine::Behaviour) {
  type.Base<engine::Component>();
  type.Property("enabled", &engine::Behaviour::enabled, &engine::Behaviour::set_enabled);
  // The same setter also backs the property above, so it can be called by name as well as
  // assigned.
  type.Method("set_enabled", &engine::Behaviour::set_enabled);
}

ENGINE_REGISTER_TYPE(engine::Transform) {
  type.Base<engine::Component>();
  type.Property("localPosition", &engine::Transform::localPosition, &engine::Transform::set_localPosition);
  type.Property("position", &engine::Transform::position, &engine::Transform::set_position);
  type.Property("localScale", &engine::Transform::localScale, &engine::Transform::set_localScale);
  type.Property("localEulerAngles", &engine::Transform::localEulerAngles, &engine::Transform::set_localEulerAngles);
}
