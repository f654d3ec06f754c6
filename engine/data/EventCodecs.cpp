// JSON codec of editor-wired events (their bound calls: target, method, argument mode), and the
// JSON form of the `Value`s that bound calls and settable properties take.
#include <cstdint>
#include <limits>

#include "engine/data/KindCodec.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/WiredEvent.h"

namespace engine::data {
namespace {

// One bound call; false (problem reported) when it is malformed or its target has no such method.
bool ReadBoundCall(const JsonNode& cj, BoundCall& call, LoadContext& ctx) {
  if (!cj.is_object()) {
    ctx.Problem(std::string("expected a bound call object, got ") + Describe(cj));
    return false;
  }
  bool good = true, haveTarget = false, haveMethod = false;
  std::string mode;
  // The loop ends at the first bad member, so a call is reported once even if several members are
  // wrong.
  for (auto it = cj.begin(); it != cj.end() && good; ++it) {
    const std::string& m = it.key();
    if (m == "target") {
      haveTarget = true;
      bool ok = true;
      // `ok` is kept apart from the pointer because a null result can be a valid reference; only
      // `ok` decides whether the call is malformed.
      Object* t = ResolveReference(it.value(), ctx, ok);
      good = ok;
      call.target = Ref<Object>(t);
    } else if (m == "method") {
      haveMethod = it.value().is_string();
      if (haveMethod)
        call.method = it.value().get<std::string>();
      else
        ctx.Problem(std::string("a bound call's method must be a string, got ") + Describe(it.value()));
      good = haveMethod;
    } else if (m == "arg") {
      good = ValueFromJson(it.value(), call.constant, ctx);
      // An "arg" alone makes the call a constant one. "mode" is only remembered here and applied
      // after the loop, so the result does not depend on the order of the members.
      call.argument = BoundArgument::Constant;
    } else if (m == "mode") {
      if (it.value().is_string()) mode = it.value().get<std::string>();
      // A mode that is not a string leaves `mode` empty, which fails this test too.
      if (mode != "none" && mode != "event" && mode != "constant") {
        ctx.Problem("a bound call's mode must be \"none\", \"event\" or \"constant\"");
        good = false;
      }
    } else if (m.rfind("//", 0) != 0) {
      ctx.Problem("unknown bound call member '" + m + "'");
      good = false;
    }
  }
  if (!good) return false;
  if (!haveTarget || !haveMethod) {
    ctx.Problem("a bound call needs a \"target\" and a \"method\"");
    return false;
  }
  // An explicit mode overrides what "arg" implied: {"arg": 5, "mode": "event"} ends as
  // EventArgument, with 5 still stored in the constant. Without either member the argument keeps
  // the value a new BoundCall starts with.
  if (mode == "event") call.argument = BoundArgument::EventArgument;
  if (mode == "none") call.argument = BoundArgument::None;
  if (mode == "constant" && call.argument != BoundArgument::Constant) {
    ctx.Problem("a bound call with mode \"constant\" needs an \"arg\"");
    return false;
  }
  Object* t = call.target.get();
  // With no target there is no type to look the method up in, so the call is accepted with its
  // method name unchecked.
  if (!t) return true;
  // A property counts as callable only when it has a setter, since the call assigns its argument
  // to it. An object without registered type information is never callable.
  auto callable = [&](Object* o) {
    const TypeInfo* type = TypeRegistry::OfObject(o);
    const PropertyInfo* prop = type ? type->FindProperty(call.method) : nullptr;
    return type && (type->FindMethod(call.method) || (prop && prop->set));
  };
  // A call naming an object reaches the object itself, else its first component with that method.
  if (!callable(t))
    if (auto* go = dynamic_cast<GameObject*>(t))
      for (Component* c : go->components())
        if (callable(c)) {
          // The call is retargeted to the component, so the event holds the component itself and
          // SaveEvent writes a reference to it, not to the GameObject. The first match in
          // component order wins.
          call.target = Ref<Object>(c);
          break;
        }
  // The target is now either the original object or the component found above. The problem line
  // names the type of the original, which is what the data referred to.
  if (!callable(call.target.get())) {
    ctx.Problem("'" + ObjectTypeName(t) + "' has no method '" + call.method + "'");
    return false;
  }
  return true;
}

// The bound calls replace the event's own; a bad call is reported and left out.
bool LoadEvent(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  const JsonNode* calls = UnwrapList(j, "calls", "an event", "a list of bound calls", ctx);
  if (!calls) return false;
  WiredEventBase& event = *c.event(addr);
  // Clearing waits until the list has been unwrapped, so data of the wrong shape leaves the
  // event's existing calls in place.
  event.ClearBoundCalls();
  for (std::size_t i = 0; i < calls->size(); ++i) {
    LoadContext::Index idx(ctx, std::to_string(i));
    BoundCall call;
    // A rejected call does not fail the field: with three calls and a bad second one, the event
    // gets the first and third and the load still returns true.
    if (ReadBoundCall((*calls)[i], call, ctx)) event.AddBoundCall(std::move(call));
  }
  return true;
}

bool SaveEvent(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  // The codec's accessor takes a mutable address; the event is only read here.
  const WiredEventBase& event = *c.event(const_cast<void*>(addr));
  JsonNode calls = JsonNode::array();
  for (const BoundCall& call : event.boundCalls()) {
    JsonNode o = JsonNode::object();
    o["target"] = ReferenceToJson(call.target.get(), ctx);
    o["method"] = call.method;
    // A constant needs no "mode", because reading "arg" already selects it. A call with no
    // argument gets neither member.
    if (call.argument == BoundArgument::Constant) o["arg"] = ValueToJson(call.constant, ctx);
    if (call.argument == BoundArgument::EventArgument) o["mode"] = "event";
    calls.push_back(std::move(o));
  }
  JsonNode wrapped = JsonNode::object();
  wrapped["calls"] = std::move(calls);
  out = std::move(wrapped);
  return true;
}

// The targets of bound calls and the objects their constants hold.
void WalkEvent(const FieldCodec& c, const void* addr, RefWalk& w) {
  for (const BoundCall& call : c.event(const_cast<void*>(addr))->boundCalls()) {
    if (Object* t = call.target.get()) w.visit(t);
    // The constant is visited whatever the argument mode, so an object held by a call that
    // currently passes the event's argument is still found.
    if (call.constant.kind() == Value::Kind::Object)
      if (Object* o = call.constant.AsObject().get()) w.visit(o);
  }
}

}  // namespace

// constinit guarantees initialisation at compile time, so code running during static
// initialisation elsewhere can already use this table.
constinit const KindCodec kEventJson{&LoadEvent, &SaveEvent, &WalkEvent};

bool ValueFromJson(const JsonNode& j, Value& out, LoadContext& ctx) {
  // The comma operator assigns first and then returns true; the same form is used throughout this
  // function.
  if (j.is_null()) return out = Value(), true;
  if (j.is_boolean()) return out = Value(j.get<bool>()), true;
  // Unsigned numbers are tested first so that one too large for a signed 64-bit integer is
  // reported instead of turning negative in the cast: 9223372036854775807 is kept,
  // 9223372036854775808 is refused.
  if (j.is_number_unsigned()) {
    std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      ctx.Problem("value " + NumberText(j) + " is out of range");
      return false;
    }
    return out = Value(static_cast<std::int64_t>(u)), true;
  }
  if (j.is_number_integer()) return out = Value(j.get<std::int64_t>()), true;
  // The spelling of a number picks its kind: 2 becomes an integer value and 2.0 a floating one.
  if (j.is_number_float()) return out = Value(j.get<double>()), true;
  if (j.is_string()) return out = Value(j.get<std::string>()), true;
  if (j.is_array()) {
    float f[4] = {0, 0, 0, 0};
    if (j.size() < 2 || j.size() > 4) {
      ctx.Problem("a list value must hold 2, 3 or 4 numbers");
      return false;
    }
    if (!ReadFloats(j, {"x", "y", "z", "w"}, f, "a vector", ctx, 2)) return false;
    if (j.size() == 2)
      out = Value(Vector2(f[0], f[1]));
    else if (j.size() == 3)
      out = Value(Vector3(f[0], f[1], f[2]));
    else
      out = Value(Vector4(f[0], f[1], f[2], f[3]));
    return true;
  }
  if (j.is_object()) {
    auto has = [&](const char* member) { return j.find(member) != j.end(); };
    // References are recognised before the other object forms. One that resolves to null without
    // error still gives an object value, unlike a plain JSON null, which gives an empty value.
    if (has("ref") || has("template") || has("asset") || has("$type")) {
      bool ok = true;
      Object* o = ResolveReference(j, ctx, ok);
      if (!ok) return false;
      return out = Value(o), true;
    }
    if (has("quaternion")) {
      Quaternion q = Quaternion::identity();
      // The wrapper must hold "quaternion" and nothing else, so a stray extra member is refused.
      if (j.size() != 1 || !ReadQuaternion(*j.find("quaternion"), q, ctx)) return false;
      return out = Value(q), true;
    }
    if (has("r")) {
      Color c = Color::white();
      if (!ReadColor(j, c, ctx)) return false;
      return out = Value(c), true;
    }
    float f[4] = {0, 0, 0, 0};
    // The widest vector is tested first: {"x": 1, "y": 2, "z": 3} has no "w" and becomes a
    // Vector3. Testing "x" first would take every vector for a Vector2.
    if (has("w")) {
      if (!ReadFloats(j, {"x", "y", "z", "w"}, f, "a Vector4", ctx)) return false;
      return out = Value(Vector4(f[0], f[1], f[2], f[3])), true;
    }
    if (has("z")) {
      if (!ReadFloats(j, {"x", "y", "z"}, f, "a Vector3", ctx)) return false;
      return out = Value(Vector3(f[0], f[1], f[2])), true;
    }
    if (has("x") || has("y")) {
      if (!ReadFloats(j, {"x", "y"}, f, "a Vector2", ctx)) return false;
      return out = Value(Vector2(f[0], f[1])), true;
    }
  }
  ctx.Problem(std::string("expected a value (bool, number, string, vector, colour or reference), got ") +
              Describe(j));
  return false;
}

