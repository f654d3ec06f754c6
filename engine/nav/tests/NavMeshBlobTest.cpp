// Navigation data from outside: damaged blobs, missing files and paths leaving the content
// folder are refused with one error naming the source, and no instance is made.
#include "engine/nav/NavMeshBlob.h"

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/nav/tests/NavTestKit.h"

namespace {

using engine::NavMesh;
using engine::NavMeshData;
using engine::testing::NavWorldTest;

using NavMeshBlobTest = NavWorldTest;
using Bytes = std::vector<std::uint8_t>;

// Damages a good baked blob in one respect at a time and expects each copy to be refused, first by
// the checker alone and then when added as data. The helpers find their way through Detour's tile
// layout: header, vertices, polygons, links, detail meshes, detail vertices and detail triangles,
// each padded to 4 bytes. Structs are copied out, edited and copied back, so nothing depends on
// the alignment of the byte vector. Files that cannot be loaded are then put through the same add.
dtMeshHeader Header(const Bytes& b) {
  dtMeshHeader h;
  std::memcpy(&h, b.data(), sizeof h);
  return h;
}
void SetHeader(Bytes& b, const dtMeshHeader& h) { std::memcpy(b.data(), &h, sizeof h); }
// Polygons follow the header and the vertices, which take 12 bytes each for three floats. The
// rounding lifts a size to the next multiple of 4: 21 becomes 24, and 24 stays.
std::size_t PolysOffset(const dtMeshHeader& h) {
  auto align = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
  return align(sizeof(dtMeshHeader)) + align(12 * std::size_t(h.vertCount));
}
// Changes one stored polygon in place. The offset is worked out from the blob's current header, so
// a case that also edits counts must mind the order.
void EditPoly(Bytes& b, int index, const std::function<void(dtPoly&)>& edit) {
  dtPoly p;
  const std::size_t at = PolysOffset(Header(b)) + index * sizeof(dtPoly);
  std::memcpy(&p, b.data() + at, sizeof p);
  edit(p);
  std::memcpy(b.data() + at, &p, sizeof p);
}

// A named way to spoil a blob; `apply` edits the bytes it is handed.
struct Damage {
  const char* name;
  std::function<void(Bytes&)> apply;
};

TEST_F(NavMeshBlobTest, DamagedBlobsAreRefusedWithOneErrorNamingTheSource) {
  // Each case tries to leave everything else consistent, so that the one rule it breaks is what
  // gets it refused.
  const Damage cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"shorter than a header", [](Bytes& b) { b.resize(20); }},
      {"cut short", [](Bytes& b) { b.resize(b.size() - 8); }},
      {"with bytes after the data", [](Bytes& b) { b.insert(b.end(), 4, 0); }},
      {"wrong magic", [](Bytes& b) { b[0] ^= 0xff; }},
      {"other version",
       [](Bytes& b) {
         auto h = Header(b);
         h.version = 6;
         SetHeader(b, h);
       }},
      {"more polygons than stored",
       [](Bytes& b) {
         auto h = Header(b);
         // The three counts rise together so that they still agree with each other; only the
         // stored bytes are now too few for them.
         h.polyCount += 1;
         h.offMeshBase += 1;
         h.detailMeshCount += 1;
         SetHeader(b, h);
       }},
      {"a negative count",
       [](Bytes& b) {
         auto h = Header(b);
         // Converted to an unsigned size, -1 would become a huge number, so a sign check has to
         // come before any size sum.
         h.detailTriCount = -1;
         SetHeader(b, h);
       }},
      {"no links",
       [](Bytes& b) {
         auto h = Header(b);
         // Kept before the count is cleared, because the links' bytes are then declared as detail
         // vertices of 12 bytes each. With 12-byte links, 40 links become 40 extra vertices and
         // the total stays the same.
         const int links = h.maxLinkCount;
         h.maxLinkCount = 0;
         // Keep the size consistent so that only the count is wrong.
         h.detailVertCount += links * static_cast<int>(sizeof(dtLink)) / 12;
         SetHeader(b, h);
       }},
      {"a polygon naming a missing vertex",
       [](Bytes& b) { EditPoly(b, 0, [](dtPoly& p) { p.verts[1] = 60000; }); }},
      {"a polygon naming a missing neighbour",
       [](Bytes& b) { EditPoly(b, 0, [](dtPoly& p) { p.neis[0] = 0x7000; }); }},
      {"a polygon with too many vertices",
       [](Bytes& b) { EditPoly(b, 0, [](dtPoly& p) { p.vertCount = 9; }); }},
      {"an off-mesh polygon among the ground ones",
       [](Bytes& b) { EditPoly(b, 0, [](dtPoly& p) { p.setType(DT_POLYTYPE_OFFMESH_CONNECTION); }); }},
      {"bounds with no width",
       [](Bytes& b) {
         auto h = Header(b);
         h.bmax[0] = h.bmin[0];
         SetHeader(b, h);
       }},
      {"a polygon without detail triangles",
       [](Bytes& b) {
         auto h = Header(b);
         auto align = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
         // The detail meshes come after polygons and links, so this is the record of polygon 0.
         const std::size_t at =
             PolysOffset(h) + align(sizeof(dtPoly) * h.polyCount) + align(sizeof(dtLink) * h.maxLinkCount);
         dtPolyDetail d;
         std::memcpy(&d, b.data() + at, sizeof d);
         d.triCount = 0;
         std::memcpy(b.data() + at, &d, sizeof d);
       }},
      {"a vertex far outside the bounds",
       [](Bytes& b) {
         const float far = 4.5e23f;
         // The 12 bytes before the polygons are the last vertex, so this overwrites its x. The
         // value is finite, so a check for NaN or infinity alone would let it through.
         std::memcpy(b.data() + PolysOffset(Header(b)) - 12, &far, sizeof far);
       }},
      {"bounds too far out",
       [](Bytes& b) {
         auto h = Header(b);
         // Finite and still above the minimum, so only a limit on the range can refuse it.
         h.bmax[2] = 1e30f;
         SetHeader(b, h);
       }},
      {"collapsed detail triangles",
       [](Bytes& b) {
         const dtMeshHeader h = Header(b);
         auto align = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
         const std::size_t tris =
             PolysOffset(h) + align(sizeof(dtPoly) * h.polyCount) + align(sizeof(dtLink) * h.maxLinkCount) +
             align(sizeof(dtPolyDetail) * h.detailMeshCount) + align(12 * std::size_t(h.detailVertCount));
         // A detail triangle is 4 bytes, three corner indices and a flags byte. Zeroed, all three
         // corners are the same point and the triangle has no area.
         std::memset(b.data() + tris, 0, 4 * std::size_t(h.detailTriCount));
       }},
      {"a polygon wound backwards",
       [](Bytes& b) {
         EditPoly(b, 0, [](dtPoly& p) {
           // For a triangle, swapping corners 0 and 2 reverses the winding and trades edges 0 and
           // 1. The neighbours are swapped as well, so each stays on its own edge and only the
           // direction is wrong.
           std::swap(p.verts[0], p.verts[2]);
           std::swap(p.neis[0], p.neis[1]);
         });
       }},
      {"a neighbour that does not name the polygon back",
       [](Bytes& b) {
         // Point polygon 0's first inner edge at a polygon that does not border it.
         EditPoly(b, 0, [&](dtPoly& p) {
           for (int j = 0; j < p.vertCount; ++j)
             if (p.neis[j] != 0) {
               // Neighbours are stored as index plus one, with 0 for none, so 1 means polygon 0
               // itself. A stored 5 becomes 1, and the real neighbour still names polygon 0.
               p.neis[j] = p.neis[j] == 1 ? 2 : 1;
               break;
             }
         });
       }},
      {"detail triangles with no outline edge",
       [](Bytes& b) {
         const dtMeshHeader h = Header(b);
         auto align = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
         const std::size_t tris =
             PolysOffset(h) + align(sizeof(dtPoly) * h.polyCount) + align(sizeof(dtLink) * h.maxLinkCount) +
             align(sizeof(dtPolyDetail) * h.detailMeshCount) + align(12 * std::size_t(h.detailVertCount));
         // Clears only the flags byte, which marks the edges lying on the polygon's outline; the
         // corner indices stay valid.
         for (int t = 0; t < h.detailTriCount; ++t) b[tris + 4 * t + 3] = 0;
       }},
      {"a bound that is not a number",
       [](Bytes& b) {
         auto h = Header(b);
         // Every ordered comparison with NaN is false, so a test such as "max below min" would not
         // notice it.
         h.bmax[1] = std::numeric_limits<float>::quiet_NaN();
         SetHeader(b, h);
       }},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    // Each case starts from a fresh copy, so damage does not pile up.
    Bytes damaged = blob;
    d.apply(damaged);
    std::string why;
    EXPECT_FALSE(engine::CheckNavMeshBlob(damaged.data(), damaged.size(), why));
    EXPECT_FALSE(why.empty());
    auto* bad = engine::CreateAsset<NavMeshData>("Damaged");
    bad->SetBlob(damaged);
    // Cleared just before the add, so the count covers that call alone.
    log->Clear();
    EXPECT_FALSE(NavMesh::AddNavMeshData(bad).valid());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_THAT(Errors(), ::testing::HasSubstr("'Damaged'"));
  }
  std::string why;
  // The untouched blob passes, which shows that the refusals above come from the damage.
  EXPECT_TRUE(engine::CheckNavMeshBlob(blob.data(), blob.size(), why)) << why;
}

TEST_F(NavMeshBlobTest, MissingUnreadableAndEscapingFilesGiveOneErrorNamingTheFile) {
  const char* paths[] = {"resources/nav/NoSuchPlane.navdata", "../outside.navdata", "/etc/passwd",
                         "resources/nav/NavSamplePlane.json"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    auto* d = engine::CreateAsset<NavMeshData>("FromFile");
    d->set_dataPath(path);
    // Cleared after the path is set, so the one error counted comes from the add.
    log->Clear();
    EXPECT_FALSE(NavMesh::AddNavMeshData(d).valid());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_THAT(Errors(), ::testing::HasSubstr(path));
  }
  log->Clear();
  EXPECT_FALSE(NavMesh::AddNavMeshData(nullptr).valid());
  // Null data has no source to name, so only the number of errors is checked.
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
  // The good instance is untouched by the refusals.
  EXPECT_TRUE(instance.valid());
}

}  // namespace
