// Field values as JSON: every field kind's data form, with one problem line for each value
// that does not fit and the field left as it was.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_set>

#include "engine/data/DataCodec.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/log/Guard.h"
#include "engine/scene/Templates.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Contexts

std::string LoadContext::FieldPath() const {
  std::string out;
  for (const std::string& s : path_) {
    if (!out.empty() && s[0] != '[') out += '.';
    out += s;
  }
  return out;
}

std::string LoadContext::Where() const {
  std::string out;
  auto add = [&](const std::string& part) {
    if (!out.empty()) out += ", ";
    out += part;
  };
  if (!objectName.empty()) add("object '" + objectName + "'");
  if (!ownerName.empty()) add(ownerKind + " '" + ownerName + "'");
  if (!path_.empty()) add("field '" + FieldPath() + "'");
  return out;
}

void LoadContext::Problem(const std::string& what) {
  std::string where = Where();
  std::string line = file.empty() ? "" : file + ": ";
  if (!where.empty()) line += where + ": ";
  line += what;
  problems.push_back(line);
  if (logProblems) Log::Error(line, context);
}

void SaveContext::Problem(const std::string& what) {
  std::string line = objectName.empty() ? what : "object '" + objectName + "': " + what;
  problems.push_back(line);
  if (logProblems) Log::Error(line);
}

// ---------------------------------------------------------------------------------------------
// Field entry points

bool FieldInfo::Load(void* owner, const JsonNode& value, LoadContext& ctx) const {
  LoadContext::Field scope(ctx, name);
  return data::LoadValue(codec(), Address(owner), value, ctx);
}

bool FieldInfo::Save(const void* owner, JsonNode& out, SaveContext& ctx) const {
  return data::SaveValue(codec(), Address(const_cast<void*>(owner)), out, ctx);
}

namespace data {

const char* Describe(const JsonNode& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a bool";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  return "an unknown value";
}

bool Parse(std::string_view text, JsonNode& out, std::string& error) {
  try {
    out = JsonNode::parse(text.begin(), text.end());
    return true;
  } catch (const JsonNode::parse_error& e) {
    // e.byte is the 1-based position of the character where reading stopped.
    std::size_t pos = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < pos; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error = "not valid JSON (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
  } catch (const std::exception&) {
    error = "not valid JSON";
  }
  out = JsonNode();
  return false;
}

namespace {
std::string Scalar(const JsonNode& j) { return j.dump(-1, ' ', false, JsonNode::error_handler_t::replace); }

// Indented like a designer would write it: one member per line, lists of plain values on one line.
void Pretty(const JsonNode& j, std::string& out, int indent) {
  auto pad = [&](int n) { out.append(static_cast<std::size_t>(n), ' '); };
  if (j.is_object() && !j.empty() && j.size() <= 4 &&
      std::none_of(j.begin(), j.end(), [](const JsonNode& e) { return e.is_structured() && !e.empty(); })) {
    out += "{";
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      out += Scalar(JsonNode(it.key()));
      out += ": ";
      out += Scalar(it.value());
      if (i + 1 < j.size()) out += ", ";
    }
    out += "}";
  } else if (j.is_object() && !j.empty()) {
    out += "{\n";
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      pad(indent + 2);
      out += Scalar(JsonNode(it.key()));
      out += ": ";
      Pretty(it.value(), out, indent + 2);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    pad(indent);
    out += "}";
  } else if (j.is_array() && !j.empty()) {
    bool flat =
        std::none_of(j.begin(), j.end(), [](const JsonNode& e) { return e.is_structured() && !e.empty(); });
    out += flat ? "[" : "[\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!flat) pad(indent + 2);
      Pretty(j[i], out, indent + 2);
      if (i + 1 < j.size()) out += flat ? ", " : ",\n";
    }
    if (!flat) {
      out += "\n";
      pad(indent);
    }
    out += "]";
  } else {
    out += Scalar(j);
  }
}
}  // namespace

std::string Dump(const JsonNode& j, bool pretty) {
  try {
    if (!pretty) return Scalar(j);
    std::string out;
    Pretty(j, out, 0);
    return out;
  } catch (const std::exception&) {
    return "null";
  }
}

JsonNode FloatNode(float f) {
  if (!std::isfinite(f)) return JsonNode();
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = f;
  std::from_chars(buf, r.ptr, d);
  return JsonNode(d);
}

