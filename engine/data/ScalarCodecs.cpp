// JSON codecs of scalar fields: bools, integers, floats, texts, enumerations by name or number,
// and layer masks by layer names or bits.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/data/KindCodec.h"
#include "engine/object/LayerMask.h"

namespace engine::data {
namespace {

// Integer from a JSON number: integers, or floats with an integral value.
bool ReadInteger(const JsonNode& j, std::int64_t lo, std::int64_t hi, std::int64_t& out, LoadContext& ctx,
                 const char* expected) {
  if (!j.is_number()) {
    ctx.Problem(std::string("expected ") + expected + ", got " + Describe(j));
    return false;
  }
  // Unsigned values come first because is_number_integer is true for them as well, and reading one
  // above the signed 64-bit maximum as signed would turn it negative.
  if (j.is_number_unsigned()) {
    std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) {
      ctx.Problem("value " + NumberText(j) + " is out of range");
      return false;
    }
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    std::int64_t v = j.get<std::int64_t>();
    if (v < lo || v > hi) {
      ctx.Problem("value " + NumberText(j) + " is out of range");
      return false;
    }
    out = v;
    return true;
  }
  double d = j.get<double>();
  // 3.0 passes and 3.5 does not. NaN differs from itself, so it is refused here too, while
  // infinity equals its floor and is caught by the range test below.
  if (d != std::floor(d)) {
    ctx.Problem(std::string("expected ") + expected + ", got " + NumberText(j));
    return false;
  }
  // The largest 64-bit integer rounds up to 2^63 as a double, so comparing with hi alone would
  // admit 2^63, whose conversion is undefined. The fixed limits stay clear of that edge on both
  // sides.
  if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d >= 9.2e18 || d <= -9.2e18) {
    ctx.Problem("value " + NumberText(j) + " is out of range");
    return false;
  }
  out = static_cast<std::int64_t>(d);
  return true;
}

bool LoadUnsupported(const FieldCodec&, void*, const JsonNode&, LoadContext& ctx) {
  ctx.Problem("this field's type cannot be loaded from data");
  return false;
}

// Returns false without a problem line and leaves the output untouched, whereas loading such a
// field does report it.
bool SaveUnsupported(const FieldCodec&, const void*, JsonNode&, SaveContext&) { return false; }

bool LoadBool(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  // Numbers are not taken as booleans: 0 and 1 are reported, and the field keeps its value.
  if (!j.is_boolean()) {
    ctx.Problem(std::string("expected true or false, got ") + Describe(j));
    return false;
  }
  c.setInt(addr, j.get<bool>() ? 1 : 0);
  return true;
}

bool SaveBool(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext&) {
  out = c.getInt(addr) != 0;
  return true;
}

bool LoadInt(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  std::int64_t v = 0;
  // The value goes through a local variable, so a refused number leaves the field as it was.
  if (!ReadInteger(j, c.minInt, c.maxInt, v, ctx, "an integer")) return false;
  c.setInt(addr, v);
  return true;
}

// Integers and layer masks are written as their number.
bool SaveInt(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext&) {
  out = c.getInt(addr);
  return true;
}

bool LoadFloat(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Problem(std::string("expected a number, got ") + Describe(j));
    return false;
  }
  double d = j.get<double>();
  // A float field refuses 1e39, which would become infinity when narrowed. A double field takes it
  // as it is.
  if (!c.isDouble && std::fabs(d) > std::numeric_limits<float>::max()) {
    ctx.Problem("value " + NumberText(j) + " is out of range");
    return false;
  }
  c.setFloat(addr, d);
  return true;
}

// JSON has no infinities or NaN: such a number is written as null, and said so.
bool SaveFloat(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  double d = c.getFloat(addr);
  if (!c.isDouble)
    out = FloatNode(static_cast<float>(d));
  else if (std::isfinite(d))
    out = JsonNode(d);
  else
    out = JsonNode();
  // Testing the node and not the number covers the float and the double branch with one check.
  // Saving still succeeds, as null is what gets written.
  if (out.is_null()) ctx.Problem("a field holds a number that is not finite; it is written as null");
  return true;
}

bool LoadString(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.Problem(std::string("expected a string, got ") + Describe(j));
    return false;
  }
  *static_cast<std::string*>(addr) = j.get<std::string>();
  return true;
}

bool SaveString(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  out = *static_cast<const std::string*>(addr);
  return true;
}

