// Game-facing JSON values over the engine's JSON nodes, and records to and from JSON text.
#include "engine/data/Json.h"

#include <cmath>
#include <limits>

#include "engine/data/DataCodec.h"

namespace engine {

namespace {
// The node is created non-const and only viewed as const, which is what allows Mutable to cast the
// const away.
std::shared_ptr<const JsonNode> NewRoot(JsonNode n) { return std::make_shared<JsonNode>(std::move(n)); }

// Turns any JSON number into the integer type I, clamping to its range. For int, 3000000000 gives
// 2147483647 and -2.9 gives -2. A node that isn't a number gives the fallback.
template <class I>
I Saturate(const JsonNode& n, I fallback) {
  // Must come before the signed test, because is_number_integer is also true for unsigned nodes
  // and a value above the int64 range would be misread there.
  if (n.is_number_unsigned()) {
    auto u = n.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<I>::max()) ? std::numeric_limits<I>::max()
                                                                         : static_cast<I>(u);
  }
  if (n.is_number_integer()) {
    auto v = n.get<std::int64_t>();
    if (v > static_cast<std::int64_t>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    return static_cast<I>(v);
  }
  if (n.is_number_float()) {
    double d = std::trunc(n.get<double>());
    // Compares with >= because the int64 maximum rounds up to 2^63 as a double. That value doesn't
    // fit, and casting it would be undefined.
    if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    return static_cast<I>(d);
  }
  return fallback;
}
}  // namespace

// The root is built inside the delegated call, so its address is only known afterwards. The
// constructors therefore pass null and set node_ in the body; node_ must never stay null, as the
// reads dereference it unchecked.
JsonValue::JsonValue() : JsonValue(NewRoot(JsonNode()), nullptr) { node_ = root_.get(); }
JsonValue::JsonValue(bool v) : JsonValue(NewRoot(JsonNode(v)), nullptr) { node_ = root_.get(); }
JsonValue::JsonValue(int v) : JsonValue(NewRoot(JsonNode(v)), nullptr) { node_ = root_.get(); }
JsonValue::JsonValue(std::int64_t v) : JsonValue(NewRoot(JsonNode(v)), nullptr) { node_ = root_.get(); }
JsonValue::JsonValue(float v) : JsonValue(NewRoot(data::FloatNode(v)), nullptr) { node_ = root_.get(); }
JsonValue::JsonValue(double v) : JsonValue(NewRoot(std::isfinite(v) ? JsonNode(v) : JsonNode()), nullptr) {
  node_ = root_.get();
}
JsonValue::JsonValue(const char* v) : JsonValue(NewRoot(JsonNode(v ? v : "")), nullptr) {
  node_ = root_.get();
}
JsonValue::JsonValue(std::string v) : JsonValue(NewRoot(JsonNode(std::move(v))), nullptr) {
  node_ = root_.get();
}

JsonValue JsonValue::Object() { return FromNode(JsonNode::object()); }
JsonValue JsonValue::Array() { return FromNode(JsonNode::array()); }

JsonValue JsonValue::FromNode(JsonNode node) {
  auto root = NewRoot(std::move(node));
  // Taken before root is moved into the call. Moving the shared pointer doesn't move the node, so
  // the address stays valid.
  const JsonNode* p = root.get();
  return JsonValue(std::move(root), p);
}

// Signed, unsigned and floating nodes all count as Number. Whatever matches none of the tests is
// reported as Null.
JsonValue::Type JsonValue::type() const {
  if (node_->is_boolean()) return Type::Bool;
  if (node_->is_number()) return Type::Number;
  if (node_->is_string()) return Type::String;
  if (node_->is_array()) return Type::Array;
  if (node_->is_object()) return Type::Object;
  return Type::Null;
}

bool JsonValue::Has(const std::string& key) const { return node_->is_object() && node_->contains(key); }

JsonValue JsonValue::Get(const std::string& key) const {
  if (!node_->is_object()) return JsonValue();
  auto it = node_->find(key);
  if (it == node_->end()) return JsonValue();
  // The result points into the same tree and shares its root. Nothing is copied, but the whole
  // document stays in memory as long as this member is held.
  return JsonValue(root_, &*it);
}

JsonValue JsonValue::At(std::size_t index) const {
  if (!node_->is_array() || index >= node_->size()) return JsonValue();
  return JsonValue(root_, &(*node_)[index]);
}

std::size_t JsonValue::size() const { return node_->is_array() || node_->is_object() ? node_->size() : 0; }

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> out;
  if (node_->is_object())
    for (auto it = node_->begin(); it != node_->end(); ++it) out.push_back(it.key());
  return out;
}

// Each element shares the root, so changing this value while the list is alive makes it copy its
// data first.
std::vector<JsonValue> JsonValue::Items() const {
  std::vector<JsonValue> out;
  if (node_->is_array())
    for (const JsonNode& n : *node_) out.push_back(JsonValue(root_, &n));
  return out;
}