JsonNode ValueToJson(const Value& v, SaveContext& ctx) {
  using K = Value::Kind;
  switch (v.kind()) {
    case K::None:
      return JsonNode();
    case K::Bool:
      return JsonNode(v.AsBool());
    case K::Int:
      return JsonNode(v.AsInt());
    case K::Float:
      return JsonNode(v.AsFloat());
    case K::String:
      return JsonNode(v.AsString());
    case K::Color:
      return ColorNode(v.AsColor());
    case K::Vector2:
      return FloatList({v.AsVector2().x, v.AsVector2().y});
    case K::Vector2Int: {
      JsonNode a = JsonNode::array();
      a.push_back(v.AsVector2Int().x);
      a.push_back(v.AsVector2Int().y);
      return a;
    }
    case K::Vector3:
      return FloatList({v.AsVector3().x, v.AsVector3().y, v.AsVector3().z});
    case K::Vector4:
      return FloatList({v.AsVector4().x, v.AsVector4().y, v.AsVector4().z, v.AsVector4().w});
    case K::Quaternion: {
      JsonNode o = JsonNode::object();
      const Quaternion& q = v.AsQuaternion();
      // The wrapper object marks the kind: a bare list of four numbers would be read back as a
      // Vector4.
      o["quaternion"] = FloatList({q.x, q.y, q.z, q.w});
      return o;
    }
    case K::Enum: {
      // A number without a registered name is written as the number itself, so the value is not
      // lost.
      std::string name = EnumRegistry::NameOf(v.AsEnum().typeName, v.AsEnum().number);
      return name.empty() ? JsonNode(v.AsEnum().number) : JsonNode(name);
    }
    case K::Object:
      return ReferenceToJson(v.AsObject().get(), ctx);
  }
  return JsonNode();
}

}  // namespace engine::data
