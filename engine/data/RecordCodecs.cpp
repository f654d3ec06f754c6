// JSON codecs of containers and records: lists, maps with text keys, records held by value, and
// records of an abstract type whose entries name their concrete type in "$type".
#include "engine/data/KindCodec.h"

namespace engine::data {

// The result points into `j`, so it is valid only as long as that node lives and stays unchanged.
const JsonNode* UnwrapList(const JsonNode& j, const char* member, const char* wrappedWhat,
                           const char* listWhat, LoadContext& ctx) {
  const JsonNode* list = &j;
  if (j.is_object()) {
    auto it = j.find(member);
    // The size test refuses extra members, which would otherwise be ignored without a word:
    // {"keys": [], "mode": 1} is an error.
    if (it == j.end() || j.size() != 1) {
      ctx.Problem(std::string("expected ") + wrappedWhat + " ({\"" + member +
                  "\": [...]}), got an object without only '" + member + "'");
      return nullptr;
    }
    list = &*it;
  }
  // Covers both forms: a bare value that is no list, and a wrapped member that is none.
  if (!list->is_array()) {
    ctx.Problem(std::string("expected ") + listWhat + ", got " + Describe(*list));
    return nullptr;
  }
  return list;
}

namespace {

// A bad element reports its own problem and the rest are still read, so the list ends up with as
// many elements as the data has.
bool LoadList(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  // Counts this level until the function returns, on the error paths too. 64 levels are accepted;
  // the 65th is refused before its content is looked at.
  Nest nest(ctx);
  if (nest.TooDeep()) return false;
  if (!j.is_array()) {
    ctx.Problem(std::string("expected a list, got ") + Describe(j));
    return false;
  }
  const FieldCodec& e = c.element();
  // Done only after the node has proved to be a list, so a value of the wrong kind leaves the old
  // elements alone. Element addresses are fetched after this, as resizing may move the storage.
  c.resize(addr, j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    // Adds "[i]" to the field path while this element is read, so a problem inside it names the
    // element.
    LoadContext::Index idx(ctx, std::to_string(i));
    LoadValue(e, c.at(addr, i), j[i], ctx);
  }
  return true;
}

// Elements without a data form leave the whole list out.
bool SaveList(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  const FieldCodec& e = c.element();
  if (e.kind == FieldCodec::Kind::Unsupported) return false;
  // The codec's `at` takes a mutable address; nothing is written through it here.
  auto* mut = const_cast<void*>(addr);
  JsonNode a = JsonNode::array();
  std::size_t n = c.size(addr);
  for (std::size_t i = 0; i < n; ++i) {
    JsonNode item;
    SaveValue(e, c.at(mut, i), item, ctx);
    // Pushed whatever `SaveValue` returned, so an element that wrote nothing stays null and the
    // later ones keep their positions.
    a.push_back(std::move(item));
  }
  out = std::move(a);
  return true;
}

void WalkList(const FieldCodec& c, const void* addr, RefWalk& w) {
  const FieldCodec& e = c.element();
  auto* mut = const_cast<void*>(addr);
  std::size_t n = c.size(addr);
  for (std::size_t i = 0; i < n; ++i) WalkValue(e, c.at(mut, i), w);
}

// Entries are replaced, not merged: keys missing from the data are gone afterwards. As with lists,
// a bad entry does not stop the others.
bool LoadMap(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  Nest nest(ctx);
  if (nest.TooDeep()) return false;
  if (!j.is_object()) {
    ctx.Problem(std::string("expected an object of named entries, got ") + Describe(j));
    return false;
  }
  const FieldCodec& e = c.element();
  c.clear(addr);
  for (const auto& entry : j.items()) {
    // `insert` gives the address of the new entry's value, which is filled in place. The entry
    // therefore exists even when its value could not be read.
    LoadContext::Index idx(ctx, entry.key());
    LoadValue(e, c.insert(addr, entry.key()), entry.value(), ctx);
  }
  return true;
}

bool SaveMap(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  const FieldCodec& e = c.element();
  if (e.kind == FieldCodec::Kind::Unsupported) return false;
  // `forEach` takes a captureless callback and a user pointer, so what the callback needs travels
  // in this struct.
  struct Visit {
    const FieldCodec* element;
    SaveContext* ctx;
    JsonNode obj = JsonNode::object();
  } visit{&e, &ctx};
  c.forEach(addr, &visit, [](void* user, const std::string& key, const void* value) {
    auto* v = static_cast<Visit*>(user);
    JsonNode item;
    SaveValue(*v->element, value, item, *v->ctx);
    v->obj[key] = std::move(item);
  });
  out = std::move(visit.obj);
  return true;
}

void WalkMap(const FieldCodec& c, const void* addr, RefWalk& w) {
  struct Visit {
    const FieldCodec* element;
    RefWalk* walk;
  } v{&c.element(), &w};
  c.forEach(addr, &v, [](void* user, const std::string&, const void* value) {
    auto* vv = static_cast<Visit*>(user);
    WalkValue(*vv->element, value, *vv->walk);
  });
}

// The owner of a record held by value: a `Record` when it derives from one, else a plain struct.
FieldOwner RecordOwner(const FieldCodec& c, const TypeInfo* type, void* addr) {
  FieldOwner owner;
  owner.type = type;
  // `asRecord` is set for types that derive from `Record` and yields the pointer to that base,
  // which need not equal the raw address. A plain struct is passed by its address alone.
  if (c.asRecord)
    owner.record = c.asRecord(addr);
  else
    owner.plain = addr;
  return owner;
}

// Fills the existing record in place, so a problem in one member does not undo members already
// read.
bool LoadRecord(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  Nest nest(ctx);
  if (nest.TooDeep()) return false;
  const TypeInfo* type = TypeRegistry::Of(c.type);
  // Object types are registered too but are not held by value as records, so both cases end here.
  if (!type || type->isObject) {
    ctx.Problem("this field's type is not a registered record");
    return false;
  }
  if (!j.is_object()) {
    ctx.Problem("expected a " + type->FullName() + " record, got " + std::string(Describe(j)));
    return false;
  }
  FieldOwner owner = RecordOwner(c, type, addr);
  LoadMembers(owner, j, ctx, UnknownMembers::Report);
  // Runs after the members, so the hook sees the loaded values. It also runs when some of them
  // reported problems.
  RunAfterLoad(owner, ctx);
  return true;
}

// Records of an unregistered type have no data form.
bool SaveRecord(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  const TypeInfo* type = TypeRegistry::Of(c.type);
  if (!type || type->isObject) return false;
  // `Nest` serves loading only, so the depth is counted by hand here: each way out after this
  // increment must take it back, or later siblings would seem deeper than they are.
  if (++ctx.depth > LoadContext::kMaxDepth) {
    --ctx.depth;
    ctx.Problem("values are nested too deeply to be written");
    out = JsonNode();
    // True, because null was written as the value; false would tell the caller that the type has
    // no data form.
    return true;
  }
  JsonNode o = JsonNode::object();
  SaveMembers(RecordOwner(c, type, const_cast<void*>(addr)), o, ctx);
  --ctx.depth;
  out = std::move(o);
  return true;
}

void WalkRecord(const FieldCodec& c, const void* addr, RefWalk& w) {
  const TypeInfo* type = TypeRegistry::Of(c.type);
  // The conditions mirror those of saving, but the walk reports nothing: what it cannot enter it
  // skips.
  if (!type || type->isObject || w.depth > LoadContext::kMaxDepth) return;
  WalkOwner(RecordOwner(c, type, const_cast<void*>(addr)), w);
}

// A new record of the type "$type" names (or of the declared type when it is concrete); null with
// `ok` true for JSON null, null with `ok` false (problem reported) when no record can be made.
Record* NewPolyRecord(const FieldCodec& c, const JsonNode& j, LoadContext& ctx, bool& ok) {
  // `ok` tells the two null results apart: it is true for JSON null, set false while the checks
  // run, and true again once a record has been made.
  ok = true;
  if (j.is_null()) return nullptr;
  ok = false;
  const TypeInfo* base = TypeRegistry::Of(c.base);
  std::string baseName = base ? base->FullName() : "the field's record type";
  if (!j.is_object()) {
    ctx.Problem("expected a " + baseName + " record, got " + std::string(Describe(j)));
    return nullptr;
  }
  // Without "$type" the declared type itself is used, which works only if it can be created.
  const TypeInfo* type = base;
  auto t = j.find("$type");
  if (t != j.end()) {
    if (!t->is_string()) {
      ctx.Problem("\"$type\" must be a type name");
      return nullptr;
    }
    type = TypeRegistry::Find(t->get<std::string>());
    if (!type) {
      ctx.Problem("unknown type '" + t->get<std::string>() + "'");
      return nullptr;
    }
    // Three demands in one: the declared type is registered, the named type derives from it, and
    // it can be created. An abstract type has no `createRecord`, so naming one is refused as well.
    if (!base || !type->IsA(base) || !type->createRecord) {
      ctx.Problem("'" + type->FullName() + "' is not a concrete record type derived from " + baseName);
      return nullptr;
    }
  } else if (!type || !type->createRecord) {
    ctx.Problem("a " + baseName + " record needs a \"$type\" naming its concrete type");
    return nullptr;
  }
  Record* r = type->createRecord();
  FieldOwner owner;
  owner.type = type;
  owner.record = r;
  // "$type" is listed as known, since it was handled above and would otherwise be reported as an
  // unknown member.
  LoadMembers(owner, j, ctx, UnknownMembers::Report, {"$type"});
  RunAfterLoad(owner, ctx);
  ok = true;
  return r;
}

// The record is built and filled before the field is touched, so data that yields no record leaves
// the field with the one it had.
bool LoadPolyRecord(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  Nest nest(ctx);
  if (nest.TooDeep()) return false;
  bool ok = true;
  Record* r = NewPolyRecord(c, j, ctx, ok);
  // JSON null passes this test with a null `r`, which is handed on to the field as its new value.
  if (!ok) return false;
  if (!c.setRecord(addr, r)) {
    ctx.Problem("the record is not of the field's type");
    return false;
  }
  return true;
}

bool SavePolyRecord(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  Record* r = c.getRecord(addr);
  if (!r) {
    out = JsonNode();
    return true;
  }
  // The type comes from the record itself, not from the field, so members of the derived type are
  // saved too.
  const TypeInfo* type = TypeRegistry::OfRecord(r);
  if (!type) {
    ctx.Problem("a record of an unregistered type is written as null");
    out = JsonNode();
    return true;
  }
  // Also puts an end to a chain of records that leads back to itself: past the limit null is
  // written in place of the next record.
  if (++ctx.depth > LoadContext::kMaxDepth) {
    --ctx.depth;
    ctx.Problem("values are nested too deeply to be written");
    out = JsonNode();
    return true;
  }
  JsonNode o = JsonNode::object();
  // Written even when the record has exactly the declared type, so loading never depends on that
  // type being concrete.
  o["$type"] = type->FullName();
  FieldOwner owner;
  owner.type = type;
  owner.record = r;
  SaveMembers(owner, o, ctx);
  --ctx.depth;
  out = std::move(o);
  return true;
}

// A record shared by several fields is walked once.
void WalkPolyRecord(const FieldCodec& c, const void* addr, RefWalk& w) {
  Record* r = c.getRecord(addr);
  const TypeInfo* type = r ? TypeRegistry::OfRecord(r) : nullptr;
  // The insertion comes last on purpose: a record skipped for its depth is not marked as seen and
  // can still be walked when a shorter path reaches it. Marking before the walk also stops a
  // record that refers back to itself.
  if (!type || w.depth > LoadContext::kMaxDepth || !w.seenRecords.insert(r).second) return;
  FieldOwner owner;
  owner.type = type;
  owner.record = r;
  WalkOwner(owner, w);
}

}  // namespace

// Each of these kinds can contain handles further in, so all four entries supply a walk function.
constinit const KindCodec kListJson{&LoadList, &SaveList, &WalkList};
constinit const KindCodec kMapJson{&LoadMap, &SaveMap, &WalkMap};
constinit const KindCodec kRecordJson{&LoadRecord, &SaveRecord, &WalkRecord};
constinit const KindCodec kPolyRecordJson{&LoadPolyRecord, &SavePolyRecord, &WalkPolyRecord};

}  // namespace engine::data
