// Ear clipping over a counter-clockwise linked ring of the polygon, robust to collinear points. Large
// outlines keep their vertices in a second list sorted by z-order (Morton) code, so the test of an ear
// only visits the vertices near the candidate triangle instead of all of them.
//
// A vertex lying on the straight line between its neighbours leaves the ring as soon as it appears, in the
// input or after a clip: it is kept on the edge that now passes through it, and the triangle later clipped
// against that edge is split at it. The ring so never carries straight runs (after a comb's teeth are clipped
// its spine would be one, and clipping along it fans out from far corners into long triangles whose tests
// cover most of the outline), and every vertex still ends up a corner of the triangles that meet there.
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
  bool inRing = true;
  // The vertices that left the ring lying on the edge from this node to `next`, in ring order.
  int onEdgeFirst = -1, onEdgeLast = -1;
  // The following vertex on the same edge, while this one lies on one.
  int nextOnEdge = -1;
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

// The working arrays, kept from call to call on each thread: allocating and releasing them on every
// call costs more than the clipping of a mid-sized outline (the allocator hands the pages back and
// faults them in again).
struct Workspace {
  std::vector<Node> nodes;
  std::vector<int> work, sorted, scratch, counts;

  // Outlines larger than this give their memory back after the call.
  static constexpr std::size_t kKeep = std::size_t{1} << 16;
  void Trim() {
    if (nodes.capacity() <= kKeep) return;
    nodes = {};
    work = {};
    sorted = {};
    scratch = {};
  }
};