namespace {

std::string NumberText(const JsonNode& j) { return Dump(j, false); }

std::string TypeNameOf(std::type_index t, const char* fallback) {
  const TypeInfo* info = TypeRegistry::Of(t);
  return info ? info->FullName() : fallback;
}

std::string ObjectTypeName(const Object* o) {
  if (!o) return "nothing";
  const TypeInfo* info = TypeRegistry::OfObject(o);
  return info ? info->FullName() : "object";
}

// Reads up to four floats from a list of exactly `n` numbers or an object with the given member names.
bool ReadFloats(const JsonNode& j, std::initializer_list<const char*> names, float* out, const char* what,
                LoadContext& ctx, std::size_t minCount = 0) {
  std::size_t n = names.size();
  if (minCount == 0) minCount = n;
  float tmp[4];
  std::copy(out, out + n, tmp);
  auto number = [&](const JsonNode& v, float& dst) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    dst = static_cast<float>(d);
    return true;
  };
  if (j.is_array()) {
    if (j.size() < minCount || j.size() > n) {
      ctx.Problem(std::string("expected ") + what + ", got a list of " + std::to_string(j.size()));
      return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!number(j[i], tmp[i])) {
        ctx.Problem(std::string("expected ") + what + ", got " + Describe(j[i]) + " in the list");
        return false;
      }
  } else if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto found =
          std::find_if(names.begin(), names.end(), [&](const char* m) { return it.key() == m; });
      if (found == names.end()) {
        ctx.Problem(std::string("expected ") + what + ", got an unknown member '" + it.key() + "'");
        return false;
      }
      if (!number(it.value(), tmp[found - names.begin()])) {
        ctx.Problem(std::string("expected ") + what + ", got " + Describe(it.value()) + " for '" + it.key() +
                    "'");
        return false;
      }
    }
  } else {
    ctx.Problem(std::string("expected ") + what + ", got " + Describe(j));
    return false;
  }
  std::copy(tmp, tmp + n, out);
  return true;
}

JsonNode FloatList(std::initializer_list<float> values) {
  JsonNode a = JsonNode::array();
  for (float f : values) a.push_back(FloatNode(f));
  return a;
}

bool ReadColor(const JsonNode& j, Color& c, LoadContext& ctx) {
  if (j.is_string()) {
    Color parsed = c;
    if (!ColorUtility::TryParseHtmlString(j.get_ref<const std::string&>(), parsed)) {
      ctx.Problem("'" + j.get_ref<const std::string&>() + "' is not a colour");
      return false;
    }
    c = parsed;
    return true;
  }
  float v[4] = {c.r, c.g, c.b, c.a};
  if (!ReadFloats(j, {"r", "g", "b", "a"}, v, "a colour", ctx, 3)) return false;
  c = Color(v[0], v[1], v[2], v[3]);
  return true;
}

JsonNode ColorNode(const Color& c) {
  JsonNode o = JsonNode::object();
  o["r"] = FloatNode(c.r);
  o["g"] = FloatNode(c.g);
  o["b"] = FloatNode(c.b);
  o["a"] = FloatNode(c.a);
  return o;
}

bool ReadQuaternion(const JsonNode& j, Quaternion& q, LoadContext& ctx) {
  if (j.is_object()) {
    auto e = j.find("euler");
    if (e != j.end()) {
      if (j.size() != 1) {
        ctx.Problem("expected a rotation, got 'euler' beside other members");
        return false;
      }
      float v[3] = {0, 0, 0};
      if (!ReadFloats(*e, {"x", "y", "z"}, v, "Euler angles", ctx)) return false;
      q = Quaternion::Euler(v[0], v[1], v[2]);
      return true;
    }
  }
  float v[4] = {q.x, q.y, q.z, q.w};
  if (!ReadFloats(j, {"x", "y", "z", "w"}, v, "a Quaternion", ctx)) return false;
  q = Quaternion(v[0], v[1], v[2], v[3]);
  return true;
}

bool ReadTangent(const JsonNode& j, float& out) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "Infinity") return out = std::numeric_limits<float>::infinity(), true;
    if (s == "-Infinity") return out = -std::numeric_limits<float>::infinity(), true;
    return false;
  }
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

JsonNode TangentNode(float f) {
  if (std::isinf(f)) return JsonNode(f > 0 ? "Infinity" : "-Infinity");
  return FloatNode(f);
}

// A list given bare or wrapped as the only member of an object ({"keys": [...]}); null, with one
// problem line, when it is neither.
const JsonNode* UnwrapList(const JsonNode& j, const char* member, const char* wrappedWhat, const char* listWhat,
                           LoadContext& ctx) {
  const JsonNode* list = &j;
  if (j.is_object()) {
    auto it = j.find(member);
    if (it == j.end() || j.size() != 1) {
      ctx.Problem(std::string("expected ") + wrappedWhat + " ({\"" + member + "\": [...]}), got an object without only '" +
                  member + "'");
      return nullptr;
    }
    list = &*it;
  }
  if (!list->is_array()) {
    ctx.Problem(std::string("expected ") + listWhat + ", got " + Describe(*list));
    return nullptr;
  }
  return list;
}

