// Fields as JSON: picks the codec of each field kind and runs it over an owner's registered
// fields (load, save and the walk over held references). The codecs live in the *Codecs.cpp files.
#include <algorithm>

#include "engine/data/KindCodec.h"
#include "engine/log/Guard.h"

namespace engine::data {

const KindCodec& CodecOf(FieldCodec::Kind kind) {
  using K = FieldCodec::Kind;
  // There is no default case, so a compiler that warns about unhandled enum values can point out a
  // kind added without a codec.
  switch (kind) {
    case K::Unsupported:
      return kUnsupportedJson;
    case K::Bool:
      return kBoolJson;
    case K::Int:
      return kIntJson;
    case K::Float:
      return kFloatJson;
    case K::String:
      return kStringJson;
    case K::Enum:
      return kEnumJson;
    case K::LayerMask:
      return kLayerMaskJson;
    case K::Vector2:
      return kVector2Json;
    case K::Vector2Int:
      return kVector2IntJson;
    case K::Vector3:
      return kVector3Json;
    case K::Vector4:
      return kVector4Json;
    case K::Quaternion:
      return kQuaternionJson;
    case K::Color:
      return kColorJson;
    case K::Rect:
      return kRectJson;
    case K::Curve:
      return kCurveJson;
    case K::Gradient:
      return kGradientJson;
    case K::Ref:
      return kRefJson;
    case K::List:
      return kListJson;
    case K::Map:
      return kMapJson;
    case K::Record:
      return kRecordJson;
    case K::PolyRecord:
      return kPolyRecordJson;
    case K::Event:
      return kEventJson;
  }
  // Reached for a value that matches no case, so such a field gets the unsupported codec instead
  // of running off the end of the function.
  return kUnsupportedJson;
}

bool LoadValue(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  return CodecOf(c.kind).load(c, addr, j, ctx);
}

bool SaveValue(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  return CodecOf(c.kind).save(c, addr, out, ctx);
}

// The walk entry of a codec may be null and is then skipped. The load and save entries are called
// without such a test, so each codec must supply both.
void WalkValue(const FieldCodec& c, const void* addr, RefWalk& w) {
  if (auto walk = CodecOf(c.kind).walk) walk(c, addr, w);
}

bool LoadField(const FieldInfo& field, void* owner, const JsonNode& value, LoadContext& ctx) {
  // The scope must stay alive during the load, so that problems found in the value are tied to
  // this field's name.
  LoadContext::Field scope(ctx, field.name);
  return LoadValue(field.codec(), field.Address(owner), value, ctx);
}

bool SaveField(const FieldInfo& field, const void* owner, JsonNode& out, SaveContext& ctx) {
  return SaveValue(field.codec(), field.Address(const_cast<void*>(owner)), out, ctx);
}

// Gives the address at which fields declared by `decl` can be reached, or null when there is none.
// Object is tried first, then record, then plain. A plain pointer comes with no conversion, so it
// only answers for the owner's exact type.
void* FieldOwner::As(const TypeInfo* decl) const {
  if (object) return decl->fromObject ? decl->fromObject(object) : nullptr;
  if (record) return decl->fromRecord ? decl->fromRecord(record) : nullptr;
  return decl == type ? plain : nullptr;
}

// Driven by the JSON members, not by the type's fields, so a field the JSON doesn't mention keeps
// its current value.
void LoadMembers(const FieldOwner& owner, const JsonNode& obj, LoadContext& ctx, UnknownMembers unknown,
                 std::initializer_list<const char*> skip) {
  for (const auto& member : obj.items()) {
    const std::string& key = member.key();
    // A key that starts with two slashes, such as "//note", serves as a comment in the data and
    // isn't reported as unknown.
    if (key.rfind("//", 0) == 0) continue;
    if (std::any_of(skip.begin(), skip.end(), [&](const char* s) { return key == s; })) continue;
    const TypeInfo* decl = nullptr;
    if (const FieldInfo* f = owner.type->FindField(key, &decl)) {
      // A known field whose owner address is null is dropped silently; it doesn't count as
      // unknown.
      if (void* o = owner.As(decl)) LoadField(*f, o, member.value(), ctx);
      continue;
    }
    if (owner.object) {
      // Objects also take their settable properties by name.
      const PropertyInfo* p = owner.type->FindProperty(key, &decl);
      // A property without a setter falls through to the unknown-member check below.
      if (p && p->set) {
        LoadContext::Field scope(ctx, key);
        Value v;
        if (!ValueFromJson(member.value(), v, ctx)) continue;
        ReflectResult r;
        void* target = owner.As(decl);
        if (!target) continue;
        Guarded(ctx.context, [&] { r = p->set(target, v); });
        if (!r) ctx.Problem(r.error);
        continue;
      }
    }
    if (unknown == UnknownMembers::Report) ctx.Problem("unknown field '" + key + "'");
  }
}

void SaveMembers(const FieldOwner& owner, JsonNode& obj, SaveContext& ctx) {
  for (const TypeInfo* t : owner.type->Chain()) {
    void* o = owner.As(t);
    if (!o) continue;
    for (const auto& f : t->fields) {
      JsonNode v;
      // A codec that returns false leaves its member out. If two types in the chain share a field
      // name, the later value replaces the earlier one in its place.
      if (SaveField(*f, o, v, ctx)) obj[f->name] = std::move(v);
    }
  }
}

void WalkOwner(const FieldOwner& owner, RefWalk& w) {
  ++w.depth;
  for (const TypeInfo* t : owner.type->Chain()) {
    const void* o = owner.As(t);
    if (!o) continue;
    for (const auto& f : t->fields) WalkValue(f->codec(), f->Address(const_cast<void*>(o)), w);
  }
  --w.depth;
}

void VisitReferences(const FieldOwner& owner, const std::function<void(Object*)>& visit) {
  // Depth starts at 0, so the owner's own fields are walked at depth 1.
  RefWalk w{visit, {}, 0};
  WalkOwner(owner, w);
}

// Call this once the members are loaded, since the hooks are meant to see the filled fields.
void RunAfterLoad(const FieldOwner& owner, LoadContext& ctx) {
  for (const TypeInfo* t : owner.type->Chain()) {
    if (!t->afterLoad) continue;
    if (void* o = owner.As(t)) Guarded(ctx.context, [&] { t->afterLoad(o); });
  }
}

}  // namespace engine::data
