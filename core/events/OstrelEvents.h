// The framework's editor-wired event types, one per argument type, so that fields of these
// types can be shown and bound in the editor. They add nothing to the engine's wired event.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/WiredEvent.h"

/// Wired event carrying a bool.
class OstrelEventBool : public engine::WiredEvent<bool> {};
/// Wired event carrying a colour.
class OstrelEventColor : public engine::WiredEvent<engine::Color> {};
/// Wired event carrying a float.
class OstrelEventFloat : public engine::WiredEvent<float> {};
/// Wired event carrying a scene object (empty once it is destroyed).
class OstrelEventGameObject : public engine::WiredEvent<engine::Ref<engine::GameObject>> {};
/// Wired event carrying an int.
class OstrelEventInt : public engine::WiredEvent<int> {};
/// Wired event carrying a text.
class OstrelEventString : public engine::WiredEvent<std::string> {};
/// Wired event carrying a 3D vector.
class OstrelEventVector3 : public engine::WiredEvent<engine::Vector3> {};

/// Copies and data loading treat a derived wired event exactly like its engine base: bound
/// calls are copied (targets remapped), code listeners never.
#define OSTREL_WIRED_EVENT_TRAITS(Type, Arg)                                              \
  template <>                                                                             \
  struct engine::FieldTraits<Type> {                                                      \
    static void Copy(const Type& src, Type& dst, const engine::CopyContext& ctx) {        \
      dst.CopyBoundCallsFrom(src, ctx);                                                   \
    }                                                                                     \
  };                                                                                      \
  template <>                                                                             \
  struct engine::CodecTraits<Type> {                                                      \
    static engine::FieldCodec Make() {                                                    \
      engine::FieldCodec c = engine::CodecTraits<engine::WiredEvent<Arg>>::Make();        \
      c.type = std::type_index(typeid(Type));                                             \
      c.event = [](void* p) -> engine::WiredEventBase* { return static_cast<Type*>(p); }; \
      return c;                                                                           \
    }                                                                                     \
  };

OSTREL_WIRED_EVENT_TRAITS(OstrelEventBool, bool)
OSTREL_WIRED_EVENT_TRAITS(OstrelEventColor, engine::Color)
OSTREL_WIRED_EVENT_TRAITS(OstrelEventFloat, float)
OSTREL_WIRED_EVENT_TRAITS(OstrelEventGameObject, engine::Ref<engine::GameObject>)
OSTREL_WIRED_EVENT_TRAITS(OstrelEventInt, int)
OSTREL_WIRED_EVENT_TRAITS(OstrelEventString, std::string)
OSTREL_WIRED_EVENT_TRAITS(OstrelEventVector3, engine::Vector3)
#undef OSTREL_WIRED_EVENT_TRAITS
