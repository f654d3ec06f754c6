// libFuzzer target: arbitrary bytes as a polygon outline for the ear clipping. The first byte picks the
// reading: points on a 16 × 16 grid (one byte each, so straight runs, repeated points, spikes and
// crossings are common) or raw floats (NaN, infinities and huge values included). Nothing may crash;
// every triangle must index the outline and face −z; and when the grid outline is simple (no two edges
// meet but neighbours at their shared end), every point is a corner and the triangles' areas add up to
// the outline's.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/math/Triangulate.h"

namespace {

using engine::Vector2;

double Cross(Vector2 a, Vector2 b, Vector2 c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
  return Cross(a, b, p) == 0 && std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) &&
         std::fmin(a.y, b.y) <= p.y && p.y <= std::fmax(a.y, b.y);
}

// Closed segments a–b and c–d share a point.
bool Meet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return OnSegment(c, a, b) || OnSegment(d, a, b) || OnSegment(a, c, d) || OnSegment(b, c, d);
}

// Edges i → i+1 meet only their neighbours, and only at the shared end, without folding back.
bool Simple(const std::vector<Vector2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    if (a.x == b.x && a.y == b.y) return false;
    // The next edge folds back over this one.
    if (Cross(a, b, c) == 0 && (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.x) - b.x) +
                                       (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.y) - b.y) <=
                                   0)
      return false;
    for (std::size_t j = i + 2; j < n; ++j) {
      if ((j + 1) % n == i) continue;
      if (Meet(a, b, p[j], p[(j + 1) % n])) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool grid = data[0] % 2 == 0;
  std::vector<Vector2> points;
  if (grid) {
    for (std::size_t i = 1; i < size && points.size() < 256; ++i)
      points.emplace_back(static_cast<float>(data[i] & 15), static_cast<float>(data[i] >> 4));
  } else {
    for (std::size_t i = 1; i + 8 <= size; i += 8) {
      float x, y;
      std::memcpy(&x, data + i, sizeof(x));
      std::memcpy(&y, data + i + 4, sizeof(y));
      points.emplace_back(x, y);
    }
  }
  const std::vector<int> tris = engine::Triangulate(points);
  if (tris.size() % 3 != 0) std::abort();
  if (!tris.empty() && tris.size() > 3 * (points.size() - 2)) std::abort();
  double sum = 0;
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    for (std::size_t k = 0; k < 3; ++k)
      if (tris[t + k] < 0 || static_cast<std::size_t>(tris[t + k]) >= points.size()) std::abort();
    const double cross =
        Cross(points[static_cast<std::size_t>(tris[t])], points[static_cast<std::size_t>(tris[t + 1])],
              points[static_cast<std::size_t>(tris[t + 2])]);
    if (!(cross < 0)) std::abort();
    sum -= cross / 2;
  }
  if (grid && points.size() >= 3 && Simple(points)) {
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector2 a = points[i], b = points[(i + 1) % points.size()];
      twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (tris.size() != 3 * (points.size() - 2)) std::abort();
    if (std::fabs(sum - std::fabs(twice) / 2) > 1e-9 * std::fabs(twice)) std::abort();
  }
  return 0;
}
