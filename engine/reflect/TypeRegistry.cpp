// The type registry: lookups, copying fields, by-name access, enumerations.
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/object/Component.h"

namespace engine {

namespace {}  // namespace

// Registrations append type descriptions to one process-wide store and mark it unresolved; the
// next lookup links bases, rebuilds the name index and drops cached answers. Object and record
// operations first find the most derived registered type, then walk its base chain, casting the
// instance to the declaring type before touching a field, hook or method. Messages add a per-name
// table on top, so repeated sends to the same concrete type skip the search. Enumeration names
// live in a separate store that needs no resolving step.
struct TypeRegistry::MessageTable {
  std::string name;
  // A type without the method is stored too, with a null method, so a miss is also searched only
  // once.
  std::unordered_map<const std::type_info*, ResolvedMethod> byType;
  // The type of the last object resolved and its answer: the components a message walks are mostly of a
  // few types, so most resolutions end here.
  const std::type_info* lastType = nullptr;
  // Meaningful only while lastType is non-null.
  ResolvedMethod last;
  // Whether any registered type declares a method of this name (-1: not worked out since the last
  // registration); a message nobody declares walks no hierarchy.
  int declared = -1;
};

namespace {
struct Store {
  // Held by pointer so that a TypeInfo keeps its address as the vector grows; the maps below and
  // the base links point into it.
  std::vector<std::unique_ptr<TypeInfo>> types;
  // Message name → its resolutions; emptied (never freed) when types change, so tables stay valid.
  std::unordered_map<std::string, TypeRegistry::MessageTable> messages;
  std::unordered_map<std::type_index, TypeInfo*> byCpp;
  // Answers for concrete types that are not registered themselves, including null when no
  // registered base was found.
  std::unordered_map<std::type_index, const TypeInfo*> objectCache;
  // A list per name, because types in different namespaces can share a bare name.
  std::map<std::string, std::vector<TypeInfo*>> byName;
  bool resolved = false;
};
// A function-local static is built on first use, so registrations running during static
// initialization in other source files find it ready whatever their order.
Store& S() {
  static Store s;
  return s;
}
// Two indexes of the same entries, keyed first by enumeration name; they can differ when values
// share a number (see Add).
struct EnumStore {
  std::map<std::string, std::map<std::string, std::int64_t>> byName;
  std::map<std::string, std::map<std::int64_t, std::string>> byNumber;
};
EnumStore& E() {
  static EnumStore e;
  return e;
}
}  // namespace

// Keeps what follows the last "::": for "engine::Foo" the separator is at 6, so the result starts
// at 8 and is "Foo".
std::string detail::BareName(const char* cppName) {
  std::string n = cppName;
  auto pos = n.rfind("::");
  return pos == std::string::npos ? n : n.substr(pos + 2);
}

// Runs before the type's registration body, which can still change the name, namespace and base.
// That is why only the C++ identity is indexed here and the name index waits for Resolve.
TypeInfo* TypeRegistry::NewType(std::type_index t, const std::string& name) {
  auto& s = S();
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = t;
  TypeInfo* raw = info.get();
  s.types.push_back(std::move(info));
  s.byCpp[t] = raw;
  s.resolved = false;
  return raw;
}

// Does its work once per batch of registrations: NewType clears the flag and the first lookup
// afterwards pays for the rebuild. Bases can only be linked here, since a derived type may
// register before its base.
void TypeRegistry::Resolve() {
  auto& s = S();
  if (s.resolved) return;
  s.byName.clear();
  for (auto& t : s.types) {
    if (t->baseCppType != std::type_index(typeid(void))) {
      auto it = s.byCpp.find(t->baseCppType);
      // A declared base that was never registered leaves the link null, so chains start below it.
      t->base = it == s.byCpp.end() ? nullptr : it->second;
    }
    s.byName[t->FullName()].push_back(t.get());
    // A namespaced type is listed twice, as "Ns.Name" and as "Name"; without a namespace the full
    // name already is the bare one.
    if (!t->nameSpace.empty()) s.byName[t->name].push_back(t.get());
  }
  // A new registration may be a closer base for a type cached earlier.
  s.objectCache.clear();
  for (auto& [name, table] : s.messages) {
    table.byType.clear();
    table.lastType = nullptr;
    table.declared = -1;
  }
  s.resolved = true;
}

// With "A.Foo" and "B.Foo" registered, "Foo" is ambiguous and gives null, while "A.Foo" is found.
// If a "Foo" without namespace exists too, "Foo" returns that one.
const TypeInfo* TypeRegistry::Find(const std::string& name) {
  Resolve();
  auto& s = S();
  auto it = s.byName.find(name);
  if (it == s.byName.end()) return nullptr;
  // An exact full name wins over bare-name matches.
  for (TypeInfo* t : it->second)
    if (t->FullName() == name) return t;
  return it->second.size() == 1 ? it->second.front() : nullptr;
}

const TypeInfo* TypeRegistry::Of(std::type_index t) {
  Resolve();
  auto& s = S();
  auto it = s.byCpp.find(t);
  return it == s.byCpp.end() ? nullptr : it->second;
}

// Uses the dynamic type of the object, so a base pointer still finds the derived registration.
// Null in gives null out.
const TypeInfo* TypeRegistry::OfObject(const Object* object) {
  if (!object) return nullptr;
  Resolve();
  auto& s = S();
  std::type_index key(typeid(*object));
  if (auto it = s.byCpp.find(key); it != s.byCpp.end()) return it->second;
  if (auto it = s.objectCache.find(key); it != s.objectCache.end()) return it->second;
  // An unregistered type: the deepest registered type it derives from.
  const TypeInfo* best = nullptr;
  std::size_t bestDepth = 0;
  auto* o = const_cast<Object*>(object);
  for (auto& t : s.types) {
    if (!t->fromObject || !t->fromObject(o)) continue;
    // The chain length serves as depth: a match with chain {A, B} (2) beats one with {A} (1). On a
    // tie the type registered first stays.
    std::size_t depth = t->Chain().size();
    if (!best || depth > bestDepth) {
      best = t.get();
      bestDepth = depth;
    }
  }
  s.objectCache[key] = best;
  return best;
}

// Same search as OfObject, but its fallback result is not cached, so each call for an unregistered
// record type scans all types.
const TypeInfo* TypeRegistry::OfRecord(const Record* record) {
  if (!record) return nullptr;
  Resolve();
  auto& s = S();
  std::type_index key(typeid(*record));
  if (auto it = s.byCpp.find(key); it != s.byCpp.end()) return it->second;
  const TypeInfo* best = nullptr;
  std::size_t bestDepth = 0;
  auto* r = const_cast<Record*>(record);
  for (auto& t : s.types) {
    if (!t->fromRecord || !t->fromRecord(r)) continue;
    std::size_t depth = t->Chain().size();
    if (!best || depth > bestDepth) {
      best = t.get();
      bestDepth = depth;
    }
  }
  return best;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  Resolve();
  std::vector<const TypeInfo*> out;
  for (auto& t : S().types) out.push_back(t.get());
  return out;
}

// A type counts as its own kind, and a null argument gives false.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

// The separate flag lets a type set 0 explicitly: with a base at -50, a derived type that sets 0
// gets 0, and one that sets nothing gets -50.
int TypeInfo::EffectiveExecutionOrder() const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->executionOrderSet) return t->executionOrder;
  return 0;
}

