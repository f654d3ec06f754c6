// JSON codecs of colours, animation curves (keys with tangents, infinite tangents as text) and
// gradients (mode, colour keys and alpha keys).
#include <cmath>
#include <limits>
#include <vector>

#include "engine/data/KindCodec.h"

namespace engine::data {

// Converts colours, animation curves and gradients between JSON nodes and engine values, and
// offers each pair of functions through a constant codec at the end. Loaders read into locals and
// assign the target once the whole value is accepted, so a refused value leaves it unchanged. For
// curves and gradients, JSON null and a null pointer stand for each other. The colour functions
// also serve gradient keys, and ReadTangent reads key times and values too, with its callers
// turning away infinities.
bool ReadColor(const JsonNode& j, Color& c, LoadContext& ctx) {
  if (j.is_string()) {
    std::string text = j.get<std::string>();
    Color parsed = c;
    if (!ColorUtility::TryParseHtmlString(text, parsed)) {
      ctx.Problem("'" + text + "' is not a colour");
      return false;
    }
    c = parsed;
    return true;
  }
  // Starts from the present colour, so a component that ReadFloats does not write keeps its old
  // value.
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

namespace {

// A finite float, or (tangents) "Infinity" / "-Infinity".
bool ReadTangent(const JsonNode& j, float& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The comma expression assigns the result and then returns true. The match is exact:
    // "infinity" or a number in quotes is refused.
    if (s == "Infinity") return out = std::numeric_limits<float>::infinity(), true;
    if (s == "-Infinity") return out = -std::numeric_limits<float>::infinity(), true;
    return false;
  }
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Refuses what a float cannot hold, such as 1e39, because converting an out-of-range double to
  // float is undefined.
  if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

JsonNode TangentNode(float f) {
  // JSON has no number for infinity, so it is written as the text ReadTangent accepts.
  if (std::isinf(f)) return JsonNode(f > 0 ? "Infinity" : "-Infinity");
  return FloatNode(f);
}

bool LoadColor(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  return ReadColor(j, *static_cast<Color*>(addr), ctx);
}

bool SaveColor(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  out = ColorNode(*static_cast<const Color*>(addr));
  return true;
}

// One key: [time, value], [time, value, inTangent, outTangent] or an object of those members.
bool ReadKeyframe(const JsonNode& k, Keyframe& f) {
  // A list of three falls through to the object test and is refused. On failure the key may be
  // half written, so callers must discard it.
  if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
    bool good = ReadTangent(k[0], f.time) && ReadTangent(k[1], f.value) && std::isfinite(f.time) &&
                std::isfinite(f.value);
    if (good && k.size() == 4) good = ReadTangent(k[2], f.inTangent) && ReadTangent(k[3], f.outTangent);
    return good;
  }
  if (!k.is_object()) return false;
  // Members may come in any order and omitted ones keep the defaults of Keyframe, so {} is
  // accepted. An unknown name leaves `good` false and refuses the key.
  for (const auto& member : k.items()) {
    const std::string& m = member.key();
    bool good = false;
    if (m == "time")
      good = ReadTangent(member.value(), f.time) && std::isfinite(f.time);
    else if (m == "value")
      good = ReadTangent(member.value(), f.value) && std::isfinite(f.value);
    else if (m == "inTangent")
      good = ReadTangent(member.value(), f.inTangent);
    else if (m == "outTangent")
      good = ReadTangent(member.value(), f.outTangent);
    if (!good) return false;
  }
  return true;
}

bool LoadCurve(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  auto& out = *static_cast<AnimationCurvePtr*>(addr);
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  const JsonNode* keys = UnwrapList(j, "keys", "a curve", "a curve", ctx);
  if (!keys) return false;
  std::vector<Keyframe> frames;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    Keyframe f;
    if (!ReadKeyframe((*keys)[i], f)) {
      ctx.Problem(
          "curve key " + std::to_string(i) +
          " is not [time, value], [time, value, inTangent, outTangent] or {\"time\": …, \"value\": …}");
      return false;
    }
    frames.push_back(f);
  }
  // The handle is pointed at a new curve; the curve it held before is not edited.
  out = AnimationCurve::Create(std::move(frames));
  return true;
}

bool SaveCurve(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  const auto& c = *static_cast<const AnimationCurvePtr*>(addr);
  if (!c) {
    out = JsonNode();
    return true;
  }
  JsonNode keys = JsonNode::array();
  for (const Keyframe& k : c->keys()) {
    // Each key is written in the four-element form, for example [0.5, 1.0, 0.0, "Infinity"], so no
    // tangent is left to a default on loading.
    JsonNode a = JsonNode::array();
    a.push_back(FloatNode(k.time));
    a.push_back(FloatNode(k.value));
    a.push_back(TangentNode(k.inTangent));
    a.push_back(TangentNode(k.outTangent));
    keys.push_back(std::move(a));
  }
  JsonNode o = JsonNode::object();
  o["keys"] = std::move(keys);
  out = std::move(o);
  return true;
}

// The keys of "colorKeys" or "alphaKeys"; false, with one problem line, on a bad key.
bool ReadGradientKeys(const std::string& m, const JsonNode& v, std::vector<GradientColorKey>& colors,
                      std::vector<GradientAlphaKey>& alphas, LoadContext& ctx) {
  // Any name but "colorKeys" is treated as alpha keys, so the caller must pass one of the two
  // names.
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
    // Exactly two members with both names found leaves no room for an extra one. The finite test
    // is needed because ReadTangent lets "Infinity" through.
    bool good = k.is_object() && k.size() == 2 && t != k.end() && val != k.end() && ReadTangent(*t, time) &&
                std::isfinite(time);
    if (good && isColor) {
      // Returns without the message below because ReadColor has the context and reports for
      // itself; a second line would repeat the problem.
      if (!ReadColor(*val, color, ctx)) return false;
    } else if (good) {
      good = ReadTangent(*val, alpha) && std::isfinite(alpha);
    }
    if (!good) {
      ctx.Problem("gradient " + std::string(isColor ? "colour" : "alpha") + " key " + std::to_string(i) +
                  (isColor ? " is not {\"color\": …, \"time\": …}" : " is not {\"alpha\": …, \"time\": …}"));
      return false;
    }
    if (isColor)
      colors.emplace_back(color, time);
    else
      alphas.emplace_back(alpha, time);
  }
  return true;
}