bool ReadCurve(const JsonNode& j, AnimationCurvePtr& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  const JsonNode* keys = UnwrapList(j, "keys", "a curve", "a curve", ctx);
  if (!keys) return false;
  std::vector<Keyframe> frames;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const JsonNode& k = (*keys)[i];
    Keyframe f;
    bool good = true;
    if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
      good = ReadTangent(k[0], f.time) && ReadTangent(k[1], f.value) && std::isfinite(f.time) &&
             std::isfinite(f.value);
      if (good && k.size() == 4) good = ReadTangent(k[2], f.inTangent) && ReadTangent(k[3], f.outTangent);
    } else if (k.is_object()) {
      for (auto it = k.begin(); it != k.end() && good; ++it) {
        const std::string& m = it.key();
        if (m == "time")
          good = ReadTangent(it.value(), f.time) && std::isfinite(f.time);
        else if (m == "value")
          good = ReadTangent(it.value(), f.value) && std::isfinite(f.value);
        else if (m == "inTangent")
          good = ReadTangent(it.value(), f.inTangent);
        else if (m == "outTangent")
          good = ReadTangent(it.value(), f.outTangent);
        else
          good = false;
      }
    } else {
      good = false;
    }
    if (!good) {
      ctx.Problem(
          "curve key " + std::to_string(i) +
          " is not [time, value], [time, value, inTangent, outTangent] or {\"time\": …, \"value\": …}");
      return false;
    }
    frames.push_back(f);
  }
  out = AnimationCurve::Create(std::move(frames));
  return true;
}

JsonNode CurveNode(const AnimationCurvePtr& c) {
  if (!c) return JsonNode();
  JsonNode keys = JsonNode::array();
  for (const Keyframe& k : c->keys()) {
    JsonNode a = JsonNode::array();
    a.push_back(FloatNode(k.time));
    a.push_back(FloatNode(k.value));
    a.push_back(TangentNode(k.inTangent));
    a.push_back(TangentNode(k.outTangent));
    keys.push_back(std::move(a));
  }
  JsonNode o = JsonNode::object();
  o["keys"] = std::move(keys);
  return o;
}

bool ReadGradient(const JsonNode& j, GradientPtr& out, LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_object()) {
    ctx.Problem(std::string("expected a gradient, got ") + Describe(j));
    return false;
  }
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  GradientMode mode = GradientMode::Blend;
  bool haveColors = false, haveAlphas = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& m = it.key();
    const JsonNode& v = it.value();
    if (m == "mode") {
      if (v == "Blend" || v == 0) {
        mode = GradientMode::Blend;
      } else if (v == "Fixed" || v == 1) {
        mode = GradientMode::Fixed;
      } else {
        ctx.Problem("gradient mode must be \"Blend\" or \"Fixed\"");
        return false;
      }
    } else if (m == "colorKeys" || m == "alphaKeys") {
      bool isColor = m == "colorKeys";
      if (!v.is_array()) {
        ctx.Problem("gradient '" + m + "' must be a list");
        return false;
      }
      for (std::size_t i = 0; i < v.size(); ++i) {
        const JsonNode& k = v[i];
        auto t = k.is_object() ? k.find("time") : k.end();
        auto val = k.is_object() ? k.find(isColor ? "color" : "alpha") : k.end();
        float time = 0, alpha = 1;
        Color color = Color::white();
        bool good = k.is_object() && k.size() == 2 && t != k.end() && val != k.end() &&
                    ReadTangent(*t, time) && std::isfinite(time);
        if (good && isColor) {
          if (!ReadColor(*val, color, ctx)) return false;
        } else if (good) {
          good = ReadTangent(*val, alpha) && std::isfinite(alpha);
        }
        if (!good) {
          ctx.Problem(
              "gradient " + std::string(isColor ? "colour" : "alpha") + " key " + std::to_string(i) +
              (isColor ? " is not {\"color\": …, \"time\": …}" : " is not {\"alpha\": …, \"time\": …}"));
          return false;
        }
        if (isColor)
          colors.emplace_back(color, time);
        else
          alphas.emplace_back(alpha, time);
      }
      (isColor ? haveColors : haveAlphas) = true;
    } else {
      ctx.Problem("unknown gradient member '" + m + "'");
      return false;
    }
  }
  auto g = Gradient::Create();
  g->mode = mode;
  if (haveColors) g->set_colorKeys(std::move(colors));
  if (haveAlphas) g->set_alphaKeys(std::move(alphas));
  out = g;
  return true;
}

JsonNode GradientNode(const GradientPtr& g) {
  if (!g) return JsonNode();
  JsonNode o = JsonNode::object();
  o["mode"] = g->mode == GradientMode::Fixed ? "Fixed" : "Blend";
  JsonNode colors = JsonNode::array();
  for (const auto& k : g->colorKeys()) {
    JsonNode e = JsonNode::object();
    e["color"] = ColorNode(k.color);
    e["time"] = FloatNode(k.time);
    colors.push_back(std::move(e));
  }
  JsonNode alphas = JsonNode::array();
  for (const auto& k : g->alphaKeys()) {
    JsonNode e = JsonNode::object();
    e["alpha"] = FloatNode(k.alpha);
    e["time"] = FloatNode(k.time);
    alphas.push_back(std::move(e));
  }
  o["colorKeys"] = std::move(colors);
  o["alphaKeys"] = std::move(alphas);
  return o;
}