class Ring {
 public:
  // The ring of `points`, counter-clockwise: in their order, or reversed when `reversed`.
  Ring(Workspace& space, const std::vector<Vector2>& points, bool reversed, double minX, double minY,
       double scale, double eps)
      : space_(space), nodes_(space.nodes), minX_(minX), minY_(minY), eps_(eps), scale_(scale) {
    const int n = static_cast<int>(points.size());
    nodes_.assign(static_cast<std::size_t>(n), Node{});
    for (int i = 0; i < n; ++i) {
      Node& node = nodes_[static_cast<std::size_t>(i)];
      node.index = reversed ? n - 1 - i : i;
      const Vector2 q = points[static_cast<std::size_t>(node.index)];
      node.p = {q.x, q.y};
      node.prev = i == 0 ? n - 1 : i - 1;
      node.next = i + 1 == n ? 0 : i + 1;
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

  // Unlinks vertex `i`; it keeps its `next`, so a walk from it reaches the ring again.
  void Remove(int i) {
    Node& node = nodes_[static_cast<std::size_t>(i)];
    nodes_[static_cast<std::size_t>(node.prev)].next = node.next;
    nodes_[static_cast<std::size_t>(node.next)].prev = node.prev;
    if (hashed_) {
      if (node.prevZ >= 0) nodes_[static_cast<std::size_t>(node.prevZ)].nextZ = node.nextZ;
      if (node.nextZ >= 0) nodes_[static_cast<std::size_t>(node.nextZ)].prevZ = node.prevZ;
    }
    if (start_ == i) start_ = node.next;
    node.inRing = false;
    --count_;
  }

  // The vertex `i` if it is still in the ring, else the first one after it that is.
  int InRingFrom(int i) const {
    while (!at(i).inRing) i = at(i).next;
    return i;
  }

  // Empties the list of vertices on the edge leaving `i` (it is now a diagonal or gone).
  void ClearOnEdge(int i) {
    nodes_[static_cast<std::size_t>(i)].onEdgeFirst = nodes_[static_cast<std::size_t>(i)].onEdgeLast = -1;
  }

  // Takes every vertex of the ring that lies on the line through its neighbours out of it, starting from
  // the vertices in `work` (used as a stack) and going on with the neighbours of each one taken out. One
  // strictly between its neighbours joins the edge that replaces it; a repeated point or the tip of a spike
  // is left out of the triangles (it has no area around it), and so are the vertices on its two edges
  // unless it repeats a neighbour.
  void Straighten(std::vector<int>& work) {
    while (!work.empty()) {
      const int w = work.back();
      work.pop_back();
      if (count_ < 3 || !at(w).inRing || std::fabs(Convexity(w)) > eps_) continue;
      const int u = at(w).prev, z = at(w).next;
      const P pu = at(u).p, pw = at(w).p, pz = at(z).p;
      const double along = (pw.x - pu.x) * (pz.x - pw.x) + (pw.y - pu.y) * (pz.y - pw.y);
      const bool repeats = (pw.x == pu.x && pw.y == pu.y) || (pw.x == pz.x && pw.y == pz.y);
      if (along > 0.0) {
        Append(u, w, w);
        Append(u, at(w).onEdgeFirst, at(w).onEdgeLast);
      } else if (repeats) {
        Append(u, at(w).onEdgeFirst, at(w).onEdgeLast);
      } else {
        ClearOnEdge(u);
      }
      Remove(w);
      work.push_back(u);
      work.push_back(z);
    }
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

  // Links the vertices in order of their z-order codes: a radix sort (30-bit codes, three passes of ten
  // bits), so building the list grows with the outline as the clipping does.
  void BuildZOrder() {
    const std::size_t n = nodes_.size();
    std::vector<int>& sorted = space_.sorted;
    std::vector<int>& scratch = space_.scratch;
    std::vector<int>& counts = space_.counts;
    sorted.resize(n);
    scratch.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      nodes_[i].z = ZOf(nodes_[i].p.x, nodes_[i].p.y);
      sorted[i] = static_cast<int>(i);
    }
    constexpr int kBits = 10;
    constexpr std::uint32_t kMask = (1u << kBits) - 1;
    counts.resize(std::size_t{1} << kBits);
    for (int shift = 0; shift < 3 * kBits; shift += kBits) {
      std::fill(counts.begin(), counts.end(), 0);
      for (int i : sorted) ++counts[(at(i).z >> shift) & kMask];
      int total = 0;
      for (int& c : counts) {
        const int here = c;
        c = total;
        total += here;
      }
      for (int i : sorted) scratch[static_cast<std::size_t>(counts[(at(i).z >> shift) & kMask]++)] = i;
      sorted.swap(scratch);
    }
    for (std::size_t k = 0; k < n; ++k) {
      Node& node = nodes_[static_cast<std::size_t>(sorted[k])];
      node.prevZ = k == 0 ? -1 : sorted[k - 1];
      node.nextZ = k + 1 == n ? -1 : sorted[k + 1];
    }
  }

  // Adds the list `first` .. `last` (linked by `nextOnEdge`) to the end of the edge leaving `i`.
  void Append(int i, int first, int last) {
    if (first < 0) return;
    Node& node = nodes_[static_cast<std::size_t>(i)];
    if (node.onEdgeLast >= 0)
      nodes_[static_cast<std::size_t>(node.onEdgeLast)].nextOnEdge = first;
    else
      node.onEdgeFirst = first;
    node.onEdgeLast = last;
    nodes_[static_cast<std::size_t>(last)].nextOnEdge = -1;
  }

  Workspace& space_;
  std::vector<Node>& nodes_;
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

  double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const Vector2& q : points) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return out;
    minX = std::min(minX, static_cast<double>(q.x));
    maxX = std::max(maxX, static_cast<double>(q.x));
    minY = std::min(minY, static_cast<double>(q.y));
    maxY = std::max(maxY, static_cast<double>(q.y));
  }
  double scale = std::max(maxX - minX, maxY - minY);
  if (!(scale > 0.0)) return out;
  // Areas below this count as zero (collinear).
  const double eps = scale * scale * 1e-10;

  double area2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const Vector2& a = points[static_cast<std::size_t>(i)];
    const Vector2& b = points[static_cast<std::size_t>(i + 1 == n ? 0 : i + 1)];
    area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (std::fabs(area2) <= eps) return out;