// Collected from this type upwards, then reversed: for C deriving from B deriving from A the
// result is {A, B, C}. Copies and hooks rely on this order to handle bases first.
std::vector<const TypeInfo*> TypeInfo::Chain() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// The nearest declaration hides a base's field of the same name. The declaring type is written
// only on success, and callers need it because a field's accessors expect a pointer to exactly
// that type.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName, const TypeInfo** declaring) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f->name == fieldName) {
        if (declaring) *declaring = t;
        return f.get();
      }
  return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(const std::string& propName, const TypeInfo** declaring) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& p : t->properties)
      if (p.name == propName) {
        if (declaring) *declaring = t;
        return &p;
      }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName, const TypeInfo** declaring) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == methodName) {
        if (declaring) *declaring = t;
        return &m;
      }
  return nullptr;
}

// Walks the chain of the source's type; levels the destination does not have are skipped.
// After-load hooks are not run here, so that is left to a separate RunAfterLoad call.
void TypeRegistry::CopyObjectFields(const Object* src, Object* dst, const CopyContext& ctx) {
  const TypeInfo* type = OfObject(src);
  if (!type) return;
  auto* s = const_cast<Object*>(src);
  for (const TypeInfo* t : type->Chain()) {
    if (!t->fromObject) continue;
    // Each level needs its own cast: with multiple inheritance a base part can sit at another
    // address than the whole object, and Copy casts the untyped pointer straight to the declaring
    // type.
    void* so = t->fromObject(s);
    void* d = t->fromObject(dst);
    if (!so || !d) continue;
    for (auto& f : t->fields) f->Copy(so, d, ctx);
  }
}