// Integer from a JSON number: integers, or floats with an integral value.
bool ReadInteger(const JsonNode& j, std::int64_t lo, std::int64_t hi, std::int64_t& out, LoadContext& ctx,
                 const char* expected) {
  if (!j.is_number()) {
    ctx.Problem(std::string("expected ") + expected + ", got " + Describe(j));
    return false;
  }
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
  if (d != std::floor(d)) {
    ctx.Problem(std::string("expected ") + expected + ", got " + NumberText(j));
    return false;
  }
  if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d >= 9.2e18 || d <= -9.2e18) {
    ctx.Problem("value " + NumberText(j) + " is out of range");
    return false;
  }
  out = static_cast<std::int64_t>(d);
  return true;
}

bool ReadEnum(const FieldCodec& c, const JsonNode& j, std::int64_t& out, LoadContext& ctx) {
  std::string enumName = c.enumName ? c.enumName() : "";
  std::string shown = enumName.empty() ? "the enumeration" : enumName;
  auto byName = [&](const JsonNode& s, std::int64_t& n) {
    if (!EnumRegistry::NumberOf(enumName, s.get_ref<const std::string&>(), n)) {
      ctx.Problem("'" + s.get_ref<const std::string&>() + "' is not a value of " + shown);
      return false;
    }
    return true;
  };
  std::int64_t n = 0;
  if (j.is_string()) {
    if (!byName(j, n)) return false;
  } else if (j.is_array()) {
    // Flag enumerations: the listed names combined.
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
    if (!ReadInteger(j, c.minInt, c.maxInt, n, ctx, "a name or number")) return false;
    out = n;
    return true;
  } else {
    ctx.Problem("expected a name or number of " + shown + ", got " + Describe(j));
    return false;
  }
  if (n < c.minInt || n > c.maxInt) {
    ctx.Problem("value " + std::to_string(n) + " is out of range");
    return false;
  }
  out = n;
  return true;
}

bool ReadLayerMask(const JsonNode& j, std::int64_t& out, LoadContext& ctx) {
  auto layerBit = [&](const JsonNode& s, std::int64_t& bits) {
    int layer = LayerMask::NameToLayer(s.get_ref<const std::string&>());
    if (layer < 0) {
      ctx.Problem("no layer named '" + s.get_ref<const std::string&>() + "' in project.json");
      return false;
    }
    bits |= std::int64_t(1) << layer;
    return true;
  };
  std::int64_t bits = 0;
  if (j.is_number()) {
    if (!ReadInteger(j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(),
                     bits, ctx, "a layer mask"))
      return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return true;
  }
  if (j.is_string()) {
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
  out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
  return true;
}

// Depth guard for nested values.
class Nest {
 public:
  explicit Nest(LoadContext& ctx) : ctx_(ctx) { ++ctx_.depth; }
  ~Nest() { --ctx_.depth; }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;
  bool TooDeep() {
    if (ctx_.depth <= LoadContext::kMaxDepth) return false;
    ctx_.Problem("values are nested more than " + std::to_string(LoadContext::kMaxDepth) + " levels deep");
    return true;
  }

 private:
  LoadContext& ctx_;
};

bool AssignReference(const FieldCodec& c, void* addr, Object* o, const std::string& shown, LoadContext& ctx) {
  if (!o || c.accepts(o)) return c.setRef(addr, o);
  // An object stands for its first component of the wanted type, and a component for its object.
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    for (Component* comp : go->components())
      if (c.accepts(comp)) return c.setRef(addr, comp);
    ctx.Problem(shown + " has no " + TypeNameOf(c.target, "component of the field's type"));
    return false;
  }
  if (auto* comp = dynamic_cast<Component*>(o)) {
    if (c.accepts(comp->gameObject())) return c.setRef(addr, comp->gameObject());
  }
  ctx.Problem(shown + " is a " + ObjectTypeName(o) + ", not a " +
              TypeNameOf(c.target, "value of the field's type"));
  return false;
}

std::string ShownReference(const JsonNode& j) {
  if (j.is_string()) return "'" + j.get_ref<const std::string&>() + "'";
  if (j.is_object() && j.size() == 1 && j.begin().value().is_string())
    return "'" + j.begin().value().get_ref<const std::string&>() + "'";
  return "the inline object";
}

bool LoadBoundCalls(WiredEventBase& event, const JsonNode& j, LoadContext& ctx) {
  const JsonNode* calls = UnwrapList(j, "calls", "an event", "a list of bound calls", ctx);
  if (!calls) return false;
  event.ClearBoundCalls();
  for (std::size_t i = 0; i < calls->size(); ++i) {
    const JsonNode& cj = (*calls)[i];
    LoadContext::Index idx(ctx, std::to_string(i));
    if (!cj.is_object()) {
      ctx.Problem(std::string("expected a bound call object, got ") + Describe(cj));
      continue;
    }
    BoundCall call;
    bool good = true, haveTarget = false, haveMethod = false;
    std::string mode;
    for (auto it = cj.begin(); it != cj.end() && good; ++it) {
      const std::string& m = it.key();
      if (m == "target") {
        haveTarget = true;
        bool ok = true;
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
        call.argument = BoundArgument::Constant;
      } else if (m == "mode") {
        if (it.value().is_string()) mode = it.value().get<std::string>();
        if (mode != "none" && mode != "event" && mode != "constant") {
          ctx.Problem("a bound call's mode must be \"none\", \"event\" or \"constant\"");
          good = false;
        }
      } else if (m.rfind("//", 0) != 0) {
        ctx.Problem("unknown bound call member '" + m + "'");
        good = false;
      }
    }
    if (!good) continue;
    if (!haveTarget || !haveMethod) {
      ctx.Problem("a bound call needs a \"target\" and a \"method\"");
      continue;
    }
    if (mode == "event") call.argument = BoundArgument::EventArgument;
    if (mode == "none") call.argument = BoundArgument::None;
    if (mode == "constant" && call.argument != BoundArgument::Constant) {
      ctx.Problem("a bound call with mode \"constant\" needs an \"arg\"");
      continue;
    }
    if (Object* t = call.target.get()) {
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
              call.target = Ref<Object>(c);
              break;
            }
      if (!callable(call.target.get())) {
        ctx.Problem("'" + ObjectTypeName(t) + "' has no method '" + call.method + "'");
        continue;
      }
    }
    event.AddBoundCall(std::move(call));
  }
  return true;
}

