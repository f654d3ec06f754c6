// JSON codec of object references: in-file ids, templates and assets by name, and assets made
// in code or written inline (such as meshes held under the field that owns them).
#include "engine/data/KindCodec.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Templates.h"

namespace engine::data {
namespace {

// Gives problem lines a readable type name. A type missing from the registry yields the fallback
// text, so a message can still be built for a field whose target type was never registered.
std::string TypeNameOf(std::type_index t, const char* fallback) {
  const TypeInfo* info = TypeRegistry::Of(t);
  return info ? info->FullName() : fallback;
}

// An object stands for its first component of the wanted type, and a component for its object.
bool AssignReference(const FieldCodec& c, void* addr, Object* o, const std::string& shown, LoadContext& ctx) {
  // A null object skips the type test and goes to setRef as it is, which is how a JSON null
  // reaches the field.
  if (!o || c.accepts(o)) return c.setRef(addr, o);
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    // Components are tried in their order on the object and the first accepted one wins. With two
    // matching components, the second can be reached only by naming its own id.
    for (Component* comp : go->components())
      if (c.accepts(comp)) return c.setRef(addr, comp);
    ctx.Problem(shown + " has no " + TypeNameOf(c.target, "component of the field's type"));
    return false;
  }
  // A component that fits the field itself was taken at the top, so here only its game object is
  // left to try.
  if (auto* comp = dynamic_cast<Component*>(o)) {
    if (c.accepts(comp->gameObject())) return c.setRef(addr, comp->gameObject());
  }
  ctx.Problem(shown + " is a " + ObjectTypeName(o) + ", not a " +
              TypeNameOf(c.target, "value of the field's type"));
  return false;
}

// How a reference is named in problem lines.
std::string ShownReference(const JsonNode& j) {
  // Both "a" and {"ref": "a"} are shown as 'a', so a message names the target the same way
  // whichever form the file used.
  if (j.is_string()) return "'" + j.get<std::string>() + "'";
  if (j.is_object() && j.size() == 1 && j.begin().value().is_string())
    return "'" + j.begin().value().get<std::string>() + "'";
  return "the inline object";
}

// ResolveReference returns null for a JSON null and for a failed lookup alike, and ok tells the
// two apart. On failure the field is not touched and the problem is already logged.
bool LoadRef(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  bool ok = true;
  Object* o = ResolveReference(j, ctx, ok);
  if (!ok) return false;
  return AssignReference(c, addr, o, ShownReference(j), ctx);
}

bool SaveRef(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  out = ReferenceToJson(c.getRef(addr), ctx);
  return true;
}

// Null references are skipped here, so visitors such as the one in UnloadUnusedAssets receive real
// objects only.
void WalkRef(const FieldCodec& c, const void* addr, RefWalk& w) {
  if (Object* o = c.getRef(addr)) w.visit(o);
}

}  // namespace

constinit const KindCodec kRefJson{&LoadRef, &SaveRef, &WalkRef};

// Tries the accepted forms in turn: null, a plain string, an inline object with "$type", then a
// one-member object naming its kind. A failed lookup returns null with ok false and leaves a
// problem line.
Object* ResolveReference(const JsonNode& j, LoadContext& ctx, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
  // From here failure is the default, and each branch that finds something has to set ok itself.
  ok = false;
  auto inFile = [&](const std::string& id) -> Object* {
    auto it = ctx.ids.find(id);
    return it == ctx.ids.end() ? nullptr : it->second;
  };
  if (j.is_string()) {
    std::string name = j.get<std::string>();
    // Ids of the file come first, so an object with id "Enemy" hides a template or resource called
    // "Enemy". Write {"template": "Enemy"} to get past it.
    Object* o = inFile(name);
    if (!o && ctx.allowResources) o = FindTemplateForReference(name);
    if (!o && ctx.allowResources) o = FindAssetForReference(name);
    if (!o) {
      ctx.Problem("nothing named '" + name + "' in this file, the templates or the resources");
      return nullptr;
    }
    ok = true;
    return o;
  }
  // This test must come before the one-member test below: {"$type": "X"} also has a single string
  // member and would otherwise be reported as a malformed reference.
  if (j.is_object() && j.find("$type") != j.end()) {
    if (!ctx.allowResources) {
      ctx.Problem("inline objects cannot be loaded here");
      return nullptr;
    }
    Object* o = LoadAssetObject(j, "", ctx);
    ok = o != nullptr;
    return o;
  }
  if (j.is_object() && j.size() == 1 && j.begin().value().is_string()) {
    const std::string& kind = j.begin().key();
    std::string name = j.begin().value().get<std::string>();
    // An explicit kind searches one place and does not fall back to the others, unlike a plain
    // string.
    if (kind == "ref") {
      Object* o = inFile(name);
      if (!o) ctx.Problem("no object or component with id '" + name + "' in this file");
      ok = o != nullptr;
      return o;
    }
    if (kind == "template") {
      Object* o = ctx.allowResources ? FindTemplateForReference(name) : nullptr;
      if (!o) ctx.Problem("no template named '" + name + "'");
      ok = o != nullptr;
      return o;
    }
    if (kind == "asset") {
      Object* o = ctx.allowResources ? FindAssetForReference(name) : nullptr;
      if (!o) ctx.Problem("no asset named '" + name + "'");
      ok = o != nullptr;
      return o;
    }
  }
  ctx.Problem(
      std::string("expected a reference (an id, {\"ref\": id}, {\"template\": name}, {\"asset\": path} or "
                  "null), got ") +
      Describe(j));
  return nullptr;
}