bool JsonValue::AsBool(bool fallback) const { return node_->is_boolean() ? node_->get<bool>() : fallback; }
int JsonValue::AsInt(int fallback) const { return Saturate<int>(*node_, fallback); }
std::int64_t JsonValue::AsInt64(std::int64_t fallback) const {
  return Saturate<std::int64_t>(*node_, fallback);
}
float JsonValue::AsFloat(float fallback) const {
  if (!node_->is_number()) return fallback;
  double d = node_->get<double>();
  // A double beyond the float range is clamped, since converting it would be undefined: 1e39 gives
  // the largest float.
  if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::max();
  if (d < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::max();
  return static_cast<float>(d);
}
double JsonValue::AsDouble(double fallback) const {
  return node_->is_number() ? node_->get<double>() : fallback;
}
std::string JsonValue::AsString(const std::string& fallback) const {
  return node_->is_string() ? node_->get<std::string>() : fallback;
}

// Returns a node that this value alone owns, as the whole root. A value that points inside a
// larger tree is detached even if it is the last holder: after `child = doc.Get("a")` and the end
// of `doc`, the first change copies just the "a" part and releases the rest.
JsonNode& JsonValue::Mutable() {
  // Copy on write: other values may share this data.
  if (root_.use_count() != 1 || node_ != root_.get()) {
    // The copy has to be made before root_ is replaced, because node_ points into the old tree,
    // which that assignment may free.
    auto fresh = std::make_shared<JsonNode>(*node_);
    node_ = fresh.get();
    root_ = std::move(fresh);
  }
  return const_cast<JsonNode&>(*node_);
}

JsonValue& JsonValue::Set(const std::string& key, const JsonValue& value) {
  if (!node_->is_null() && !node_->is_object()) return *this;
  // Copied before Mutable because `value` may be this very object. On a null v, `v.Set("a", v)`
  // then stores null under "a" and not the object being built.
  JsonNode copy = *value.node_;
  JsonNode& n = Mutable();
  if (n.is_null()) n = JsonNode::object();
  n[key] = std::move(copy);
  return *this;
}

JsonValue& JsonValue::Add(const JsonValue& value) {
  if (!node_->is_null() && !node_->is_array()) return *this;
  // Copied first for the same reason as in Set: a list can be added to itself.
  JsonNode copy = *value.node_;
  JsonNode& n = Mutable();
  if (n.is_null()) n = JsonNode::array();
  n.push_back(std::move(copy));
  return *this;
}

bool JsonValue::Remove(const std::string& key) {
  // Testing first also covers values that aren't objects, and a miss doesn't trigger the copy in
  // Mutable.
  if (!Has(key)) return false;
  Mutable().erase(key);
  return true;
}

std::string JsonValue::Dump(bool pretty) const { return data::Dump(*node_, pretty); }

bool operator==(const JsonValue& a, const JsonValue& b) { return *a.node_ == *b.node_; }

JsonParseResult Json::Parse(std::string_view text) {
  JsonParseResult r;
  JsonNode n;
  r.ok = data::Parse(text, n, r.error);
  if (r.ok) r.value = JsonValue::FromNode(std::move(n));
  return r;
}

std::string Json::ToJson(const TypeInfo* type, const void* record, const Record* asRecord) {
  if (!type || type->isObject) return "null";
  SaveContext ctx;
  ctx.writeReferences = false;
  ctx.logProblems = false;
  data::FieldOwner owner;
  owner.type = type;
  // The owner struct holds non-const pointers because loading uses it too; here it is only passed
  // to SaveMembers.
  owner.record = const_cast<Record*>(asRecord);
  // Only one of record and plain is set. FieldOwner::As tries record first and can then convert to
  // base types.
  if (!asRecord) owner.plain = const_cast<void*>(record);
  JsonNode out = JsonNode::object();
  data::SaveMembers(owner, out, ctx);
  return data::Dump(out, false);
}

JsonResult Json::FromJson(std::string_view text, const TypeInfo* type, void* record, Record* asRecord) {
  JsonResult r;
  // Nothing has been written to the record when this or the two checks below fail.
  if (!type || type->isObject) return {false, "the record's type is not registered"};
  JsonNode doc;
  if (!data::Parse(text, doc, r.error)) {
    r.ok = false;
    return r;
  }
  if (!doc.is_object()) return {false, std::string("expected an object, got ") + data::Describe(doc)};
  LoadContext ctx;
  ctx.logProblems = false;
  ctx.allowResources = false;
  data::FieldOwner owner;
  owner.type = type;
  owner.record = asRecord;
  if (!asRecord) owner.plain = record;
  data::LoadMembers(owner, doc, ctx, data::UnknownMembers::Ignore);
  // The hooks run even if some members had problems, because the other members have been set by
  // then.
  data::RunAfterLoad(owner, ctx);
  // Only the first problem is returned, although loading went on past it.
  if (!ctx.problems.empty()) return {false, ctx.problems.front()};
  return r;
}

}  // namespace engine
