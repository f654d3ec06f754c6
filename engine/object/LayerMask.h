// Layer masks: one bit per layer (0–31), with the layer names of content/project.json.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/ValueTraits.h"

namespace engine {

/// A set of layers as bits (bit n is layer n). Converts to and from `int`.
struct LayerMask {
  /// The bits.
  int value = 0;

  /// No layer.
  constexpr LayerMask() = default;
  /// The mask of these bits.
  constexpr LayerMask(int bits) : value(bits) {}  // NOLINT(google-explicit-constructor)
  /// The bits.
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

  /// The layer of that name in content/project.json, −1 when no layer has it.
  static int NameToLayer(const std::string& name);
  /// The name of layer `layer` ("" when unnamed or outside 0–31).
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  static int GetMask(const std::vector<std::string>& names);
  /// `GetMask({"Player", "Ground"})`.
  static int GetMask(std::initializer_list<std::string> names) {
    return GetMask(std::vector<std::string>(names));
  }
  /// `GetMask("Player", "Ground")`.
  template <class... N>
  static int GetMask(const N&... names) {
    return GetMask(std::vector<std::string>{std::string(names)...});
  }
};

/// Data writes a mask as a number, a layer name or a list of layer names.
template <>
struct CodecTraits<LayerMask> {
  static FieldCodec Make() {
    FieldCodec c = detail::BaseCodec<LayerMask>(FieldCodec::Kind::LayerMask);
    c.getInt = [](const void* p) -> std::int64_t { return static_cast<const LayerMask*>(p)->value; };
    c.setInt = [](void* p, std::int64_t v) { static_cast<LayerMask*>(p)->value = static_cast<int>(v); };
    return c;
  }
};

/// By-name access passes masks as integers.
template <>
struct ValueTraits<LayerMask> {
  static constexpr bool supported = true;
  static Value To(const LayerMask& v) { return Value(v.value); }
  static bool From(const Value& v, LayerMask& out) {
    if (v.kind() != Value::Kind::Int) return false;
    out.value = static_cast<int>(v.AsInt());
    return true;
  }
};

}  // namespace engine