bool LoadGradient(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  auto& out = *static_cast<GradientPtr*>(addr);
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
  // These tell a missing list from an empty one: a missing list keeps the keys Gradient::Create
  // gives, while an empty list is passed on.
  bool haveColors = false, haveAlphas = false;
  for (const auto& member : j.items()) {
    const std::string& m = member.key();
    const JsonNode& v = member.value();
    if (m == "mode") {
      // The mode may be a name or a number; the text "0" matches neither.
      if (v == "Blend" || v == 0) {
        mode = GradientMode::Blend;
      } else if (v == "Fixed" || v == 1) {
        mode = GradientMode::Fixed;
      } else {
        ctx.Problem("gradient mode must be \"Blend\" or \"Fixed\"");
        return false;
      }
    } else if (m == "colorKeys" || m == "alphaKeys") {
      if (!ReadGradientKeys(m, v, colors, alphas, ctx)) return false;
      (m == "colorKeys" ? haveColors : haveAlphas) = true;
    } else {
      ctx.Problem("unknown gradient member '" + m + "'");
      return false;
    }
  }
  // Created after the loop, so the order of members in the JSON does not matter.
  auto g = Gradient::Create();
  g->mode = mode;
  if (haveColors) g->set_colorKeys(std::move(colors));
  if (haveAlphas) g->set_alphaKeys(std::move(alphas));
  out = g;
  return true;
}

bool SaveGradient(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  const auto& g = *static_cast<const GradientPtr*>(addr);
  if (!g) {
    out = JsonNode();
    return true;
  }
  JsonNode o = JsonNode::object();
  // Any mode other than Fixed is written as "Blend".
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
  out = std::move(o);
  return true;
}

}  // namespace

// constinit guarantees initialisation before any dynamic initialiser runs, so start-up code in
// other translation units can use these codecs whatever the order.
constinit const KindCodec kColorJson{&LoadColor, &SaveColor, nullptr};
constinit const KindCodec kCurveJson{&LoadCurve, &SaveCurve, nullptr};
constinit const KindCodec kGradientJson{&LoadGradient, &SaveGradient, nullptr};

}  // namespace engine::data