JsonNode SaveBoundCalls(const WiredEventBase& event, SaveContext& ctx) {
  JsonNode calls = JsonNode::array();
  for (const BoundCall& c : event.boundCalls()) {
    JsonNode o = JsonNode::object();
    o["target"] = ReferenceToJson(c.target.get(), ctx);
    o["method"] = c.method;
    if (c.argument == BoundArgument::Constant) o["arg"] = ValueToJson(c.constant, ctx);
    if (c.argument == BoundArgument::EventArgument) o["mode"] = "event";
    calls.push_back(std::move(o));
  }
  JsonNode out = JsonNode::object();
  out["calls"] = std::move(calls);
  return out;
}

Record* LoadPolyRecord(const FieldCodec& c, const JsonNode& j, LoadContext& ctx, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
  ok = false;
  const TypeInfo* base = TypeRegistry::Of(c.base);
  std::string baseName = base ? base->FullName() : "the field's record type";
  if (!j.is_object()) {
    ctx.Problem("expected a " + baseName + " record, got " + std::string(Describe(j)));
    return nullptr;
  }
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
  LoadMembers(owner, j, ctx, UnknownMembers::Report, {"$type"});
  RunAfterLoad(owner, ctx);
  ok = true;
  return r;
}

}  // namespace

void* FieldOwner::As(const TypeInfo* decl) const {
  if (object) return decl->fromObject ? decl->fromObject(object) : nullptr;
  if (record) return decl->fromRecord ? decl->fromRecord(record) : nullptr;
  return decl == type ? plain : nullptr;
}

