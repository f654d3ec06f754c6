// Polygon collider paths and their split into convex pieces of at most eight points: the path is
// triangulated, then neighbouring pieces are merged while the result stays convex.
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Triangulate.h"

namespace engine {

namespace {

// Holds outlines of local points and turns them into convex polygons each time `shape` is asked;
// no split is cached. `ConvexPieces` does the work on indices into the path, so a shared corner is
// matched by number and not by comparing floats, and it looks the points up at the end. The
// setters that change `paths_` finish with `ShapeChanged`.
constexpr std::size_t kMaxPieceVertices = 8;

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool Convex(const std::vector<int>& poly, const std::vector<Vector2>& pts) {
  std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2& a = pts[static_cast<std::size_t>(poly[i])];
    const Vector2& b = pts[static_cast<std::size_t>(poly[(i + 1) % n])];
    const Vector2& c = pts[static_cast<std::size_t>(poly[(i + 2) % n])];
    // Collinear corners give a cross product near 0 and pass; the small tolerance keeps rounding
    // from refusing a straight run.
    if (Cross(a, b, c) < -1e-7f) return false;
  }
  return true;
}

// Joins two counter-clockwise pieces along a shared edge when the result is convex and small enough.
bool TryMerge(std::vector<int>& p, const std::vector<int>& q, const std::vector<Vector2>& pts) {
  std::size_t n = p.size(), m = q.size();
  // The two ends of the shared edge are counted in both pieces, so two triangles give 3 + 3 - 2 =
  // 4 points.
  if (n + m - 2 > kMaxPieceVertices) return false;
  for (std::size_t i = 0; i < n; ++i) {
    int a = p[i], b = p[(i + 1) % n];
    for (std::size_t j = 0; j < m; ++j) {
      // Both pieces wind the same way, so an edge a→b of `p` runs b→a in `q`. With p = {0,1,2} and
      // q = {0,2,3} the shared edge is 2→0 and the result is {0,1,2,3}.
      if (q[j] != b || q[(j + 1) % m] != a) continue;
      std::vector<int> merged;
      // p from b round to a, then q's points strictly between a and b.
      for (std::size_t k = 0; k < n; ++k) merged.push_back(p[(i + 1 + k) % n]);
      for (std::size_t k = 2; k < m; ++k) merged.push_back(q[(j + k) % m]);
      // `p` is still untouched here, so a refused merge leaves both pieces as they were.
      if (!Convex(merged, pts)) return false;
      p = std::move(merged);
      return true;
    }
  }
  return false;
}

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& path) {
  std::vector<int> tris = Triangulate(path);
  std::vector<std::vector<int>> pieces;
  // Triangles come clockwise; pieces are kept counter-clockwise.
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) pieces.push_back({tris[i], tris[i + 2], tris[i + 1]});
  // Each merge removes one piece and restarts the search, because the grown piece may now fit one
  // that was refused before. The loop ends after a full pass without a merge.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < pieces.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j)
        if (TryMerge(pieces[i], pieces[j], path)) {
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
  std::vector<std::vector<Vector2>> out;
  for (const auto& piece : pieces) {
    std::vector<Vector2> pts;
    for (int index : piece) pts.push_back(path[static_cast<std::size_t>(index)]);
    out.push_back(std::move(pts));
  }
  return out;
}

}  // namespace

PolygonCollider2D::PolygonCollider2D() {
  paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

void PolygonCollider2D::set_pathCount(int count) {
  paths_.resize(static_cast<std::size_t>(std::max(count, 0)));
  ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) {
    Log::Error("PolygonCollider2D '" + name() + "' has no path " + std::to_string(index) + ".", this);
    return {};
  }
  return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points) {
  if (index < 0) {
    Log::Error("PolygonCollider2D path index must not be negative (got " + std::to_string(index) + ").",
               this);
    return;
  }
  // Setting path 3 of a collider with one path leaves paths 1 and 2 empty.
  if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
  paths_[static_cast<std::size_t>(index)] = points;
  ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
  int total = 0;
  for (const auto& p : paths_) total += static_cast<int>(p.size());
  return total;
}

Collider2DShape PolygonCollider2D::shape() const {
  Collider2DShape s;
  for (const auto& path : paths_)
    for (auto& piece : ConvexPieces(path)) s.polygons.push_back(std::move(piece));
  return s;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::PolygonCollider2D) {
  type.Base<Collider2D>();
  type.Field("paths", &PolygonCollider2D::paths_);
}