void TypeRegistry::RunAfterLoad(Object* object) {
  const TypeInfo* type = OfObject(object);
  if (!type) return;
  for (const TypeInfo* t : type->Chain())
    if (t->afterLoad && t->fromObject)
      if (void* o = t->fromObject(object)) t->afterLoad(o);
}

void TypeRegistry::RunReset(Object* object) {
  const TypeInfo* type = OfObject(object);
  if (!type) return;
  for (const TypeInfo* t : type->Chain())
    if (t->reset && t->fromObject)
      if (void* o = t->fromObject(object)) t->reset(o);
}

// Fields are searched through the whole chain before properties, so a base's field wins over a
// derived type's property of the same name. A null object fails like an unregistered one.
ReflectResult TypeRegistry::GetMember(Object* object, const std::string& member, Value& out) {
  const TypeInfo* type = OfObject(object);
  if (!type) return ReflectResult::Fail("the object's type is not registered");
  const TypeInfo* decl = nullptr;
  if (const FieldInfo* f = type->FindField(member, &decl)) {
    // The output is overwritten even when the field has no value form and the call fails.
    out = f->Get(decl->fromObject(object));
    if (out.IsNone()) return ReflectResult::Fail("field '" + member + "' has no value form");
    return ReflectResult::Ok();
  }
  if (const PropertyInfo* p = type->FindProperty(member, &decl)) {
    out = p->get(decl->fromObject(object));
    return ReflectResult::Ok();
  }
  return ReflectResult::Fail("'" + type->FullName() + "' has no field or property '" + member + "'");
}

ReflectResult TypeRegistry::SetMember(Object* object, const std::string& member, const Value& v) {
  const TypeInfo* type = OfObject(object);
  if (!type) return ReflectResult::Fail("the object's type is not registered");
  const TypeInfo* decl = nullptr;
  if (const FieldInfo* f = type->FindField(member, &decl)) return f->Set(decl->fromObject(object), v);
  if (const PropertyInfo* p = type->FindProperty(member, &decl)) {
    if (!p->set) return ReflectResult::Fail("property '" + member + "' is read-only");
    return p->set(decl->fromObject(object), v);
  }
  return ReflectResult::Fail("'" + type->FullName() + "' has no field or property '" + member + "'");
}

// An argument given to a method that takes none is dropped, not an error. With an argument and no
// such method, a writable property of that name is set instead.
ReflectResult TypeRegistry::InvokeMethod(Object* object, const std::string& method, const Value* arg) {
  const TypeInfo* type = OfObject(object);
  if (!type) return ReflectResult::Fail("the object's type is not registered");
  const TypeInfo* decl = nullptr;
  if (const MethodInfo* m = type->FindMethod(method, &decl)) {
    if (m->takesArgument && !arg) return ReflectResult::Fail("method '" + method + "' needs an argument");
    return m->invoke(decl->fromObject(object), m->takesArgument ? arg : nullptr);
  }
  if (arg) {
    if (const PropertyInfo* p = type->FindProperty(method, &decl); p && p->set)
      return p->set(decl->fromObject(object), *arg);
  }
  return ReflectResult::Fail("'" + type->FullName() + "' has no method '" + method + "'");
}

// Looks at methods only, so it can be false for a name InvokeMethod would accept as a property
// setter.
bool TypeRegistry::HasMethod(const Object* object, const std::string& method) {
  const TypeInfo* type = OfObject(object);
  return type && type->FindMethod(method) != nullptr;
}

TypeRegistry::MessageTable* TypeRegistry::MessageNamed(const std::string& method) {
  auto& messages = S().messages;
  auto it = messages.find(method);
  // Callers may keep the returned pointer: unordered_map elements do not move when the map
  // rehashes.
  if (it == messages.end()) it = messages.emplace(method, MessageTable{method, {}, nullptr, {}, -1}).first;
  return &it->second;
}