// A name, a list of names combined (flag enumerations), or the stored number.
bool LoadEnum(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  // An enumeration without a name function is described in general words in the messages.
  std::string enumName = c.enumName ? c.enumName() : "";
  std::string shown = enumName.empty() ? "the enumeration" : enumName;
  auto byName = [&](const JsonNode& s, std::int64_t& n) {
    std::string text = s.get<std::string>();
    if (!EnumRegistry::NumberOf(enumName, text, n)) {
      ctx.Problem("'" + text + "' is not a value of " + shown);
      return false;
    }
    return true;
  };
  // Names in a list are combined with bitwise or: two names standing for 1 and 2 store 3, and an
  // empty list stores 0.
  std::int64_t n = 0;
  if (j.is_string()) {
    if (!byName(j, n)) return false;
  } else if (j.is_array()) {
    for (const JsonNode& e : j) {
      std::int64_t bit = 0;
      if (!e.is_string()) {
        ctx.Problem("expected names of " + shown + " in the list, got " + Describe(e));
        return false;
      }
      if (!byName(e, bit)) return false;
      n |= bit;
    }
  } else if (j.is_number()) {
    // A number needs no registered name, only a place in the field's range. ReadInteger has
    // checked that, so the value is stored at once and skips the test below.
    if (!ReadInteger(j, c.minInt, c.maxInt, n, ctx, "a name or number")) return false;
    c.setInt(addr, n);
    return true;
  } else {
    ctx.Problem("expected a name or number of " + shown + ", got " + Describe(j));
    return false;
  }
  // Guards values that came from names, since a registered or combined number may not fit the
  // field's own range.
  if (n < c.minInt || n > c.maxInt) {
    ctx.Problem("value " + std::to_string(n) + " is out of range");
    return false;
  }
  c.setInt(addr, n);
  return true;
}

// The value's registered name, or its number when it has none.
bool SaveEnum(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext&) {
  std::int64_t v = c.getInt(addr);
  // A flag combination without a name of its own is written as its number, which LoadEnum reads
  // back.
  std::string name = EnumRegistry::NameOf(c.enumName ? c.enumName() : "", v);
  if (name.empty())
    out = v;
  else
    out = name;
  return true;
}

// Bits as a 32-bit number (signed or unsigned), one layer name, or a list of layer names.
bool LoadLayerMask(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  auto layerBit = [&](const JsonNode& s, std::int64_t& bits) {
    std::string name = s.get<std::string>();
    int layer = LayerMask::NameToLayer(name);
    // A negative result means that no layer has this name. Leaving here also keeps a negative
    // shift count from being used below.
    if (layer < 0) {
      ctx.Problem("no layer named '" + name + "' in project.json");
      return false;
    }
    // The shift is done in 64 bits, so layer 31 gives 2147483648 instead of running into the sign
    // bit of a 32-bit integer.
    bits |= std::int64_t(1) << layer;
    return true;
  };
  std::int64_t bits = 0;
  if (j.is_number()) {
    // The range joins the signed and unsigned 32-bit ranges, so -1 and 4294967295 are both
    // accepted and mean the same full mask.
    if (!ReadInteger(j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(),
                     bits, ctx, "a layer mask"))
      return false;
  } else if (j.is_string()) {
    if (!layerBit(j, bits)) return false;
  } else if (j.is_array()) {
    for (const JsonNode& e : j) {
      if (!e.is_string()) {
        ctx.Problem(std::string("expected layer names in the list, got ") + Describe(e));
        return false;
      }
      if (!layerBit(e, bits)) return false;
    }
  } else {
    ctx.Problem(std::string("expected a layer mask (a number or layer names), got ") + Describe(j));
    return false;
  }
  // Narrowing by way of unsigned keeps the 32 bits and gives them one signed form: 4294967295 and
  // -1 both arrive as -1. An earlier error returns before this line, so a half-read list is never
  // stored.
  c.setInt(addr, static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
  return true;
}

}  // namespace

// The third entry walks references, as WalkRef does for kRefJson. The kinds in this table hold
// none, so it stays null in each of them.
constinit const KindCodec kUnsupportedJson{&LoadUnsupported, &SaveUnsupported, nullptr};
constinit const KindCodec kBoolJson{&LoadBool, &SaveBool, nullptr};
constinit const KindCodec kIntJson{&LoadInt, &SaveInt, nullptr};
constinit const KindCodec kFloatJson{&LoadFloat, &SaveFloat, nullptr};
constinit const KindCodec kStringJson{&LoadString, &SaveString, nullptr};
constinit const KindCodec kEnumJson{&LoadEnum, &SaveEnum, nullptr};
// Saving is shared with integers, so a mask loaded from layer names is written back as a number.
// LoadLayerMask accepts that form, including negative numbers.
constinit const KindCodec kLayerMaskJson{&LoadLayerMask, &SaveInt, nullptr};

}  // namespace engine::data
