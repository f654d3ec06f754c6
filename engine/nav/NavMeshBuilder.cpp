// The Recast bake: rasterise, filter, partition into regions, trace contours, build polygons and
// their detail meshes, then pack them as Detour tile data.
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

// Grids beyond this many cells a side are refused rather than allocated.
constexpr int kMaxGridSide = 4096;

// Owns the intermediate results of one bake. The pointers start null and the destructor frees
// them, so Bake can return at any stage without its own cleanup; Recast's free functions accept
// null for stages not reached.
struct RecastParts {
  // False switches off Recast's logging and timers.
  rcContext ctx{false};
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

bool Positive(float v) { return std::isfinite(v) && v > 0; }

// Climbs from the object to the root, testing each object's own active flag, the root's included.
// Parents above the root are not looked at, so a root under an inactive parent can still be baked.
bool ActiveUpTo(const GameObject* go, const GameObject* root) {
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    if (!t->gameObject()->activeSelf()) return false;
    if (t->gameObject() == root) return true;
  }
  // Reached only when the root is not among the ancestors and the whole chain is active.
  return true;
}

// A box's 12 triangles, each facing out of the box.
void AddBox(NavBuildGeometry& g, Vector3 center, Vector3 size, const Matrix4x4& m) {
  const Vector3 h = size * 0.5f;
  std::vector<Vector3> p;
  // Bits 0, 1 and 2 of i choose the +x, +y and +z side: corner 5 (binary 101) is +x, −y, +z.
  for (int i = 0; i < 8; ++i)
    p.push_back(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  // Faces as quads a, b, c, d wound so that (b−a)×(c−a) points outward.
  static const int kQuads[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                   {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  // Each quad splits along its a–c diagonal: {2, 6, 7, 3} gives 2, 6, 7 and 2, 7, 3, both facing
  // up. Recast judges slope by the normal's upward part, so the winding decides whether the top is
  // walkable.
  std::vector<int> idx;
  for (const auto& q : kQuads) idx.insert(idx.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  g.Add(p, idx, m);
}

}  // namespace

void NavBuildGeometry::Add(const std::vector<Vector3>& points, const std::vector<int>& indices,
                           const Matrix4x4& toSpace) {
  // Taken before the new points go in, since the indices count from this call's first point: with
  // 8 vertices already stored, index 2 becomes 10.
  const int base = static_cast<int>(vertices.size());
  for (const Vector3& p : points) vertices.push_back(toSpace.MultiplyPoint3x4(p));
  const int count = static_cast<int>(points.size());
  // Stops before an incomplete last triple.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Checked against this call's points, before the offset is added. A bad triangle is dropped
    // and the rest are kept.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    triangles.insert(triangles.end(), {base + a, base + b, base + c});
  }
}

// Gathers triangles from box colliders, mesh colliders and mesh filters under the root, in the
// root's space or the world's. A null root gives empty geometry, which Bake then refuses.
NavBuildGeometry NavMeshBuilder::Collect(GameObject* root, bool rootSpace) {
  NavBuildGeometry g;
  if (!root) return g;
  // The root's position and rotation become the data's pose; its scale stays in the triangles.
  const Transform* rt = root->transform();
  const Matrix4x4 toRoot = rootSpace
                               ? Matrix4x4::TRS(rt->position(), rt->rotation(), Vector3::one()).inverse()
                               : Matrix4x4::identity();
  for (Transform* t : root->GetComponentsInChildren<Transform>(true)) {
    GameObject* go = t->gameObject();
    // Agents are left out so their own shapes do not become ground or obstacles. The test covers
    // this object alone; its children are visited separately.
    if (!ActiveUpTo(go, root) || go->GetComponent<NavMeshAgent>()) continue;
    const Matrix4x4 m = toRoot * t->localToWorldMatrix();
    // One object may add both a collider and a mesh. The overlap does no harm, as rasterising
    // merges them into the same spans.
    for (Component* c : go->components()) {
      if (auto* box = dynamic_cast<BoxCollider*>(c)) {
        if (box->enabled() && !box->isTrigger()) AddBox(g, box->center(), box->size(), m);
      } else if (auto* mc = dynamic_cast<MeshCollider*>(c)) {
        if (!mc->enabled() || mc->isTrigger()) continue;
        // Held in a local so that begin and end below come from the same shape.
        const ColliderShape s = mc->shape();
        g.Add(std::vector<Vector3>(s.vertices.begin(), s.vertices.end()),
              std::vector<int>(s.triangles.begin(), s.triangles.end()), m);
      } else if (auto* mf = dynamic_cast<MeshFilter*>(c)) {
        if (Mesh* mesh = mf->sharedMesh()) g.Add(mesh->vertices(), mesh->triangles(), m);
      }
    }
  }
  return g;
}

// Runs the stages in order, each reading the one before. A failure sets the error and returns
// false, and since the output is cleared first, it stays empty then.
bool NavMeshBuilder::Bake(const NavBuildGeometry& geometry, const NavMeshBuildSettings& s,
                          std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  if (!Positive(s.agentRadius) || !Positive(s.agentHeight) || !std::isfinite(s.agentClimb) ||
      s.agentClimb < 0 || !std::isfinite(s.agentSlope) || s.agentSlope <= 0 || s.agentSlope >= 90 ||
      !Positive(s.cellSize) || !Positive(s.cellHeight) || !std::isfinite(s.minRegionArea) ||
      s.minRegionArea < 0) {
    error = "bake settings out of range (sizes must be positive, the slope between 0 and 90 degrees)";
    return false;
  }
  if (geometry.triangles.empty()) {
    error = "no geometry to bake";
    return false;
  }
  std::vector<float> verts;
  verts.reserve(geometry.vertices.size() * 3);
  for (const Vector3& v : geometry.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = "geometry with a point that is not a finite number";
      return false;
    }
    verts.insert(verts.end(), {v.x, v.y, v.z});
  }
  const int nverts = static_cast<int>(geometry.vertices.size());
  const int ntris = static_cast<int>(geometry.triangles.size() / 3);
  const int* tris = geometry.triangles.data();

  rcConfig cfg;
  // Fields not set below, such as the border and tile sizes, stay 0: the bake makes a single tile.
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Converted to cells and rounded to the cautious side: height and radius up, climb down. With
  // cells of 0.25, a height of 2 gives 8, a climb of 0.4 gives 1 and a radius of 0.6 gives 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas become cell counts: with cells of 0.25, an area of 2 gives 32 cells and the merge limit
  // of 20 gives 320.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
  // Detour refuses polygons with more vertices than this.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  const float spanX = (cfg.bmax[0] - cfg.bmin[0]) / cfg.cs, spanZ = (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs;
  // Tested as floats before the conversion to int, which could overflow. The negated form also
  // refuses NaN, and exactly 4096 cells is already too many.
  if (!(spanX < kMaxGridSide) || !(spanZ < kMaxGridSide)) {
    error =
        "the geometry spans more than " + std::to_string(kMaxGridSide) + " cells a side at this cell size";
    return false;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Recast's rasteriser indexes row −1 of a grid with no rows or columns.
  if (cfg.width < 1 || cfg.height < 1) {
    error = "no walkable surface in the geometry (it has no horizontal extent)";
    return false;
  }

  RecastParts r;
  r.solid = rcAllocHeightfield();
  if (!r.solid ||
      !rcCreateHeightfield(&r.ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return false;
  }
  // Zero is Recast's unwalkable area. The marking call only sets triangles that are flat enough,
  // so the rest must start at 0; they are still rasterised and act as obstacles.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&r.ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris, ntris, areas.data());
  if (!rcRasterizeTriangles(&r.ctx, verts.data(), nverts, tris, areas.data(), ntris, *r.solid,
                            cfg.walkableClimb)) {
    error = "the triangles could not be rasterised";
    return false;
  }
  // This filter can make low obstacles such as kerbs walkable, so it runs first; the next two then
  // remove ledges and places without headroom from the result.
  rcFilterLowHangingWalkableObstacles(&r.ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&r.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&r.ctx, cfg.walkableHeight, *r.solid);

  r.chf = rcAllocCompactHeightfield();
  // The order matters: erosion pulls the area back from walls by the agent's radius, the distance
  // field measures what remains, and the regions are grown from that field. The chain stops at the
  // first failure.
  if (!r.chf || !rcBuildCompactHeightfield(&r.ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf) ||
      !rcErodeWalkableArea(&r.ctx, cfg.walkableRadius, *r.chf) || !rcBuildDistanceField(&r.ctx, *r.chf) ||
      !rcBuildRegions(&r.ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "the walkable area could not be partitioned";
    return false;
  }
  r.cset = rcAllocContourSet();
  if (!r.cset || !rcBuildContours(&r.ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset)) {
    error = "the walkable area's outlines could not be traced";
    return false;
  }
  r.pmesh = rcAllocPolyMesh();
  if (!r.pmesh || !rcBuildPolyMesh(&r.ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh)) {
    error = "the polygons could not be built";
    return false;
  }
  r.dmesh = rcAllocPolyMeshDetail();
  // Needs the compact height field as well as the polygons, because it samples surface heights
  // from it.
  if (!r.dmesh || !rcBuildPolyMeshDetail(&r.ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *r.dmesh)) {
    error = "the detail meshes could not be built";
    return false;
  }
  // Caught here because Detour also refuses an empty mesh, and the error would then blame the
  // tile's size.
  if (r.pmesh->npolys == 0) {
    error = "no walkable surface in the geometry";
    return false;
  }
  // One area, "Walkable" (0); a polygon's flags are its area's bit, which area masks select.
  for (int i = 0; i < r.pmesh->npolys; ++i) {
    r.pmesh->areas[i] = 0;
    // Detour's query filter passes only polygons sharing a bit with its include flags, so a
    // polygon left at 0 could never be found.
    r.pmesh->flags[i] = 1;
  }

  dtNavMeshCreateParams p;
  // The off-mesh connection count and the tile coordinates stay 0.
  std::memset(&p, 0, sizeof p);
  // These arrays are borrowed from r, which must outlive the dtCreateNavMeshData call.
  p.verts = r.pmesh->verts;
  p.vertCount = r.pmesh->nverts;
  p.polys = r.pmesh->polys;
  p.polyAreas = r.pmesh->areas;
  p.polyFlags = r.pmesh->flags;
  p.polyCount = r.pmesh->npolys;
  p.nvp = r.pmesh->nvp;
  p.detailMeshes = r.dmesh->meshes;
  p.detailVerts = r.dmesh->verts;
  p.detailVertsCount = r.dmesh->nverts;
  p.detailTris = r.dmesh->tris;
  p.detailTriCount = r.dmesh->ntris;
  // The agent's sizes go in as world units, not as the rounded cell counts.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, r.pmesh->bmin);
  rcVcopy(p.bmax, r.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "the polygons do not fit one navigation tile";
    return false;
  }
  // Detour allocated the buffer, so it is copied out and then released with Detour's own dtFree.
  out.assign(data, data + size);
  dtFree(data);
  return true;
}

// Bakes in the root's space and stores the root's position and rotation as the pose, so the data
// lands where the geometry stood. No asset is created when the bake fails.
NavMeshData* NavMeshBuilder::BakeObject(GameObject* root, const NavMeshBuildSettings& settings,
                                        std::string& error) {
  if (!root) {
    error = "nothing to bake";
    return nullptr;
  }
  std::vector<std::uint8_t> bytes;
  if (!Bake(Collect(root, true), settings, bytes, error)) return nullptr;
  auto* data = CreateAsset<NavMeshData>(root->name());
  data->set_settings(settings);
  data->set_position(root->transform()->position());
  data->set_rotation(root->transform()->rotation());
  data->SetBlob(std::move(bytes));
  return data;
}

}  // namespace engine
