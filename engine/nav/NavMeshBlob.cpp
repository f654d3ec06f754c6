// Checking a Detour tile blob field by field against the layout Detour reads it with.
#include "engine/nav/NavMeshBlob.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Far enough for any level; squares of coordinates stay well inside float range.
constexpr float kMaxCoordinate = 1e6f;

std::uint64_t Align4(std::uint64_t n) { return (n + 3) & ~std::uint64_t{3}; }

bool Finite(const float* v, std::uint64_t n) {
  for (std::uint64_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

bool Fail(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

}  // namespace

bool CheckNavMeshBlob(const std::uint8_t* data, std::size_t size, std::string& why) {
  if (!data || size < sizeof(dtMeshHeader)) return Fail(why, "too short for a navigation header");
  // The caller's bytes need not be aligned; the parts are read from aligned copies.
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC) return Fail(why, "not navigation data (wrong magic number)");
  if (h.version != DT_NAVMESH_VERSION) return Fail(why, "navigation data of another version");
  const int counts[] = {h.polyCount,       h.vertCount,       h.maxLinkCount,
                        h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                        h.bvNodeCount,     h.offMeshConCount, h.offMeshBase};
  for (int c : counts)
    if (c < 0) return Fail(why, "a negative count in the header");
  if (h.polyCount == 0 || h.vertCount < 3) return Fail(why, "no polygons");
  if (h.maxLinkCount < 1) return Fail(why, "no room for links");
  if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !std::isfinite(h.bvQuantFactor) ||
      !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) || !std::isfinite(h.walkableClimb))
    return Fail(why, "a header value is not a finite number");
  for (int i = 0; i < 3; ++i) {
    if (h.bmin[i] > h.bmax[i]) return Fail(why, "the bounds are inverted");
    if (std::fabs(h.bmin[i]) > kMaxCoordinate || std::fabs(h.bmax[i]) > kMaxCoordinate)
      return Fail(why, "the bounds lie too far out");
  }
  // Detour divides by the tile's width and depth to find tiles.
  if (!(h.bmax[0] - h.bmin[0] > 1e-3f) || !(h.bmax[2] - h.bmin[2] > 1e-3f) ||
      !std::isfinite(h.bmax[0] - h.bmin[0]) || !std::isfinite(h.bmax[2] - h.bmin[2]))
    return Fail(why, "the bounds have no width or depth");
  if (h.offMeshBase + static_cast<std::int64_t>(h.offMeshConCount) != h.polyCount)
    return Fail(why, "the off-mesh connections do not end the polygon list");
  if (h.detailMeshCount != h.offMeshBase) return Fail(why, "not one detail mesh per ground polygon");
  if (h.bvNodeCount > 0 && !(h.bvQuantFactor > 0)) return Fail(why, "a bounding tree without a scale");

  const std::uint64_t headerSize = Align4(sizeof(dtMeshHeader));
  const std::uint64_t vertsSize = Align4(sizeof(float) * 3 * std::uint64_t(h.vertCount));
  const std::uint64_t polysSize = Align4(sizeof(dtPoly) * std::uint64_t(h.polyCount));
  const std::uint64_t linksSize = Align4(sizeof(dtLink) * std::uint64_t(h.maxLinkCount));
  const std::uint64_t detailMeshesSize = Align4(sizeof(dtPolyDetail) * std::uint64_t(h.detailMeshCount));
  const std::uint64_t detailVertsSize = Align4(sizeof(float) * 3 * std::uint64_t(h.detailVertCount));
  const std::uint64_t detailTrisSize = Align4(4 * std::uint64_t(h.detailTriCount));
  const std::uint64_t bvSize = Align4(sizeof(dtBVNode) * std::uint64_t(h.bvNodeCount));
  const std::uint64_t offMeshSize = Align4(sizeof(dtOffMeshConnection) * std::uint64_t(h.offMeshConCount));
  const std::uint64_t total = headerSize + vertsSize + polysSize + linksSize + detailMeshesSize +
                              detailVertsSize + detailTrisSize + bvSize + offMeshSize;
  if (total != size)
    return Fail(why, "the header's counts need " + std::to_string(total) + " bytes, the data has " +
                         std::to_string(size));

  // Aligned copy of the parts after the header, in Detour's order.
  std::vector<std::uint8_t> copy(data, data + size);
  const std::uint8_t* p = copy.data() + headerSize;
  const auto* verts = reinterpret_cast<const float*>(p);
  p += vertsSize;
  const auto* polys = reinterpret_cast<const dtPoly*>(p);
  p += polysSize + linksSize;
  const auto* details = reinterpret_cast<const dtPolyDetail*>(p);
  p += detailMeshesSize;
  const auto* detailVerts = reinterpret_cast<const float*>(p);
  p += detailVertsSize;
  const auto* detailTris = p;
  p += detailTrisSize;
  const auto* nodes = reinterpret_cast<const dtBVNode*>(p);
  p += bvSize;
  const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(p);

  // Every vertex lies in the tile's bounds (a bake puts them there); Detour's distance sums overflow to
  // infinity on far-flung ones and then leave its nearest-edge search without an edge.
  float lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    const float margin = 1.0f + 0.01f * (h.bmax[i] - h.bmin[i]);
    lo[i] = h.bmin[i] - margin;
    hi[i] = h.bmax[i] + margin;
  }
  auto inside = [&](const float* v, std::uint64_t count) {
    for (std::uint64_t n = 0; n < count; ++n)
      for (int i = 0; i < 3; ++i)
        if (!(v[3 * n + i] >= lo[i] && v[3 * n + i] <= hi[i])) return false;
    return true;
  };
  if (!inside(verts, h.vertCount) || !inside(detailVerts, h.detailVertCount))
    return Fail(why, "a vertex lies outside the data's bounds");
  for (int i = 0; i < h.polyCount; ++i) {
    const dtPoly& poly = polys[i];
    const bool ground = i < h.offMeshBase;
    const int type = poly.getType();
    if (type != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION))
      return Fail(why, "polygon " + std::to_string(i) + " is of the wrong kind");
    if (ground ? (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) : poly.vertCount != 2)
      return Fail(why, "polygon " + std::to_string(i) + " has a bad vertex count");
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount)
        return Fail(why, "polygon " + std::to_string(i) + " names a missing vertex");
      const unsigned short nei = poly.neis[j];
      if (nei != 0 && !(nei & DT_EXT_LINK) && nei > h.polyCount)
        return Fail(why, "polygon " + std::to_string(i) + " names a missing neighbour");
    }
    if (!ground) continue;
    const dtPolyDetail& d = details[i];
    // Detour's nearest-point search walks the detail triangles and fails on a polygon without any.
    if (d.triCount == 0) return Fail(why, "polygon " + std::to_string(i) + " has no detail triangles");
    if (std::uint64_t(d.vertBase) + d.vertCount > std::uint64_t(h.detailVertCount) ||
        std::uint64_t(d.triBase) + d.triCount > std::uint64_t(h.detailTriCount))
      return Fail(why, "the detail mesh of polygon " + std::to_string(i) + " lies outside the data");
    // Detour's nearest-edge search needs a triangle with area to settle on; a polygon whose triangles all
    // collapse leaves it without an edge.
    bool area = false;
    for (int t = 0; t < d.triCount; ++t) {
      const std::uint8_t* tri = detailTris + 4 * (std::uint64_t(d.triBase) + t);
      const float* v[3];
      for (int k = 0; k < 3; ++k) {
        if (tri[k] >= poly.vertCount + d.vertCount)
          return Fail(why, "a detail triangle of polygon " + std::to_string(i) + " names a missing vertex");
        v[k] = tri[k] < poly.vertCount
                   ? &verts[3 * poly.verts[tri[k]]]
                   : &detailVerts[3 * (std::uint64_t(d.vertBase) + tri[k] - poly.vertCount)];
      }
      if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2])
        return Fail(why, "a detail triangle of polygon " + std::to_string(i) + " repeats a vertex");
      const float cross =
          (v[1][0] - v[0][0]) * (v[2][2] - v[0][2]) - (v[1][2] - v[0][2]) * (v[2][0] - v[0][0]);
      area = area || std::fabs(cross) > 1e-9f;
    }
    if (!area) return Fail(why, "the detail triangles of polygon " + std::to_string(i) + " have no area");
    // Off the triangles, Detour falls back to the edges marked as the polygon's outline and reads a null
    // edge when none is marked.
    bool outline = false;
    for (int t = 0; t < d.triCount && !outline; ++t) {
      const std::uint8_t flags = detailTris[4 * (std::uint64_t(d.triBase) + t) + 3];
      for (int k = 0; k < 3; ++k) outline = outline || ((flags >> (2 * k)) & DT_DETAIL_EDGE_BOUNDARY) != 0;
    }
    if (!outline) return Fail(why, "the detail mesh of polygon " + std::to_string(i) + " marks no outline");
  }
  // The shape Recast builds and Detour's walks rely on: each ground polygon convex and wound the same way,
  // and each inner edge shared, with the same two vertices, by the neighbour it names. Detour's raycast
  // (which the crowd runs every step) follows neighbours with no step limit and circles for ever on folded
  // data.
  for (int i = 0; i < h.offMeshBase; ++i) {
    const dtPoly& poly = polys[i];
    const int n = poly.vertCount;
    bool turns = false;
    for (int j = 0; j < n; ++j) {
      const float* a = &verts[3 * poly.verts[j]];
      const float* b = &verts[3 * poly.verts[(j + 1) % n]];
      const float* c = &verts[3 * poly.verts[(j + 2) % n]];
      const float cross = (b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0]);
      if (cross > 0)
        return Fail(why, "polygon " + std::to_string(i) + " is not convex or is wound backwards");
      turns = turns || cross < 0;
      const unsigned short nei = poly.neis[j];
      if (nei == 0 || (nei & DT_EXT_LINK)) continue;
      const dtPoly& other = polys[nei - 1];
      const unsigned short va = poly.verts[j], vb = poly.verts[(j + 1) % n];
      bool shared = false;
      for (int k = 0; k < other.vertCount && !shared; ++k)
        shared =
            other.neis[k] == i + 1 && other.verts[k] == vb && other.verts[(k + 1) % other.vertCount] == va;
      if (!shared)
        return Fail(why, "polygon " + std::to_string(i) + " and its neighbour do not share their edge");
    }
    if (!turns) return Fail(why, "polygon " + std::to_string(i) + " has no area");
  }
  for (int n = 0; n < h.bvNodeCount; ++n) {
    const int i = nodes[n].i;
    if (i >= 0 ? i >= h.polyCount : -static_cast<std::int64_t>(i) > h.bvNodeCount - n)
      return Fail(why, "bounding node " + std::to_string(n) + " points outside the data");
  }
  for (int c = 0; c < h.offMeshConCount; ++c) {
    if (cons[c].poly < h.offMeshBase || cons[c].poly >= h.polyCount || !inside(cons[c].pos, 2) ||
        !(cons[c].rad >= 0 && cons[c].rad <= kMaxCoordinate))
      return Fail(why, "off-mesh connection " + std::to_string(c) + " is damaged");
  }
  return true;
}

}  // namespace engine