TypeRegistry::ResolvedMethod TypeRegistry::ResolveMessage(MessageTable* table, const Object* object) {
  if (!table || !object) return {};
  // A type registered since the last message empties every table here.
  Resolve();
  // Keyed by the type_info's address, which is cheap to compare. Should one type have two such
  // addresses, it merely gets two entries with the same answer.
  const std::type_info* key = &typeid(*object);
  if (key == table->lastType) return table->last;
  auto it = table->byType.find(key);
  if (it == table->byType.end()) {
    ResolvedMethod found;
    if (const TypeInfo* type = OfObject(object))
      found.method = type->FindMethod(table->name, &found.declaring);
    it = table->byType.emplace(key, found).first;
  }
  table->lastType = key;
  table->last = it->second;
  return it->second;
}

bool TypeRegistry::MessageDeclared(MessageTable* table) {
  if (!table) return false;
  Resolve();
  // Scans all types once and keeps 0 or 1 until a registration resets it to -1.
  if (table->declared < 0) {
    table->declared = 0;
    for (const auto& t : S().types)
      for (const MethodInfo& m : t->methods)
        if (m.name == table->name) table->declared = 1;
  }
  return table->declared == 1;
}

// The resolution must come from this object's concrete type, as the cast to the declaring type is
// not checked for null.
ReflectResult TypeRegistry::InvokeResolved(Object* object, const ResolvedMethod& resolved,
                                           const std::string& method, const Value* arg) {
  // Nothing resolved: the by-name path still tries a property setter and otherwise builds the
  // error text.
  if (!resolved.method || !resolved.declaring) return InvokeMethod(object, method, arg);
  const MethodInfo* m = resolved.method;
  if (m->takesArgument && !arg) return ReflectResult::Fail("method '" + method + "' needs an argument");
  return m->invoke(resolved.declaring->fromObject(object), m->takesArgument ? arg : nullptr);
}

// Returns a newly allocated record that nothing here keeps, or null when the source is null,
// unregistered or cannot be created. For an unregistered derived type the clone is of its nearest
// registered base, without the derived part.
Record* detail::CloneRecord(const Record* src, const CopyContext& ctx) {
  const TypeInfo* type = TypeRegistry::OfRecord(src);
  if (!type || !type->createRecord) return nullptr;
  Record* dst = type->createRecord();
  auto* s = const_cast<Record*>(src);
  for (const TypeInfo* t : type->Chain()) {
    if (!t->fromRecord) continue;
    void* so = t->fromRecord(s);
    void* d = t->fromRecord(dst);
    if (!so || !d) continue;
    for (auto& f : t->fields) f->Copy(so, d, ctx);
  }
  // A second pass, so that a base's hook already sees the derived fields copied.
  for (const TypeInfo* t : type->Chain())
    if (t->afterLoad && t->fromRecord)
      if (void* o = t->fromRecord(dst)) t->afterLoad(o);
  return dst;
}

// Needs at least one field declared by the type itself; inherited ones do not count.
bool detail::IsRegisteredRecord(std::type_index t) {
  const TypeInfo* info = TypeRegistry::Of(t);
  return info && !info->isObject && !info->fields.empty();
}

// Copies only the fields this type declares, not its bases', and both pointers must address
// exactly this type.
void detail::CopyRecordFields(std::type_index t, const void* src, void* dst, const CopyContext& ctx) {
  const TypeInfo* info = TypeRegistry::Of(t);
  if (!info) return;
  for (auto& f : info->fields) f->Copy(src, dst, ctx);
}

std::string EnumRegistry::NameOf(const std::string& typeName, std::int64_t number) {
  auto& e = E();
  auto it = e.byNumber.find(typeName);
  if (it == e.byNumber.end()) return "";
  auto jt = it->second.find(number);
  return jt == it->second.end() ? "" : jt->second;
}

// On failure the output number is left untouched.
bool EnumRegistry::NumberOf(const std::string& typeName, const std::string& name, std::int64_t& number) {
  auto& e = E();
  auto it = e.byName.find(typeName);
  if (it == e.byName.end()) return false;
  auto jt = it->second.find(name);
  if (jt == it->second.end()) return false;
  number = jt->second;
  return true;
}

// Assignment lets a repeated name take its latest number, while emplace keeps the first name of a
// number. After adding "A" = 1 and "B" = 1, both names give 1, but 1 gives "A".
void EnumRegistry::Add(const std::string& typeName, const std::string& name, std::int64_t number) {
  auto& e = E();
  e.byName[typeName][name] = number;
  e.byNumber[typeName].emplace(number, name);
}

}  // namespace engine
