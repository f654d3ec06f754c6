// Ear clipping over a counter-clockwise linked ring of the polygon, robust to collinear points. Large
// outlines keep their vertices in a second list sorted by z-order (Morton) code, so the test of an ear
// only visits the vertices near the candidate triangle instead of all of them.
#include "engine/math/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Below this many points a plain scan of the ring is as quick as keeping the z-order list.
constexpr int kHashFrom = 64;

struct Node {
  int index = 0;
  P p{};
  int prev = -1, next = -1;
  std::uint32_t z = 0;
  int prevZ = -1, nextZ = -1;
};

// Interleaves the bits of two 16-bit cell coordinates.
std::uint32_t Morton(std::uint32_t x, std::uint32_t y) {
  x = (x | (x << 8)) & 0x00FF00FFu;
  x = (x | (x << 4)) & 0x0F0F0F0Fu;
  x = (x | (x << 2)) & 0x33333333u;
  x = (x | (x << 1)) & 0x55555555u;
  y = (y | (y << 8)) & 0x00FF00FFu;
  y = (y | (y << 4)) & 0x0F0F0F0Fu;
  y = (y | (y << 2)) & 0x33333333u;
  y = (y | (y << 1)) & 0x55555555u;
  return x | (y << 1);
}

class Ring {
 public:
  Ring(const std::vector<P>& pts, const std::vector<int>& order, double minX, double minY, double scale,
       double eps)
      : minX_(minX), minY_(minY), eps_(eps), scale_(scale) {
    const int n = static_cast<int>(order.size());
    nodes_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      Node& node = nodes_[static_cast<std::size_t>(i)];
      node.index = order[static_cast<std::size_t>(i)];
      node.p = pts[static_cast<std::size_t>(node.index)];
      node.prev = (i + n - 1) % n;
      node.next = (i + 1) % n;
    }
    count_ = n;
    start_ = 0;
    hashed_ = n >= kHashFrom;
    if (hashed_) BuildZOrder();
  }

  int count() const { return count_; }
  int start() const { return start_; }
  const Node& at(int i) const { return nodes_[static_cast<std::size_t>(i)]; }
  double Convexity(int i) const { return Cross(at(at(i).prev).p, at(i).p, at(at(i).next).p); }

  void Remove(int i) {
    Node& node = nodes_[static_cast<std::size_t>(i)];
    nodes_[static_cast<std::size_t>(node.prev)].next = node.next;
    nodes_[static_cast<std::size_t>(node.next)].prev = node.prev;
    if (hashed_) {
      if (node.prevZ >= 0) nodes_[static_cast<std::size_t>(node.prevZ)].nextZ = node.nextZ;
      if (node.nextZ >= 0) nodes_[static_cast<std::size_t>(node.nextZ)].prevZ = node.prevZ;
    }
    if (start_ == i) start_ = node.next;
    --count_;
  }

  // True when no other vertex of the ring lies in or on the triangle at vertex `i`.
  bool IsEar(int i) const {
    const Node& b = at(i);
    const P pa = at(b.prev).p, pb = b.p, pc = at(b.next).p;
    auto blocks = [&](const Node& q) {
      if (&q == &b || q.index == at(b.prev).index || q.index == at(b.next).index) return false;
      // A vertex at the same place as a corner does not block (touching outlines).
      auto same = [&](P a) { return std::fabs(a.x - q.p.x) + std::fabs(a.y - q.p.y) <= 1e-12 * scale_; };
      if (same(pa) || same(pb) || same(pc)) return false;
      return InsideOrOn(q.p, pa, pb, pc, eps_);
    };
    if (!hashed_) {
      for (int j = at(b.next).next; j != b.prev; j = at(j).next) {
        if (blocks(at(j))) return false;
      }
      return true;
    }
    const double loX = std::min({pa.x, pb.x, pc.x}), hiX = std::max({pa.x, pb.x, pc.x});
    const double loY = std::min({pa.y, pb.y, pc.y}), hiY = std::max({pa.y, pb.y, pc.y});
    const std::uint32_t minZ = ZOf(loX, loY), maxZ = ZOf(hiX, hiY);
    for (int j = b.nextZ; j >= 0 && at(j).z <= maxZ; j = at(j).nextZ) {
      if (blocks(at(j))) return false;
    }
    for (int j = b.prevZ; j >= 0 && at(j).z >= minZ; j = at(j).prevZ) {
      if (blocks(at(j))) return false;
    }
    return true;
  }

 private:
  std::uint32_t ZOf(double x, double y) const {
    const double cells = 32767.0 / scale_;
    const auto cx = static_cast<std::uint32_t>(std::clamp((x - minX_) * cells, 0.0, 32767.0));
    const auto cy = static_cast<std::uint32_t>(std::clamp((y - minY_) * cells, 0.0, 32767.0));
    return Morton(cx, cy);
  }

  void BuildZOrder() {
    std::vector<int> sorted(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
      nodes_[i].z = ZOf(nodes_[i].p.x, nodes_[i].p.y);
      sorted[i] = static_cast<int>(i);
    }
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return at(a).z < at(b).z; });
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      Node& node = nodes_[static_cast<std::size_t>(sorted[k])];
      node.prevZ = k == 0 ? -1 : sorted[k - 1];
      node.nextZ = k + 1 == sorted.size() ? -1 : sorted[k + 1];
    }
  }

  std::vector<Node> nodes_;
  double minX_, minY_, eps_, scale_;
  int count_ = 0;
  int start_ = 0;
  bool hashed_ = false;
};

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

  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) order[i] = i;
  if (area2 < 0.0) std::reverse(order.begin(), order.end());  // work counter-clockwise

  Ring ring(pts, order, minX, minY, scale, eps);
  out.reserve(static_cast<size_t>(3 * (n - 2)));
  auto emit = [&](int i) {
    // Counter-clockwise (prev, i, next) becomes clockwise, facing −z.
    out.push_back(ring.at(ring.at(i).prev).index);
    out.push_back(ring.at(ring.at(i).next).index);
    out.push_back(ring.at(i).index);
  };

  // Walk the ring clipping ears; a full lap without one falls back as the plain scan always did: drop a
  // vertex on a straight run (or a spike), else clip the most convex vertex (numerical trouble or a
  // non-simple input). Each step removes one vertex, so this ends after at most n − 2 removals.
  int ear = ring.start();
  int sinceLast = 0;
  while (ring.count() >= 3) {
    const double c = ring.Convexity(ear);
    if (c > eps && ring.IsEar(ear)) {
      emit(ear);
      const int next = ring.at(ear).next;
      ring.Remove(ear);
      // Going on two vertices further keeps the clipped triangles small: going on with the next vertex would
      // fan out from one corner, and each test would then cover most of the outline.
      ear = ring.at(next).next;
      sinceLast = 0;
      continue;
    }
    ear = ring.at(ear).next;
    if (++sinceLast < ring.count()) continue;
    sinceLast = 0;
    int collinear = -1, mostConvex = -1;
    double bestCross = 0.0;
    int j = ring.start();
    for (int k = 0; k < ring.count(); ++k, j = ring.at(j).next) {
      const double cj = ring.Convexity(j);
      if (std::fabs(cj) <= eps) {
        if (collinear < 0) collinear = j;
      } else if (cj > eps && (mostConvex < 0 || cj > bestCross)) {
        mostConvex = j;
        bestCross = cj;
      }
    }
    if (collinear >= 0) {
      ear = ring.at(collinear).next;
      ring.Remove(collinear);  // adds no area
    } else if (mostConvex >= 0) {
      emit(mostConvex);
      ear = ring.at(mostConvex).next;
      ring.Remove(mostConvex);
    } else {
      break;  // nothing convex left: the rest has no area
    }
  }
  return out;
}

}  // namespace engine