bool LoadValue(const FieldCodec& c, void* addr, const JsonNode& j, LoadContext& ctx) {
  using K = FieldCodec::Kind;
  switch (c.kind) {
    case K::Unsupported:
      ctx.Problem("this field's type cannot be loaded from data");
      return false;
    case K::Bool:
      if (!j.is_boolean()) {
        ctx.Problem(std::string("expected true or false, got ") + Describe(j));
        return false;
      }
      c.setInt(addr, j.get<bool>() ? 1 : 0);
      return true;
    case K::Int: {
      std::int64_t v = 0;
      if (!ReadInteger(j, c.minInt, c.maxInt, v, ctx, "an integer")) return false;
      c.setInt(addr, v);
      return true;
    }
    case K::Float: {
      if (!j.is_number()) {
        ctx.Problem(std::string("expected a number, got ") + Describe(j));
        return false;
      }
      double d = j.get<double>();
      if (!c.isDouble && std::fabs(d) > std::numeric_limits<float>::max()) {
        ctx.Problem("value " + NumberText(j) + " is out of range");
        return false;
      }
      c.setFloat(addr, d);
      return true;
    }
    case K::String:
      if (!j.is_string()) {
        ctx.Problem(std::string("expected a string, got ") + Describe(j));
        return false;
      }
      *static_cast<std::string*>(addr) = j.get<std::string>();
      return true;
    case K::Enum: {
      std::int64_t v = 0;
      if (!ReadEnum(c, j, v, ctx)) return false;
      c.setInt(addr, v);
      return true;
    }
    case K::LayerMask: {
      std::int64_t v = 0;
      if (!ReadLayerMask(j, v, ctx)) return false;
      c.setInt(addr, v);
      return true;
    }
    case K::Vector2: {
      auto* v = static_cast<Vector2*>(addr);
      float f[2] = {v->x, v->y};
      if (!ReadFloats(j, {"x", "y"}, f, "a Vector2", ctx)) return false;
      *v = Vector2(f[0], f[1]);
      return true;
    }
    case K::Vector3: {
      auto* v = static_cast<Vector3*>(addr);
      float f[3] = {v->x, v->y, v->z};
      if (!ReadFloats(j, {"x", "y", "z"}, f, "a Vector3", ctx)) return false;
      *v = Vector3(f[0], f[1], f[2]);
      return true;
    }
    case K::Vector4: {
      auto* v = static_cast<Vector4*>(addr);
      float f[4] = {v->x, v->y, v->z, v->w};
      if (!ReadFloats(j, {"x", "y", "z", "w"}, f, "a Vector4", ctx)) return false;
      *v = Vector4(f[0], f[1], f[2], f[3]);
      return true;
    }
    case K::Quaternion:
      return ReadQuaternion(j, *static_cast<Quaternion*>(addr), ctx);
    case K::Color:
      return ReadColor(j, *static_cast<Color*>(addr), ctx);
    case K::Rect: {
      auto* r = static_cast<Rect*>(addr);
      float f[4] = {r->x, r->y, r->width, r->height};
      if (!ReadFloats(j, {"x", "y", "width", "height"}, f, "a Rect", ctx)) return false;
      *r = Rect(f[0], f[1], f[2], f[3]);
      return true;
    }
    case K::Curve:
      return ReadCurve(j, *static_cast<AnimationCurvePtr*>(addr), ctx);
    case K::Gradient:
      return ReadGradient(j, *static_cast<GradientPtr*>(addr), ctx);
    case K::Ref: {
      bool ok = true;
      Object* o = ResolveReference(j, ctx, ok);
      if (!ok) return false;
      return AssignReference(c, addr, o, ShownReference(j), ctx);
    }
    case K::List: {
      Nest nest(ctx);
      if (nest.TooDeep()) return false;
      if (!j.is_array()) {
        ctx.Problem(std::string("expected a list, got ") + Describe(j));
        return false;
      }
      const FieldCodec& e = c.element();
      c.resize(addr, j.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::Index idx(ctx, std::to_string(i));
        LoadValue(e, c.at(addr, i), j[i], ctx);
      }
      return true;
    }
    case K::Map: {
      Nest nest(ctx);
      if (nest.TooDeep()) return false;
      if (!j.is_object()) {
        ctx.Problem(std::string("expected an object of named entries, got ") + Describe(j));
        return false;
      }
      const FieldCodec& e = c.element();
      c.clear(addr);
      for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Index idx(ctx, it.key());
        LoadValue(e, c.insert(addr, it.key()), it.value(), ctx);
      }
      return true;
    }
    case K::Record: {
      Nest nest(ctx);
      if (nest.TooDeep()) return false;
      const TypeInfo* type = TypeRegistry::Of(c.type);
      if (!type || type->isObject) {
        ctx.Problem("this field's type is not a registered record");
        return false;
      }
      if (!j.is_object()) {
        ctx.Problem("expected a " + type->FullName() + " record, got " + std::string(Describe(j)));
        return false;
      }
      FieldOwner owner;
      owner.type = type;
      if (c.asRecord)
        owner.record = c.asRecord(addr);
      else
        owner.plain = addr;
      LoadMembers(owner, j, ctx, UnknownMembers::Report);
      RunAfterLoad(owner, ctx);
      return true;
    }
    case K::PolyRecord: {
      Nest nest(ctx);
      if (nest.TooDeep()) return false;
      bool ok = true;
      Record* r = LoadPolyRecord(c, j, ctx, ok);
      if (!ok) return false;
      if (!c.setRecord(addr, r)) {
        ctx.Problem("the record is not of the field's type");
        return false;
      }
      return true;
    }
    case K::Event:
      return LoadBoundCalls(*c.event(addr), j, ctx);
  }
  return false;
}

