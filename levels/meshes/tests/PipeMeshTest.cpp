// The pipe along a Bezier track: stored sample count, cap normals, overridden up vectors, kept buffers
// and mesh, and the refused inputs that must keep the previous mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/testing/RenderCounters.h"
#include "levels/meshes/BezierSegmentPipeMeshGenerator.h"
#include "levels/meshes/tests/MeshTestSupport.h"

namespace {

using engine::Vector3;
using mesh_testing::Near;

// Builds pipes through one helper and checks the resulting meshes vertex by vertex. Pipe() lays a
// straight track, adds the pipe generator to the track's own object and returns it before anything
// is generated, so a test first sets counts, caps or up vectors and then calls Generate().
// Vertices run ring after ring, RadialCount to a ring, with the cap vertices behind the last ring;
// the literal indices in the tests rest on that order.
class PipeMeshTest : public mesh_testing::MeshFixture {
 protected:
  // A pipe along a straight track from the origin to (0, 0, 30), its controls turned by `euler`.
  BezierSegmentPipeMeshGenerator* Pipe(Vector3 euler = {0, 0, 0}) {
    BezierSegment3DMeshGenerator* track = StraightTrack({0, 0, 0}, {0, 0, 30}, euler);
    auto* pipe = track->gameObject()->AddComponent<BezierSegmentPipeMeshGenerator>();
    // Reset() looks for the track on the pipe's own object, so it has to run before Generate(),
    // which refuses a pipe without a track.
    pipe->Reset();
    pipe->MyMeshFilter = track->gameObject()->AddComponent<engine::MeshFilter>();
    return pipe;
  }
};

TEST_F(PipeMeshTest, ResetWiresTheTrackOfItsOwnObject) {
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  EXPECT_EQ(pipe->BezierMeshGenerator.get(), pipe->GetComponent<BezierSegment3DMeshGenerator>());
}

TEST_F(PipeMeshTest, SampleCountTwoIsStoredBackAsThree) {
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  pipe->SampleCount = 2;
  pipe->RadialCount = 4;
  pipe->Generate();
  // Generate() writes the raised count into the field itself, and the 12 vertices are then 3 rings
  // of 4.
  EXPECT_EQ(pipe->SampleCount, 3);
  EXPECT_EQ(pipe->MyMesh->vertexCount(), 12);
  EXPECT_TRUE(Near(pipe->MyMesh->vertices()[4], {0.2f, 0, 15})) << "the middle ring sits halfway";
}

TEST_F(PipeMeshTest, CapNormalsFaceAlongTheTrackEnds) {
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  pipe->SampleCount = 3;
  pipe->RadialCount = 4;
  pipe->GenerateCaps = true;
  pipe->Generate();
  const std::vector<Vector3>& normals = pipe->MyMesh->normals();
  const std::vector<Vector3>& vertices = pipe->MyMesh->vertices();
  // Three rings of 4 fill slots 0 to 11. Each cap adds a centre and 4 rim vertices: 12 and 13 to
  // 16 at the start, 17 and 18 to 21 at the end. The rim repeats ring positions so that its
  // vertices can carry a normal along the track.
  for (int i = 12; i <= 16; ++i) EXPECT_TRUE(Near(normals[i], {0, 0, -1})) << "start cap " << i;
  for (int i = 17; i <= 21; ++i) EXPECT_TRUE(Near(normals[i], {0, 0, 1})) << "end cap " << i;
  EXPECT_TRUE(Near(vertices[12], {0, 0, 0})) << "start centre";
  EXPECT_TRUE(Near(vertices[17], {0, 0, 30})) << "end centre";
  EXPECT_TRUE(Near(vertices[13], vertices[0])) << "the start rim repeats ring 0";
  EXPECT_TRUE(Near(vertices[21], vertices[11])) << "the end rim repeats the last ring";
}

TEST_F(PipeMeshTest, OverriddenUpVectorsTurnTheEndRingsWhateverTheTrackSays) {
  // The track's normals are rolled to +x, so the override shows at the ends and not in the middle.
  BezierSegmentPipeMeshGenerator* pipe = Pipe({0, 0, -90});
  pipe->SampleCount = 3;
  pipe->RadialCount = 4;
  pipe->OverrideUpVectors = true;
  pipe->Generate();
  const std::vector<Vector3>& v = pipe->MyMesh->vertices();
  // Slot 1 (a quarter turn) lies along the ring's up vector.
  EXPECT_TRUE(Near(v[1], {0, 0.2f, 0})) << "first ring around world up";
  // Ring 2 starts at slot 8, so slot 9 is its quarter turn. Neither up vector is set here, which
  // makes this a check of the defaults too: up for the first ring, down for the last.
  EXPECT_TRUE(Near(v[9], {0, -0.2f, 30})) << "last ring around world down";
  Vector3 normal, forward;
  const Vector3 middle = pipe->BezierMeshGenerator->GetPositionForwardNormalForT(0.5f, normal, forward);
  // If the track normal were close to world up, the check of the middle ring would also pass with
  // the override wrongly applied there.
  ASSERT_FALSE(Near(normal, {0, 1, 0}, 0.5f)) << "the track normal must differ from world up here";
  EXPECT_TRUE(Near(v[5], middle + normal * 0.2f)) << "the middle ring keeps the track normal";
  // (0, -1, 0) × (0, 0, 1) = (-1, 0, 0), and the radius 0.2 scales it to x = -0.2.
  EXPECT_TRUE(Near(v[8], {-0.2f, 0, 30})) << "right = down × forward on the last ring";
}

TEST_F(PipeMeshTest, RightAndUpVectorsAreNotNormalised) {
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  pipe->SampleCount = 3;
  pipe->RadialCount = 4;
  pipe->OverrideUpVectors = true;
  pipe->FirstUp = {0, 3, 0};
  pipe->Generate();
  // (0, 3, 0) × (0, 0, 1) = (3, 0, 0), times the radius 0.2 gives 0.6. The length of FirstUp
  // therefore scales the first ring.
  EXPECT_TRUE(Near(pipe->MyMesh->vertices()[0], {0.6f, 0, 0})) << "right = up × forward keeps the length 3";
  EXPECT_TRUE(Near(pipe->MyMesh->vertices()[1], {0, 0.6f, 0}));
}

TEST_F(PipeMeshTest, RepeatedGenerationReusesBuffersAndTheMesh) {
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  pipe->GenerateCaps = true;
  pipe->Generate();
  engine::Mesh* mesh = pipe->MyMesh.get();
  // The addresses and the live count are taken after a first run, when the buffers already have
  // their full size. The loop changes the radius alone, so the vertex and index counts stay the
  // same and nothing has to grow.
  const Vector3* vertices = pipe->Builder().Vertices.data();
  const int* indices = pipe->Builder().Indices.data();
  const int live = engine::testing::RenderCounters::LiveMeshes();
  for (int i = 0; i < 10; ++i) {
    pipe->Radius = 0.1f * static_cast<float>(i + 1);
    pipe->Generate();
    EXPECT_EQ(pipe->MyMesh.get(), mesh);
    EXPECT_EQ(pipe->Builder().Vertices.data(), vertices);
    EXPECT_EQ(pipe->Builder().Indices.data(), indices);
    EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live);
  }
  EXPECT_EQ(pipe->MyMeshFilter->sharedMesh(), mesh);
  EXPECT_EQ(Problems(), "");
}

