// Layer masks: one bit per layer (0–31), with the layer names of content/project.json.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/ValueTraits.h"

namespace engine {

/// The project's 32 layer names, by layer number ("" for unnamed). Objects own the table's
/// place; the data layer, which reads the project settings, installs itself as its source.
class LayerNames {
 public:
  /// Gives the current runtime's names; must stay valid until the next call.
  using Source = const std::array<std::string, 32>& (*)();
  /// The names from the installed source, or the built-in names when none is installed.
  static const std::array<std::string, 32>& Get();
  /// Installs the source (once, at program start).
  static void SetSource(Source source);
};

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