// Looks for the most local name first: an id in the saved file, then a resource path, then a
// registered template name. What has no name is written inline if it can be, and otherwise becomes
// null with a problem line.
JsonNode ReferenceToJson(Object* o, SaveContext& ctx) {
  if (!o || !ctx.writeReferences) return JsonNode();
  JsonNode r = JsonNode::object();
  auto id = ctx.ids.find(o);
  // A plain transform is written as its object: loading finds the transform from the object.
  if (id == ctx.ids.end())
    if (auto* t = dynamic_cast<Transform*>(o); t && t->gameObject()->transform() == t)
      id = ctx.ids.find(t->gameObject());
  if (id != ctx.ids.end()) {
    r["ref"] = id->second;
    // Records that this id is really used, so the caller can tell referenced ids from the rest.
    ctx.referencedIds.insert(id->second);
    return r;
  }
  bool isTemplate = false;
  std::string path = ResourcePathOf(o, &isTemplate);
  if (!path.empty()) {
    r[isTemplate ? "template" : "asset"] = path;
    return r;
  }
  // A template root, or one of its components, registered under the root's name.
  GameObject* go = dynamic_cast<GameObject*>(o);
  if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
  // The lookup must return this very object. If another template is registered under the same
  // name, writing the name would load that one instead.
  if (go && go->isTemplate() && !go->transform()->parent() && FindTemplate(go->name()) == go) {
    r["template"] = go->name();
    return r;
  }
  if (!go && !dynamic_cast<Component*>(o) && !ctx.inlineSaving.count(o)) {
    // An asset made in code (an inline mesh) is written where it is referenced.
    const TypeInfo* type = TypeRegistry::OfObject(o);
    // inlineSaving holds the objects being written further up the call chain. An asset that refers
    // back to itself is therefore written as null with a problem line instead of recursing, and
    // the depth limit ends long chains in the same way.
    if (type && type->create && ctx.depth < LoadContext::kMaxDepth) return SaveAssetObject(o, ctx);
  }
  ctx.Problem("the reference to '" + o->name() + "' points outside what is saved; it is written as null");
  return JsonNode();
}

Object* LoadAssetObject(const JsonNode& j, const std::string& name, LoadContext& ctx,
                        const std::function<void(Object*)>& created) {
  if (!j.is_object()) {
    ctx.Problem(std::string("expected an object with \"$type\", got ") + Describe(j));
    return nullptr;
  }
  auto t = j.find("$type");
  if (t == j.end() || !t->is_string()) {
    ctx.Problem("an asset needs a \"$type\" naming its registered type");
    return nullptr;
  }
  const TypeInfo* type = TypeRegistry::Find(t->get<std::string>());
  if (!type) {
    ctx.Problem("unknown type '" + t->get<std::string>() + "'");
    return nullptr;
  }
  const TypeInfo* component = TypeRegistry::Of<Component>();
  const TypeInfo* gameObject = TypeRegistry::Of<GameObject>();
  // Components and game objects are refused because they are built as part of a hierarchy. A type
  // without a create function cannot be made from data at all.
  if (!type->isObject || !type->create || type->IsA(component) || type == gameObject) {
    ctx.Problem("'" + type->FullName() + "' is not an asset type");
    return nullptr;
  }
  Nest nest(ctx);
  if (nest.TooDeep()) return nullptr;
  auto* o = static_cast<Object*>(type->create());
  std::string own = name;
  // A "$name" in the data overrides the name passed in, which for resource files is the file's
  // stem.
  if (auto n = j.find("$name"); n != j.end() && n->is_string()) own = n->get<std::string>();
  o->set_name(own);
  RegisterAsset(o);
  // The callback runs before the members are read. Resources::LoadFile stores the cache entry in
  // it, so a field that refers to the asset's own file finds this object instead of loading the
  // file again without end.
  if (created) created(o);
  // Inline assets nest, so the owner shown in problem lines is saved and put back. Without this,
  // later problems of the outer object would be blamed on the inner asset.
  std::string savedKind = ctx.ownerKind, savedName = ctx.ownerName;
  const Object* savedContext = ctx.context;
  ctx.ownerKind = "asset";
  ctx.ownerName = type->FullName();
  ctx.context = o;
  FieldOwner owner;
  owner.type = type;
  owner.object = o;
  LoadMembers(owner, j, ctx, UnknownMembers::Report, {"$type", "$name"});
  RunAfterLoad(owner, ctx);
  ctx.ownerKind = savedKind;
  ctx.ownerName = savedName;
  ctx.context = savedContext;
  return o;
}

JsonNode SaveAssetObject(Object* o, SaveContext& ctx) {
  const TypeInfo* type = TypeRegistry::OfObject(o);
  JsonNode out = JsonNode::object();
  if (!type) return JsonNode();
  ++ctx.depth;
  // Paired with the erase below: once this object is written, a second field that refers to it may
  // write it inline again.
  ctx.inlineSaving.insert(o);
  out["$type"] = type->FullName();
  if (!o->name().empty()) out["$name"] = o->name();
  FieldOwner owner;
  owner.type = type;
  owner.object = o;
  SaveMembers(owner, out, ctx);
  ctx.inlineSaving.erase(o);
  --ctx.depth;
  return out;
}

}  // namespace engine::data