TEST_F(PipeMeshTest, TrianglesComeBackAfterSomeoneElseChangedTheMesh) {
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  pipe->Generate();
  const std::vector<int> triangles = pipe->MyMesh->triangles();
  pipe->MyMesh->set_triangles({0, 1, 2});  // another component edits the shared mesh
  // The generator cannot assume that the mesh still holds the triangles of its last run, even when
  // the counts have not changed; both a replaced list and a cleared mesh must be filled again.
  pipe->Generate();
  EXPECT_EQ(pipe->MyMesh->triangles(), triangles);
  pipe->MyMesh->Clear();
  pipe->Generate();
  EXPECT_EQ(pipe->MyMesh->triangles(), triangles);
  EXPECT_EQ(pipe->MyMesh->normals().size(), 600u);
  EXPECT_EQ(Problems(), "");
}

TEST_F(PipeMeshTest, FewerRingsOnAKeptMeshAreAccepted) {
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  pipe->Generate();
  pipe->SampleCount = 4;
  // The mesh shrinks from 600 vertices to 24, so triangles left from the first run would point
  // past the new end.
  pipe->Generate();
  EXPECT_EQ(Problems(), "") << "the old triangles must go before the mesh takes fewer vertices";
  EXPECT_EQ(pipe->MyMesh->vertexCount(), 24);
  // Six indices for each of 6 sides, over the 3 gaps between 4 rings: 108.
  EXPECT_EQ(pipe->MyMesh->triangles().size(), 6u * 6u * 3u);
}