bool SaveValue(const FieldCodec& c, const void* addr, JsonNode& out, SaveContext& ctx) {
  using K = FieldCodec::Kind;
  auto* mut = const_cast<void*>(addr);
  switch (c.kind) {
    case K::Unsupported:
      return false;
    case K::Bool:
      out = c.getInt(addr) != 0;
      return true;
    case K::Int:
    case K::LayerMask:
      out = c.getInt(addr);
      return true;
    case K::Float:
      out = c.isDouble ? JsonNode(c.getFloat(addr)) : FloatNode(static_cast<float>(c.getFloat(addr)));
      if (out.is_null()) ctx.Problem("a field holds a number that is not finite; it is written as null");
      return true;
    case K::String:
      out = *static_cast<const std::string*>(addr);
      return true;
    case K::Enum: {
      std::int64_t v = c.getInt(addr);
      std::string name = EnumRegistry::NameOf(c.enumName ? c.enumName() : "", v);
      if (name.empty())
        out = v;
      else
        out = name;
      return true;
    }
    case K::Vector2: {
      auto& v = *static_cast<const Vector2*>(addr);
      out = FloatList({v.x, v.y});
      return true;
    }
    case K::Vector3: {
      auto& v = *static_cast<const Vector3*>(addr);
      out = FloatList({v.x, v.y, v.z});
      return true;
    }
    case K::Vector4: {
      auto& v = *static_cast<const Vector4*>(addr);
      out = FloatList({v.x, v.y, v.z, v.w});
      return true;
    }
    case K::Quaternion: {
      auto& q = *static_cast<const Quaternion*>(addr);
      out = FloatList({q.x, q.y, q.z, q.w});
      return true;
    }
    case K::Color:
      out = ColorNode(*static_cast<const Color*>(addr));
      return true;
    case K::Rect: {
      auto& r = *static_cast<const Rect*>(addr);
      out = FloatList({r.x, r.y, r.width, r.height});
      return true;
    }
    case K::Curve:
      out = CurveNode(*static_cast<const AnimationCurvePtr*>(addr));
      return true;
    case K::Gradient:
      out = GradientNode(*static_cast<const GradientPtr*>(addr));
      return true;
    case K::Ref:
      out = ReferenceToJson(c.getRef(addr), ctx);
      return true;
    case K::List: {
      const FieldCodec& e = c.element();
      if (e.kind == K::Unsupported) return false;
      JsonNode a = JsonNode::array();
      std::size_t n = c.size(addr);
      for (std::size_t i = 0; i < n; ++i) {
        JsonNode item;
        SaveValue(e, c.at(mut, i), item, ctx);
        a.push_back(std::move(item));
      }
      out = std::move(a);
      return true;
    }
    case K::Map: {
      const FieldCodec& e = c.element();
      if (e.kind == K::Unsupported) return false;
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
    case K::Record: {
      const TypeInfo* type = TypeRegistry::Of(c.type);
      if (!type || type->isObject) return false;
      if (++ctx.depth > LoadContext::kMaxDepth) {
        --ctx.depth;
        ctx.Problem("values are nested too deeply to be written");
        out = JsonNode();
        return true;
      }
      FieldOwner owner;
      owner.type = type;
      if (c.asRecord)
        owner.record = c.asRecord(mut);
      else
        owner.plain = mut;
      JsonNode o = JsonNode::object();
      SaveMembers(owner, o, ctx);
      --ctx.depth;
      out = std::move(o);
      return true;
    }
    case K::PolyRecord: {
      Record* r = c.getRecord(addr);
      if (!r) {
        out = JsonNode();
        return true;
      }
      const TypeInfo* type = TypeRegistry::OfRecord(r);
      if (!type) {
        ctx.Problem("a record of an unregistered type is written as null");
        out = JsonNode();
        return true;
      }
      if (++ctx.depth > LoadContext::kMaxDepth) {
        --ctx.depth;
        ctx.Problem("values are nested too deeply to be written");
        out = JsonNode();
        return true;
      }
      JsonNode o = JsonNode::object();
      o["$type"] = type->FullName();
      FieldOwner owner;
      owner.type = type;
      owner.record = r;
      SaveMembers(owner, o, ctx);
      --ctx.depth;
      out = std::move(o);
      return true;
    }
    case K::Event:
      out = SaveBoundCalls(*c.event(mut), ctx);
      return true;
  }
  return false;
}

void LoadMembers(const FieldOwner& owner, const JsonNode& obj, LoadContext& ctx, UnknownMembers unknown,
                 std::initializer_list<const char*> skip) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& key = it.key();
    if (key.rfind("//", 0) == 0) continue;
    if (std::any_of(skip.begin(), skip.end(), [&](const char* s) { return key == s; })) continue;
    const TypeInfo* decl = nullptr;
    if (const FieldInfo* f = owner.type->FindField(key, &decl)) {
      if (void* o = owner.As(decl)) f->Load(o, it.value(), ctx);
      continue;
    }
    if (owner.object) {
      const PropertyInfo* p = owner.type->FindProperty(key, &decl);
      if (p && p->set) {
        LoadContext::Field scope(ctx, key);
        Value v;
        if (!ValueFromJson(it.value(), v, ctx)) continue;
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
      if (f->Save(o, v, ctx)) obj[f->name] = std::move(v);
    }
  }
}

