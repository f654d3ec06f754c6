// Engine-internal: reading and writing field values, records, references and `Value`s as
// JSON nodes. Game code uses `engine::Json` and never this header.
#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/data/JsonNode.h"
#include "engine/data/LoadContext.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::data {

/// "null", "a bool", "a number", "a string", "a list" or "an object", for problem lines.
const char* Describe(const JsonNode& j);

/// Parses a whole text (a UTF-8 byte-order mark skipped); on failure `error` reads
/// "not valid JSON (line L, column C)". Never throws.
bool Parse(std::string_view text, JsonNode& out, std::string& error);
/// The text of a node: compact, or indented by two spaces; invalid UTF-8 is replaced. Never throws.
std::string Dump(const JsonNode& j, bool pretty);
/// A float as the double nearest its shortest decimal form (0.1f is written 0.1).
JsonNode FloatNode(float f);

/// Loads a value of the codec's type at `addr`; problems go to `ctx` and leave the value unchanged.
bool LoadValue(const FieldCodec& codec, void* addr, const JsonNode& j, LoadContext& ctx);
/// Writes the value at `addr`; false (and `out` untouched) for kinds without a data form.
bool SaveValue(const FieldCodec& codec, const void* addr, JsonNode& out, SaveContext& ctx);
/// Loads one registered field of `owner` (exactly the field's declaring type), with the field's
/// name in problem lines; on a bad value the field keeps its value. False when a problem was reported.
bool LoadField(const FieldInfo& field, void* owner, const JsonNode& value, LoadContext& ctx);
/// Writes one registered field of `owner`; false when it has no data form (then `out` is untouched).
bool SaveField(const FieldInfo& field, const void* owner, JsonNode& out, SaveContext& ctx);

/// The holder of registered fields: an object, a polymorphic record or a plain record.
struct FieldOwner {
  /// The owner's most derived registered type.
  const TypeInfo* type = nullptr;
  Object* object = nullptr;
  Record* record = nullptr;
  /// A plain record of exactly `type`.
  void* plain = nullptr;
  /// The owner as a pointer to the declaring type `decl` (null when it is not one).
  void* As(const TypeInfo* decl) const;
};

/// What to do with members that name no field.
enum class UnknownMembers { Report, Ignore };

/// Loads every member of the JSON object `obj` into the field of that name (for objects also a
/// settable property of that name); members in `skip` and those starting with "//" are left alone.
void LoadMembers(const FieldOwner& owner, const JsonNode& obj, LoadContext& ctx, UnknownMembers unknown,
                 std::initializer_list<const char*> skip = {});
/// Writes every registered field of the owner, base types first, in declaration order.
void SaveMembers(const FieldOwner& owner, JsonNode& obj, SaveContext& ctx);
/// Calls `visit` for every object the owner's fields hold a handle to (references, lists, maps,
/// records, and the targets and object constants of bound calls); a record shared by several
/// fields is visited once.
void VisitReferences(const FieldOwner& owner, const std::function<void(Object*)>& visit);
/// Runs the owner's after-load hooks, root type first (guarded, with `ctx.context`).
void RunAfterLoad(const FieldOwner& owner, LoadContext& ctx);

/// A `Value` from a JSON value (numbers, texts, bools, vectors as lists, colours and vectors
/// as objects, references); false with a problem reported when it has no value form.
bool ValueFromJson(const JsonNode& j, Value& out, LoadContext& ctx);
/// The JSON form `ValueFromJson` reads back to the same value.
JsonNode ValueToJson(const Value& v, SaveContext& ctx);

/// Resolves a reference: null, an in-file id, a template or asset name, {"ref": id},
/// {"template": name}, {"asset": path}, or an inline object {"$type": …}. `ok` is false
/// (problem reported) when it names nothing.
Object* ResolveReference(const JsonNode& j, LoadContext& ctx, bool& ok);
/// The JSON form of a reference to `o` (null, with a problem, when it cannot be written).
JsonNode ReferenceToJson(Object* o, SaveContext& ctx);

/// Loads "$type" and the fields of a non-scene object (a data asset or an inline asset); the
/// runtime owns it. Null (problem reported) when the type is unknown or not an asset type.
/// `created` (optional) hears of the object before its fields load, so the object's own file can refer to it.
Object* LoadAssetObject(const JsonNode& j, const std::string& name, LoadContext& ctx,
                        const std::function<void(Object*)>& created = nullptr);
/// Builds a template from a parsed file; `rootCreated` (optional) hears of the root before any value loads.
GameObject* BuildTemplate(const JsonNode& doc, LoadContext& ctx,
                          const std::function<void(GameObject*)>& rootCreated);
/// Fills a scene from a parsed file.
bool BuildScene(const JsonNode& doc, LoadContext& ctx, Scene* into);
/// Writes a non-scene object as {"$type": …, fields…}.
JsonNode SaveAssetObject(Object* o, SaveContext& ctx);

/// A template by registered name or resource path (loading it from content/resources/); null when none.
GameObject* FindTemplateForReference(const std::string& name);
/// A data asset, text or other loaded object by resource path or unique bare name; null when none.
Object* FindAssetForReference(const std::string& name);
/// The resource path an object was loaded from ("" when none); `isTemplate` tells a template root.
std::string ResourcePathOf(const Object* o, bool* isTemplate = nullptr);

}  // namespace engine::data
