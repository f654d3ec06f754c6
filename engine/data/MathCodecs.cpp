// JSON codecs of maths values: vectors, quaternions and rectangles, read from lists or named
// members and written as lists of floats.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/KindCodec.h"

namespace engine::data {

// Works on a copy and writes to `out` only after the whole node has been accepted, so a failure at
// the last number leaves nothing half changed. The caller fills `out` with the current values
// first, since parts the data leaves out keep them.
bool ReadFloats(const JsonNode& j, std::initializer_list<const char*> names, float* out, const char* what,
                LoadContext& ctx, std::size_t minCount) {
  std::size_t n = names.size();
  if (minCount == 0) minCount = n;
  // Four slots are the most this can hold, so `names` must not list more than four members.
  float tmp[4];
  std::copy(out, out + n, tmp);
  auto number = [&](const JsonNode& v, float& dst) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // The range is tested on the double, before narrowing: 1e39 is a valid JSON number but lies
    // beyond the largest float (about 3.4e38), so it is refused instead of being converted.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    dst = static_cast<float>(d);
    return true;
  };
  if (j.is_array()) {
    // With four names and a `minCount` of 3, lists of 3 or 4 numbers pass; a list of 3 leaves the
    // fourth value as it was. With the default, the length must match exactly.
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
    // Unlike a list, an object may be partial whatever `minCount` says: {"y": 5} read over (1, 2,
    // 3) gives (1, 5, 3), and {} changes nothing. A misspelt member is an error rather than being
    // skipped.
    for (const auto& member : j.items()) {
      const std::string& key = member.key();
      const auto found = std::find_if(names.begin(), names.end(), [&](const char* m) { return key == m; });
      if (found == names.end()) {
        ctx.Problem(std::string("expected ") + what + ", got an unknown member '" + key + "'");
        return false;
      }
      // The position of the name in `names` is also the slot of its value, so the callers' name
      // order must match the order in which they unpack the array.
      if (!number(member.value(), tmp[found - names.begin()])) {
        ctx.Problem(std::string("expected ") + what + ", got " + Describe(member.value()) + " for '" + key +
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

// Shared by the float-based save functions here; the order of the arguments is the order
// `ReadFloats` expects back from a list.
JsonNode FloatList(std::initializer_list<float> values) {
  JsonNode a = JsonNode::array();
  for (float f : values) a.push_back(FloatNode(f));
  return a;
}

// The "euler" form is looked for first, because `ReadFloats` would refuse it as an unknown member.
// Other nodes are read as the four components, which are stored as given, without normalising.
bool ReadQuaternion(const JsonNode& j, Quaternion& q, LoadContext& ctx) {
  if (j.is_object()) {
    auto e = j.find("euler");
    if (e != j.end()) {
      // Angles and components together would describe two rotations, so the mix is refused instead
      // of letting one win.
      if (j.size() != 1) {
        ctx.Problem("expected a rotation, got 'euler' beside other members");
        return false;
      }
      // Starts from zero and not from the current rotation, so {"euler": {"y": 90}} means (0, 90,
      // 0) whatever `q` held before.
      float v[3] = {0, 0, 0};
      if (!ReadFloats(*e, {"x", "y", "z"}, v, "Euler angles", ctx)) return false;
      q = Quaternion::Euler(v[0], v[1], v[2]);
      return true;
    }
  }
  // Starts from the current components, so an object that names only some of them keeps the
  // others.
  float v[4] = {q.x, q.y, q.z, q.w};
  if (!ReadFloats(j, {"x", "y", "z", "w"}, v, "a Quaternion", ctx)) return false;
  q = Quaternion(v[0], v[1], v[2], v[3]);
  return true;
}

namespace {

// The pattern of the float vector loaders: unpack the current value, let `ReadFloats` overlay the
// data, and assign only on success.
bool LoadVector2(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  auto* v = static_cast<Vector2*>(addr);
  float f[2] = {v->x, v->y};
  if (!ReadFloats(j, {"x", "y"}, f, "a Vector2", ctx)) return false;
  *v = Vector2(f[0], f[1]);
  return true;
}

bool SaveVector2(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  auto& v = *static_cast<const Vector2*>(addr);
  out = FloatList({v.x, v.y});
  return true;
}

// [x, y] or {"x": .., "y": ..}, both whole numbers within the int range.
bool LoadVector2Int(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  auto* v = static_cast<Vector2Int*>(addr);
  // Filled with the current value, so {"x": 3} over (1, 2) gives (3, 2). The field itself is
  // assigned after both numbers have passed.
  int f[2] = {v->x, v->y};
  // Converts one number or reports it; `where` ends the problem line with the place of the bad
  // value. A number in any form that fails its range test falls through to the shared report
  // below.
  auto number = [&](const JsonNode& n, int& dst, const std::string& where) {
    // Must come before the signed test, which is also true for unsigned numbers: a value above the
    // int64 range would change its meaning when read as signed.
    if (n.is_number_unsigned()) {
      const std::uint64_t u = n.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return dst = static_cast<int>(u), true;
    } else if (n.is_number_integer()) {
      const std::int64_t i = n.get<std::int64_t>();
      if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
        return dst = static_cast<int>(i), true;
    } else if (n.is_number_float()) {
      // A whole number written with a fraction part (7.0), as int fields take it.
      const double d = n.get<double>();
      // The range is tested before the cast, since converting an out-of-range double to int is
      // undefined. 7.0 passes as 7; 7.5 fails the floor test and 3e9 the range test.
      if (d == std::floor(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
        return dst = static_cast<int>(d), true;
    }
    // Numbers are quoted as written, such as 7.5, because their value is the problem; for other
    // nodes the description says more.
    ctx.Problem(std::string("expected a Vector2Int, got ") +
                (n.is_number() ? NumberText(n) : std::string(Describe(n))) + where);
    return false;
  };
  if (j.is_array()) {
    if (j.size() != 2) {
      ctx.Problem("expected a Vector2Int, got a list of " + std::to_string(j.size()));
      return false;
    }
    if (!number(j[0], f[0], " in the list") || !number(j[1], f[1], " in the list")) return false;
  } else if (j.is_object()) {
    for (const auto& member : j.items()) {
      const std::string& key = member.key();
      if (key != "x" && key != "y") {
        ctx.Problem("expected a Vector2Int, got an unknown member '" + key + "'");
        return false;
      }
      if (!number(member.value(), f[key == "x" ? 0 : 1], " for '" + key + "'")) return false;
    }
  } else {
    ctx.Problem(std::string("expected a Vector2Int, got ") + Describe(j));
    return false;
  }
  *v = Vector2Int(f[0], f[1]);
  return true;
}

bool SaveVector2Int(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  auto& v = *static_cast<const Vector2Int*>(addr);
  // Pushed as integers instead of through `FloatList`, because a float cannot hold every int:
  // 16777217 would come back as 16777216.
  out = JsonNode::array();
  out.push_back(v.x);
  out.push_back(v.y);
  return true;
}

bool LoadVector3(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  auto* v = static_cast<Vector3*>(addr);
  float f[3] = {v->x, v->y, v->z};
  if (!ReadFloats(j, {"x", "y", "z"}, f, "a Vector3", ctx)) return false;
  *v = Vector3(f[0], f[1], f[2]);
  return true;
}

bool SaveVector3(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  auto& v = *static_cast<const Vector3*>(addr);
  out = FloatList({v.x, v.y, v.z});
  return true;
}

bool LoadVector4(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  auto* v = static_cast<Vector4*>(addr);
  float f[4] = {v->x, v->y, v->z, v->w};
  if (!ReadFloats(j, {"x", "y", "z", "w"}, f, "a Vector4", ctx)) return false;
  *v = Vector4(f[0], f[1], f[2], f[3]);
  return true;
}

bool SaveVector4(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  auto& v = *static_cast<const Vector4*>(addr);
  out = FloatList({v.x, v.y, v.z, v.w});
  return true;
}

// Delegates to the shared reader, so rotation fields accept both the component and the "euler"
// form.
bool LoadQuaternion(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  return ReadQuaternion(j, *static_cast<Quaternion*>(addr), ctx);
}

bool SaveQuaternion(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  auto& q = *static_cast<const Quaternion*>(addr);
  // Saved as components, never as angles, so loading needs no conversion and gets the four values
  // back directly.
  out = FloatList({q.x, q.y, q.z, q.w});
  return true;
}

// The list form is position and then size: [10, 20, 300, 40] is a rectangle at (10, 20), 300 wide
// and 40 high. Negative sizes are not refused here.
bool LoadRect(const FieldCodec&, void* addr, const JsonNode& j, LoadContext& ctx) {
  auto* r = static_cast<Rect*>(addr);
  float f[4] = {r->x, r->y, r->width, r->height};
  if (!ReadFloats(j, {"x", "y", "width", "height"}, f, "a Rect", ctx)) return false;
  *r = Rect(f[0], f[1], f[2], f[3]);
  return true;
}

bool SaveRect(const FieldCodec&, const void* addr, JsonNode& out, SaveContext&) {
  auto& r = *static_cast<const Rect*>(addr);
  out = FloatList({r.x, r.y, r.width, r.height});
  return true;
}

}  // namespace

// The null third entry says that these values hold no object handles, so a reference walk has
// nothing to visit. `constinit` has the entries filled at compile time, so code that runs during
// static initialisation can already use them.
constinit const KindCodec kVector2Json{&LoadVector2, &SaveVector2, nullptr};
constinit const KindCodec kVector2IntJson{&LoadVector2Int, &SaveVector2Int, nullptr};
constinit const KindCodec kVector3Json{&LoadVector3, &SaveVector3, nullptr};
constinit const KindCodec kVector4Json{&LoadVector4, &SaveVector4, nullptr};
constinit const KindCodec kQuaternionJson{&LoadQuaternion, &SaveQuaternion, nullptr};
constinit const KindCodec kRectJson{&LoadRect, &SaveRect, nullptr};

}  // namespace engine::data