namespace {
struct RefWalk {
  const std::function<void(Object*)>& visit;
  std::unordered_set<const void*> seenRecords;
  int depth = 0;
};

void WalkOwner(const FieldOwner& owner, RefWalk& w);

void WalkValue(const FieldCodec& c, const void* addr, RefWalk& w) {
  using K = FieldCodec::Kind;
  auto* mut = const_cast<void*>(addr);
  switch (c.kind) {
    case K::Ref:
      if (Object* o = c.getRef(addr)) w.visit(o);
      return;
    case K::List: {
      const FieldCodec& e = c.element();
      std::size_t n = c.size(addr);
      for (std::size_t i = 0; i < n; ++i) WalkValue(e, c.at(mut, i), w);
      return;
    }
    case K::Map: {
      struct Visit {
        const FieldCodec* element;
        RefWalk* walk;
      } v{&c.element(), &w};
      c.forEach(addr, &v, [](void* user, const std::string&, const void* value) {
        auto* vv = static_cast<Visit*>(user);
        WalkValue(*vv->element, value, *vv->walk);
      });
      return;
    }
    case K::Record: {
      const TypeInfo* type = TypeRegistry::Of(c.type);
      if (!type || type->isObject || w.depth > LoadContext::kMaxDepth) return;
      FieldOwner owner;
      owner.type = type;
      if (c.asRecord)
        owner.record = c.asRecord(mut);
      else
        owner.plain = mut;
      WalkOwner(owner, w);
      return;
    }
    case K::PolyRecord: {
      Record* r = c.getRecord(addr);
      const TypeInfo* type = r ? TypeRegistry::OfRecord(r) : nullptr;
      if (!type || w.depth > LoadContext::kMaxDepth || !w.seenRecords.insert(r).second) return;
      FieldOwner owner;
      owner.type = type;
      owner.record = r;
      WalkOwner(owner, w);
      return;
    }
    case K::Event:
      for (const BoundCall& call : c.event(mut)->boundCalls()) {
        if (Object* t = call.target.get()) w.visit(t);
        if (call.constant.kind() == Value::Kind::Object)
          if (Object* o = call.constant.AsObject().get()) w.visit(o);
      }
      return;
    default:
      return;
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
}  // namespace

void VisitReferences(const FieldOwner& owner, const std::function<void(Object*)>& visit) {
  RefWalk w{visit, {}, 0};
  WalkOwner(owner, w);
}

void RunAfterLoad(const FieldOwner& owner, LoadContext& ctx) {
  for (const TypeInfo* t : owner.type->Chain()) {
    if (!t->afterLoad) continue;
    if (void* o = owner.As(t)) Guarded(ctx.context, [&] { t->afterLoad(o); });
  }
}

bool ValueFromJson(const JsonNode& j, Value& out, LoadContext& ctx) {
  if (j.is_null()) return out = Value(), true;
  if (j.is_boolean()) return out = Value(j.get<bool>()), true;
  if (j.is_number_unsigned()) {
    std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      ctx.Problem("value " + NumberText(j) + " is out of range");
      return false;
    }
    return out = Value(static_cast<std::int64_t>(u)), true;
  }
  if (j.is_number_integer()) return out = Value(j.get<std::int64_t>()), true;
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
    if (j.contains("ref") || j.contains("template") || j.contains("asset") || j.contains("$type")) {
      bool ok = true;
      Object* o = ResolveReference(j, ctx, ok);
      if (!ok) return false;
      return out = Value(o), true;
    }
    if (j.contains("quaternion")) {
      Quaternion q = Quaternion::identity();
      if (j.size() != 1 || !ReadQuaternion(j["quaternion"], q, ctx)) return false;
      return out = Value(q), true;
    }
    if (j.contains("r")) {
      Color c = Color::white();
      if (!ReadColor(j, c, ctx)) return false;
      return out = Value(c), true;
    }
    float f[4] = {0, 0, 0, 0};
    if (j.contains("w")) {
      if (!ReadFloats(j, {"x", "y", "z", "w"}, f, "a Vector4", ctx)) return false;
      return out = Value(Vector4(f[0], f[1], f[2], f[3])), true;
    }
    if (j.contains("z")) {
      if (!ReadFloats(j, {"x", "y", "z"}, f, "a Vector3", ctx)) return false;
      return out = Value(Vector3(f[0], f[1], f[2])), true;
    }
    if (j.contains("x") || j.contains("y")) {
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
    case K::Vector3:
      return FloatList({v.AsVector3().x, v.AsVector3().y, v.AsVector3().z});
    case K::Vector4:
      return FloatList({v.AsVector4().x, v.AsVector4().y, v.AsVector4().z, v.AsVector4().w});
    case K::Quaternion: {
      JsonNode o = JsonNode::object();
      const Quaternion& q = v.AsQuaternion();
      o["quaternion"] = FloatList({q.x, q.y, q.z, q.w});
      return o;
    }
    case K::Enum: {
      std::string name = EnumRegistry::NameOf(v.AsEnum().typeName, v.AsEnum().number);
      return name.empty() ? JsonNode(v.AsEnum().number) : JsonNode(name);
    }
    case K::Object:
      return ReferenceToJson(v.AsObject().get(), ctx);
  }
  return JsonNode();
}

Object* ResolveReference(const JsonNode& j, LoadContext& ctx, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
  ok = false;
  auto inFile = [&](const std::string& id) -> Object* {
    auto it = ctx.ids.find(id);
    return it == ctx.ids.end() ? nullptr : it->second;
  };
  if (j.is_string()) {
    const std::string& name = j.get_ref<const std::string&>();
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
  if (j.is_object() && j.contains("$type")) {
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
    const std::string& name = j.begin().value().get_ref<const std::string&>();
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
  if (go && go->isTemplate() && !go->transform()->parent() && FindTemplate(go->name()) == go) {
    r["template"] = go->name();
    return r;
  }
  if (!go && !dynamic_cast<Component*>(o) && !ctx.inlineSaving.count(o)) {
    // An asset made in code (an inline mesh) is written where it is referenced.
    const TypeInfo* type = TypeRegistry::OfObject(o);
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
  if (!type->isObject || !type->create || type->IsA(component) || type == gameObject) {
    ctx.Problem("'" + type->FullName() + "' is not an asset type");
    return nullptr;
  }
  Nest nest(ctx);
  if (nest.TooDeep()) return nullptr;
  auto* o = static_cast<Object*>(type->create());
  std::string own = name;
  if (auto n = j.find("$name"); n != j.end() && n->is_string()) own = n->get<std::string>();
  o->set_name(own);
  RegisterAsset(o);
  if (created) created(o);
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

}  // namespace data
}  // namespace engine
