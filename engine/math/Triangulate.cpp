// Ear clipping over a counter-clockwise copy of the polygon, robust to collinear points.
#include "engine/math/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct P {
  double x, y;
};

double Cross(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// True when p lies inside triangle (a, b, c) (counter-clockwise) or on its boundary.
bool InsideOrOn(P p, P a, P b, P c, double eps) {
  return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

}  // namespace

std::vector<int> Triangulate(const std::vector<Vector2>& points) {
  std::vector<int> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) return out;

  std::vector<P> pts(static_cast<size_t>(n));
  double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (int i = 0; i < n; ++i) {
    pts[i] = {points[i].x, points[i].y};
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return out;
    minX = std::min(minX, pts[i].x);
    maxX = std::max(maxX, pts[i].x);
    minY = std::min(minY, pts[i].y);
    maxY = std::max(maxY, pts[i].y);
  }
  double scale = std::max(maxX - minX, maxY - minY);
  if (!(scale > 0.0)) return out;
  // Areas below this count as zero (collinear).
  const double eps = scale * scale * 1e-10;

  double area2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const P& a = pts[i];
    const P& b = pts[(i + 1) % n];
    area2 += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area2) <= eps) return out;

  std::vector<int> poly(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) poly[i] = i;
  if (area2 < 0.0) std::reverse(poly.begin(), poly.end());  // work counter-clockwise

  out.reserve(static_cast<size_t>(3 * (n - 2)));
  // Each pass removes one vertex, so this ends after at most n − 2 passes.
  while (poly.size() >= 3) {
    const int m = static_cast<int>(poly.size());
    int ear = -1;
    int collinear = -1;
    int mostConvex = -1;
    double bestCross = 0.0;
    for (int i = 0; i < m && ear < 0; ++i) {
      int ip = poly[(i + m - 1) % m], ic = poly[i], in = poly[(i + 1) % m];
      double c = Cross(pts[ip], pts[ic], pts[in]);
      if (c <= eps) {
        if (std::fabs(c) <= eps && collinear < 0) collinear = i;
        continue;
      }
      if (mostConvex < 0 || c > bestCross) {
        mostConvex = i;
        bestCross = c;
      }
      bool blocked = false;
      for (int j = 0; j < m && !blocked; ++j) {
        int v = poly[j];
        if (v == ip || v == ic || v == in) continue;
        const P& q = pts[v];
        // A vertex at the same place as a corner does not block (touching outlines).
        auto same = [&](const P& a) { return std::fabs(a.x - q.x) + std::fabs(a.y - q.y) <= 1e-12 * scale; };
        if (same(pts[ip]) || same(pts[ic]) || same(pts[in])) continue;
        blocked = InsideOrOn(q, pts[ip], pts[ic], pts[in], eps);
      }
      if (!blocked) ear = i;
    }

    int remove;
    if (ear >= 0) {
      remove = ear;
    } else if (collinear >= 0) {
      remove = collinear;  // a vertex on a straight run (or a spike) adds no area
    } else if (mostConvex >= 0) {
      remove = mostConvex;  // numerical trouble or a non-simple input: clip anyway
      ear = mostConvex;
    } else {
      break;  // nothing convex left: the rest has no area
    }
    if (ear >= 0) {
      int ip = poly[(remove + m - 1) % m], ic = poly[remove], in = poly[(remove + 1) % m];
      // Counter-clockwise (ip, ic, in) becomes clockwise, facing −z.
      out.push_back(ip);
      out.push_back(in);
      out.push_back(ic);
    }
    poly.erase(poly.begin() + remove);
  }
  return out;
}

}  // namespace engine