  thread_local Workspace space;
  struct TrimAfter {
    Workspace& space;
    ~TrimAfter() { space.Trim(); }
  } trimAfter{space};
  Ring ring(space, points, area2 < 0.0, minX, minY, scale, eps);  // work counter-clockwise
  out.reserve(static_cast<size_t>(3 * (n - 2)));
  // Counter-clockwise (a, b, c) becomes clockwise, facing −z; a sliver left by near-collinear points is
  // not emitted.
  auto triangle = [&](int a, int b, int c) {
    if (Cross(ring.at(a).p, ring.at(b).p, ring.at(c).p) <= eps) return;
    out.push_back(ring.at(a).index);
    out.push_back(ring.at(c).index);
    out.push_back(ring.at(b).index);
  };
  // Triangles from `apex` to each step of the path `from`, the vertices on its edge from `first` on, `to`.
  auto fan = [&](int apex, int from, int first, int to) {
    int q = from;
    for (int h = first; h >= 0; h = ring.at(h).nextOnEdge) {
      triangle(apex, q, h);
      q = h;
    }
    triangle(apex, q, to);
  };
  // The ear (a, b, c), with the vertices lying on its sides a–b, b–c and (for the last triangle) c–a
  // (each list's first vertex, or −1) as corners. Splitting it from c along the points of a–b leaves the
  // points of c–a in the first piece and those of b–c in the last; each of those is a fan from its corner
  // on a–b, which lies on neither line.
  auto ear = [&](int a, int b, int c, int onAB, int onBC, int onCA) {
    for (int turn = 0; turn < 2 && onAB < 0; ++turn) {
      std::swap(a, b);
      std::swap(b, c);
      std::swap(onAB, onBC);
      std::swap(onBC, onCA);
    }
    if (onAB < 0) {
      triangle(a, b, c);
      return;
    }
    int first = onAB, last = onAB;
    while (ring.at(last).nextOnEdge >= 0) last = ring.at(last).nextOnEdge;
    if (onCA >= 0)
      fan(first, c, onCA, a);
    else
      triangle(c, a, first);
    for (int h = first; h != last; h = ring.at(h).nextOnEdge) triangle(c, h, ring.at(h).nextOnEdge);
    if (onBC >= 0)
      fan(last, b, onBC, c);
    else
      triangle(c, last, b);
  };
  std::vector<int>& work = space.work;
  work.clear();
  auto clip = [&](int i) {
    const int a = ring.at(i).prev, c = ring.at(i).next;
    ear(a, i, c, ring.at(a).onEdgeFirst, ring.at(i).onEdgeFirst,
        ring.count() == 3 ? ring.at(c).onEdgeFirst : -1);
    ring.Remove(i);
    ring.ClearOnEdge(a);
    work.push_back(a);
    work.push_back(c);
    ring.Straighten(work);
  };

  work.reserve(static_cast<size_t>(n));
  for (int i = n - 1; i >= 0; --i) work.push_back(i);
  ring.Straighten(work);

  // Walk the ring clipping ears; a full lap without one falls back as the plain scan always did: clip the
  // most convex vertex (numerical trouble or a non-simple input). Each step removes a vertex, so this ends
  // after at most n − 2 clips.
  int at = ring.start();
  int sinceLast = 0;
  while (ring.count() >= 3) {
    at = ring.InRingFrom(at);
    const double c = ring.Convexity(at);
    if (c > eps && ring.IsEar(at)) {
      const int next = ring.at(at).next;
      clip(at);
      if (ring.count() < 3) break;
      // Going on two vertices further keeps the clipped triangles small: going on with the next vertex would
      // fan out from one corner, and each test would then cover most of the outline.
      at = ring.at(ring.InRingFrom(next)).next;
      sinceLast = 0;
      continue;
    }
    at = ring.at(at).next;
    if (++sinceLast < ring.count()) continue;
    sinceLast = 0;
    int mostConvex = -1;
    double bestCross = 0.0;
    int j = ring.start();
    for (int k = 0; k < ring.count(); ++k, j = ring.at(j).next) {
      const double cj = ring.Convexity(j);
      if (cj > eps && (mostConvex < 0 || cj > bestCross)) {
        mostConvex = j;
        bestCross = cj;
      }
    }
    if (mostConvex < 0) break;  // nothing convex left: the rest has no area
    at = ring.at(mostConvex).next;
    clip(mostConvex);
  }
  return out;
}

}  // namespace engine
