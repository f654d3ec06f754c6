// Data-layer internal: the JSON codec of each field kind (load, save and reference walk), the
// table that picks one by kind, and the few readers and writers the codec families share.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_set>

#include "engine/data/DataCodec.h"

namespace engine::data {

/// State of one walk over the references held by fields (see `VisitReferences`).
struct RefWalk {
  /// Hears of every object a handle holds.
  const std::function<void(Object*)>& visit;
  /// Shared records already walked (each is walked once).
  std::unordered_set<const void*> seenRecords;
  /// Nesting depth of records being walked (bounded like loading).
  int depth = 0;
};

/// How values of one field kind become JSON and back. `c` is the field's codec, whose kind
/// selected this entry; `addr` is the value's address.
struct KindCodec {
  /// Reads the value; problems go to `ctx` and leave the value unchanged. False when one was reported.
  bool (*load)(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx);
  /// Writes the value; false (and `out` untouched) when the kind has no data form.
  bool (*save)(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx);
  /// Visits the objects the value holds handles to; null for kinds that hold none.
  void (*walk)(const FieldCodec& c, const void* addr, RefWalk& w);
};

/// The codec of a kind (the unsupported codec for a kind without one).
const KindCodec& CodecOf(FieldCodec::Kind kind);
/// Walks one value with its kind's codec.
void WalkValue(const FieldCodec& c, const void* addr, RefWalk& w);
/// Walks every registered field of an owner, base types first.
void WalkOwner(const FieldOwner& owner, RefWalk& w);

// Scalars, texts and enumerations (ScalarCodecs.cpp).
extern const KindCodec kUnsupportedJson, kBoolJson, kIntJson, kFloatJson, kStringJson, kEnumJson,
    kLayerMaskJson;
// Vectors, quaternions and rectangles (MathCodecs.cpp).
extern const KindCodec kVector2Json, kVector2IntJson, kVector3Json, kVector4Json, kQuaternionJson, kRectJson;
// Colours, curves and gradients (ColourCodecs.cpp).
extern const KindCodec kColorJson, kCurveJson, kGradientJson;
// References to objects, templates and assets, inline assets such as meshes (ReferenceCodecs.cpp).
extern const KindCodec kRefJson;
// Lists, maps and records (RecordCodecs.cpp).
extern const KindCodec kListJson, kMapJson, kRecordJson, kPolyRecordJson;
// Editor-wired events: their bound calls (EventCodecs.cpp).
extern const KindCodec kEventJson;

/// A number as written in problem lines.
inline std::string NumberText(const JsonNode& j) { return Dump(j, false); }

/// The registered full name of an object's type, "object" when unregistered, "nothing" for null.
inline std::string ObjectTypeName(const Object* o) {
  if (!o) return "nothing";
  const TypeInfo* info = TypeRegistry::OfObject(o);
  return info ? info->FullName() : "object";
}

/// Reads up to four floats from a list of `minCount` (default: all) to `names.size()` numbers, or
/// from an object with the given member names; `out` keeps its values on failure.
bool ReadFloats(const JsonNode& j, std::initializer_list<const char*> names, float* out, const char* what,
                LoadContext& ctx, std::size_t minCount = 0);
/// A list of floats, each written in its shortest form.
JsonNode FloatList(std::initializer_list<float> values);
/// A rotation: [x, y, z, w], {"x": …, "w": …} or {"euler": [x, y, z]} in degrees.
bool ReadQuaternion(const JsonNode& j, Quaternion& q, LoadContext& ctx);
/// A colour: an HTML colour text ("#RRGGBB"), [r, g, b(, a)] or {"r": …, "a": …}.
bool ReadColor(const JsonNode& j, Color& c, LoadContext& ctx);
/// A colour as {"r", "g", "b", "a"}.
JsonNode ColorNode(const Color& c);
/// A list given bare or wrapped as the only member of an object ({"keys": [...]}); null, with one
/// problem line, when it is neither.
const JsonNode* UnwrapList(const JsonNode& j, const char* member, const char* wrappedWhat,
                           const char* listWhat, LoadContext& ctx);

/// Depth guard for nested values being read.
class Nest {
 public:
  explicit Nest(LoadContext& ctx) : ctx_(ctx) { ++ctx_.depth; }
  ~Nest() { --ctx_.depth; }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;
  /// True, with one problem line, when the nesting went past the limit.
  bool TooDeep() {
    if (ctx_.depth <= LoadContext::kMaxDepth) return false;
    ctx_.Problem("values are nested more than " + std::to_string(LoadContext::kMaxDepth) + " levels deep");
    return true;
  }

 private:
  LoadContext& ctx_;
};

}  // namespace engine::data