TEST_F(PipeMeshTest, RefusedInputsKeepThePreviousMesh) {
  struct Case {
    const char* name;
    std::function<void(BezierSegmentPipeMeshGenerator*)> spoil;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"radial count 1", [](BezierSegmentPipeMeshGenerator* p) { p->RadialCount = 1; },
       "RadialCount 1 is below 2"},
      {"radial count 0", [](BezierSegmentPipeMeshGenerator* p) { p->RadialCount = 0; },
       "RadialCount 0 is below 2"},
      {"no segments",
       [](BezierSegmentPipeMeshGenerator* p) { p->BezierMeshGenerator->BezierSegmentList.clear(); },
       "the track has no segments"},
      {"no track", [](BezierSegmentPipeMeshGenerator* p) { p->BezierMeshGenerator = {}; },
       "BezierMeshGenerator is not set"},
      {"segment without controls",
       [](BezierSegmentPipeMeshGenerator* p) {
         p->BezierMeshGenerator->BezierSegmentList[0]->SegmentPoints.pop_back();
       },
       "lacks its four control transforms"},
      {"huge counts",
       [](BezierSegmentPipeMeshGenerator* p) {
         // The product, 4 · 10^18, does not fit a 32-bit int, so the limit has to be tested
         // without an int multiplication and before any buffer is sized.
         p->SampleCount = 2'000'000'000;
         p->RadialCount = 2'000'000'000;
       },
       "above the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BezierSegmentPipeMeshGenerator* pipe = Pipe();
    pipe->Generate();
    engine::Mesh* mesh = pipe->MyMesh.get();
    // Clearing here, after the good run, makes the count of one error below belong to the refusal
    // alone.
    log->Clear();
    c.spoil(pipe);
    pipe->Generate();
    EXPECT_NE(Problems().find(c.error), std::string::npos) << Problems();
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << "one line per refusal";
    EXPECT_EQ(pipe->MyMesh.get(), mesh);
    EXPECT_EQ(mesh->vertexCount(), 600);
  }
}

TEST_F(PipeMeshTest, InPlayItsMeshIsReleasedAtTheFrameEnd) {
  engine::Application::set_isPlaying(true);
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  pipe->Generate();
  // The Ref turns false once the mesh is destroyed, which is how the test tells a released mesh
  // from one still waiting for the frame end.
  const engine::Ref<engine::Mesh> mesh = pipe->MyMesh;
  engine::MeshFilter* filter = pipe->MyMeshFilter.get();
  const int live = engine::testing::RenderCounters::LiveMeshes();
  engine::DestroyImmediate(pipe);
  EXPECT_EQ(filter->sharedMesh(), nullptr) << "the holder lets go at once";
  EXPECT_TRUE(mesh) << "the mesh lives until the frame ends";
  Step();
  EXPECT_FALSE(mesh);
  EXPECT_EQ(engine::testing::RenderCounters::LiveMeshes(), live - 1);
}

TEST_F(PipeMeshTest, TwoSlotsBuildAFlatBand) {
  BezierSegmentPipeMeshGenerator* pipe = Pipe();
  pipe->SampleCount = 3;
  pipe->RadialCount = 2;
  pipe->Generate();
  EXPECT_EQ(Problems(), "");
  const std::vector<engine::Vector2>& uv = pipe->MyMesh->uv();
  ASSERT_EQ(uv.size(), 6u);
  // Slot 1 of 2 gives 1 / (2 - 1) = 1. A single slot would divide by zero.
  EXPECT_EQ(uv[1].y, 1.0f) << "k/(R − 1) stays finite";
  // The two slots lie half a turn apart, on the right and left of the track. The tolerance covers
  // the rounding of the sine at half a turn.
  for (const Vector3& v : pipe->MyMesh->vertices()) EXPECT_NEAR(v.y, 0.0f, 1e-6f);
}

}  // namespace
