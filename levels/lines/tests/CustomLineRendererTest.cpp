// The custom line: strip vertices, indices and texture coordinates of a small line, the storage
// sizing with its spare vertices after growth, smoothing, offset modes, the forward widening and
// its degenerate direction, trimming with a continuous texture, refused indices and short
// buffers, colours, and the trail controller's distance and limits.
#include "levels/lines/CustomLineRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/device/Format.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/EngineTest.h"
#include "levels/lines/CustomLineRendererTrailController.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Checks a line that builds a mesh, and the controller that feeds it from a moving transform,
// mostly by comparing generated data as text. R rounds to three decimals and adds 0.0f so that a
// negative zero prints as zero; P and List build on it, so a whole buffer compares with one
// readable string. The first fixture makes a line with its mesh components, and the second puts a
// controller on that line and moves a tracked transform one Step at a time. Problems() supplies
// the logged messages.
std::string R(float v) { return engine::FormatNumber(std::round(v * 1000.0f) / 1000.0f + 0.0f); }
std::string P(Vector3 v) { return "(" + R(v.x) + "," + R(v.y) + "," + R(v.z) + ")"; }
std::string P(Vector2 v) { return "(" + R(v.x) + "," + R(v.y) + ")"; }
template <class T>
std::string List(const std::vector<T>& values, std::size_t count) {
  std::string s;
  // The second condition stops at the end of the buffer, so asking for 8 of 3 points lists three.
  for (std::size_t i = 0; i < count && i < values.size(); ++i) {
    // The choice has to be made at compile time, because P has overloads for the two vector types
    // and none for int.
    if constexpr (std::is_same_v<T, int>)
      s += (s.empty() ? "" : " ") + std::to_string(values[i]);
    else
      s += (s.empty() ? "" : " ") + P(values[i]);
  }
  return s;
}

class CustomLineRendererTest : public engine::testing::EngineTest {
 protected:
  engine::MeshFilter* filter = nullptr;
  CustomLineRenderer* line = nullptr;

  void SetUp() override {
    engine::GameObject* go = Make("Line");
    filter = go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    line = go->AddComponent<CustomLineRenderer>();
    line->MeshRenderer = renderer;
  }
  void Add(std::initializer_list<Vector3> points) {
    for (Vector3 p : points) line->AddPosition(p);
  }
  // Asked for on each call and not stored, because SetUp adds no points and a test needs the mesh
  // the line holds at that moment.
  engine::Mesh* mesh() const { return line->GeneratedMesh(); }
};

TEST_F(CustomLineRendererTest, AThreePointLineBuildsTwoVerticesPerPointAndTwoTrianglesPerSegment) {
  Add({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
  ASSERT_NE(mesh(), nullptr);
  EXPECT_EQ(mesh()->name(), "CustomLineRendererMesh");
  EXPECT_EQ(filter->sharedMesh(), mesh());
  // The vertices list one whole side, then the other, so point i owns vertices i and i + 3. The
  // gap between the sides is the number of points, not the larger storage size checked in the next
  // test.
  EXPECT_EQ(List(mesh()->vertices(), 6), "(-0.5,0,0) (-0.5,0,1) (-0.5,0,2) (0.5,0,0) (0.5,0,1) (0.5,0,2)");
  // Segment i gives the triangles (i, i + 1, i + 3) and (i + 3, i + 1, i + 4).
  EXPECT_EQ(List(mesh()->triangles(), 12), "0 1 3 3 1 4 1 2 4 4 2 5");
  EXPECT_EQ(List(mesh()->uv(), 6), "(0,0) (0.5,0) (1,0) (0,0.5) (0.5,0.5) (1,0.5)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CustomLineRendererTest, StorageGrowsToTwiceTheCountAndIsCutExactlyWhenItShrinks) {
  Add({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
  // Grown on the third point to room for six: the whole buffers reach the mesh.
  EXPECT_EQ(line->StorageSize(), 6);
  EXPECT_EQ(mesh()->vertexCount(), 12);
  const std::vector<int> triangles = mesh()->triangles();
  // Six indices for each of the five segments that six stored points can form; the first 12 serve
  // the two real segments.
  ASSERT_EQ(triangles.size(), 30u);
  for (std::size_t i = 12; i < triangles.size(); ++i) EXPECT_EQ(triangles[i], 0) << i;  // degenerate
  // A count below the storage is an exact resize, the next point past it a growth again.
  Add({Vector3(0, 0, 3)});
  EXPECT_EQ(line->StorageSize(), 4);
  EXPECT_EQ(mesh()->vertexCount(), 8);
  EXPECT_EQ(mesh()->triangles().size(), 18u);
  EXPECT_EQ(List(mesh()->vertices(), 8),
            "(-0.5,0,0) (-0.5,0,1) (-0.5,0,2) (-0.5,0,3) (0.5,0,0) (0.5,0,1) (0.5,0,2) (0.5,0,3)");
  Add({Vector3(0, 0, 4)});
  // Five points exceed the storage of 4, so it grows to 2 × 5 = 10, which means 20 vertices and 6
  // × 9 = 54 indices.
  EXPECT_EQ(line->StorageSize(), 10);
  EXPECT_EQ(mesh()->vertexCount(), 20);
  EXPECT_EQ(mesh()->triangles().size(), 54u);
  line->SetVertexCount(0);
  EXPECT_EQ(line->StorageSize(), 0);
}

TEST_F(CustomLineRendererTest, UvByLengthFollowsTheTravelledDistance) {
  line->SetUVByLength = true;
  Add({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
  // Distances of 0, 1 and 2 become 0, 0.5 and 1 along the line. The first side now has v = 0.5 and
  // the second 0, the reverse of the plain mode.
  EXPECT_EQ(List(mesh()->uv(), 6), "(0,0.5) (0.5,0.5) (1,0.5) (0,0) (0.5,0) (1,0)");
}

TEST_F(CustomLineRendererTest, SmoothingMovesThePointsBehindTheNewOneToTheirNeighboursMidpoints) {
  struct Case {
    const char* name;
    int smooth;
    std::vector<Vector3> points;
    const char* after;
  };
  // In the first case the middle point becomes the midpoint of (0,0,0) and (1,0,2). In the last,
  // the third point moves to (2,0,0), and the second stays at 0 because it is averaged with the
  // old third point; using the moved one would give 1.
  const Case cases[] = {
      {"one point behind",
       1,
       {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 2)},
       "(0,0,0) (0.5,0,1) (1,0,2)"},
      {"no smoothing", 0, {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 2)}, "(0,0,0) (1,0,0) (1,0,2)"},
      {"two behind, from the points as they were",
       2,
       {Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(0, 0, 0), Vector3(4, 0, 0)},
       "(0,0,0) (0,0,0) (2,0,0) (4,0,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line->Clear();
    line->SmoothCount = c.smooth;
    for (Vector3 p : c.points) line->AddPosition(p);
    const auto points = line->Positions();
    EXPECT_EQ(List(std::vector<Vector3>(points.begin(), points.end()), 8), c.after);
  }
}

TEST_F(CustomLineRendererTest, OffsetModesAgreeOnALineAlongZ) {
  struct Case {
    const char* name;
    bool useRight, forceY;
    const char* firstEdge;
  };
  const Case cases[] = {
      {"cross product with up", false, false, "(-0.5,0,0)"},
      {"horizontal side", false, true, "(-0.5,0,0)"},
      {"right vectors", true, false, "(-0.5,0,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line->Clear();
    line->UseRight = c.useRight;
    line->ForceYOffsetToZero = c.forceY;
    // The right vector passed in equals the side direction of a line along z, which is why the
    // three modes must agree.
    line->AddPosition(Vector3(0, 0, 0), Vector3(1, 0, 0));
    line->AddPosition(Vector3(0, 0, 1), Vector3(1, 0, 0));
    EXPECT_EQ(P(mesh()->vertices()[0]), c.firstEdge);
    EXPECT_EQ(P(mesh()->vertices()[2]), "(0.5,0,0)");
  }
  // Reversed winding.
  line->ShouldReverseIndices = true;
  line->UpdateMesh();
  // Following the pattern of the first test, two points would give 0 1 2 2 1 3; here the last two
  // indices of each triangle are swapped.
  EXPECT_EQ(List(mesh()->triangles(), 6), "0 2 1 2 3 1");
}

TEST_F(CustomLineRendererTest, WidthsComeFromTheEndsOrTheCurve) {
  line->StartWidth = 1;
  line->EndWidth = 3;
  Add({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
  // Halfway between widths 1 and 3 is 2, so the edge lies 1 from the point.
  EXPECT_EQ(P(mesh()->vertices()[1]), "(-1,0,1)");
  line->UseWidthCurve = true;  // eases from 1 to 0
  line->UpdateMesh();
  EXPECT_EQ(P(mesh()->vertices()[0]), "(-0.5,0,0)");
  // The curve replaces the end widths: EndWidth 3 would put this vertex at x = -1.5, while the
  // curve's final 0 leaves it on the point itself.
  EXPECT_EQ(P(mesh()->vertices()[2]), "(0,0,2)");
}

TEST_F(CustomLineRendererTest, ForwardWideningAndItsDegenerateDirection) {
  line->ForceDirectionToForward = true;
  struct Case {
    const char* name;
    Vector3 second;
    const char *first, *other;
  };
  // The direction (1,0,1) has z = 0.707 once normalised, so the half width 0.5 becomes 0.5 / 0.707
  // = 0.707. In the other cases the same division would be by zero or nearly so.
  const Case cases[] = {
      {"a diagonal widens by 1/z", Vector3(1, 0, 1), "(-0.707,0,0)", "(0.707,0,0)"},
      {"along x: z is 0, the plain width stays", Vector3(1, 0, 0), "(-0.5,0,0)", "(0.5,0,0)"},
      {"z within 1e-5 of 0 keeps it too", Vector3(1, 0, 1e-7f), "(-0.5,0,0)", "(0.5,0,0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line->Clear();
    Add({Vector3(0, 0, 0), c.second});
    EXPECT_EQ(P(mesh()->vertices()[0]), c.first);
    EXPECT_EQ(P(mesh()->vertices()[2]), c.other);
  }
}

TEST_F(CustomLineRendererTest, ClearEmptiesTheMeshAndSettingTheCountDoesNotRebuild) {
  Add({Vector3(0, 0, 0), Vector3(0, 0, 1)});
  // The version stands in for a rebuild check. SetPositionCount raises the count to 5 while the
  // mesh keeps the 4 vertices of two points, and the later SetPosition is what changes the
  // version.
  const std::uint64_t version = mesh()->version();
  line->SetPositionCount(5);
  EXPECT_EQ(line->PositionCount(), 5);
  EXPECT_EQ(mesh()->version(), version);
  EXPECT_EQ(mesh()->vertexCount(), 4);
  line->SetPosition(4, Vector3(0, 0, 4));
  EXPECT_NE(mesh()->version(), version);

  line->SetUVByLength = true;
  // Given a value other than zero first, so the zero expected below can only come from Clear.
  line->AccumulatedUVLength = 3;
  line->Clear();
  EXPECT_EQ(line->PointCount, 0);
  EXPECT_EQ(line->AccumulatedUVLength, 0.0f);
  EXPECT_EQ(filter->sharedMesh(), mesh());
  EXPECT_EQ(mesh()->vertexCount(), 0);
}

TEST_F(CustomLineRendererTest, BadIndicesAndShortBuffersAreRefusedWithAnError) {
  Add({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
  const std::uint64_t version = mesh()->version();
  line->SetPosition(3, Vector3(9, 9, 9));
  line->SetPosition(-1, Vector3(9, 9, 9));
  // Neither refused index may cause a rebuild, even though the points themselves are valid
  // vectors.
  EXPECT_EQ(mesh()->version(), version);
  EXPECT_EQ(Problems(),
            "CustomLineRenderer.SetPosition - index 3 outside the 3 points\n"
            "CustomLineRenderer.SetPosition - index -1 outside the 3 points\n");
  std::array<Vector3, 2> shortBuffer{Vector3(7, 7, 7), Vector3(7, 7, 7)};
  // The result is the number of points on the line, 3, not the 2 that fit; the buffer is still
  // filled as far as it goes.
  EXPECT_EQ(line->GetPositions(shortBuffer), 3);
  EXPECT_EQ(P(shortBuffer[1]), "(0,0,1)");
  EXPECT_NE(Problems().find("a buffer of 2 for 3 points"), std::string::npos);
  std::array<Vector3, 4> wide{};
  EXPECT_EQ(line->GetPositions(wide), 3);
  EXPECT_EQ(P(wide[2]), "(0,0,2)");
}

TEST_F(CustomLineRendererTest, ColoursFromTheEndsOrTheGradientAndTheMissingMesh) {
  line->StartColor = engine::Color(1, 0, 0, 1);
  line->EndColor = engine::Color(0, 0, 1, 1);
  line->AddPosition(Vector3(0, 0, 0));
  line->RebuildMeshColors();  // one point: nothing, no message
  line->AddPosition(Vector3(0, 0, 0));
  // Zeroing the count by hand means Clear meets a line that is already empty, which must not log
  // anything.
  line->PointCount = 0;
  line->Clear();
  EXPECT_EQ(Problems(), "");

  // This object has no mesh filter and takes no points, so a count of 2 asks for colours where
  // there is no mesh. Unlike the single point above, that is reported.
  auto* bare = Make("Bare")->AddComponent<CustomLineRenderer>();
  bare->SetVertexCount(2);
  bare->RebuildMeshColors();
  EXPECT_EQ(Problems(), "Mesh is null\n");

  Add({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2)});
  // Vertices 1 and 4 are the two sides of the middle point, so both are halfway between red and
  // blue.
  EXPECT_EQ(mesh()->colors()[1], engine::Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(mesh()->colors()[4], engine::Color(0.5f, 0, 0.5f, 1));
  line->UseGradient = true;
  line->Gradient =
      engine::Gradient::Create({{engine::Color(0, 1, 0, 1), 0}, {engine::Color(0, 1, 0, 1), 1}}, {});
  line->RebuildMeshColors();
  // Vertex 5 belongs to the last point, which would be blue from EndColor; green shows that the
  // gradient was used.
  EXPECT_EQ(mesh()->colors()[5], engine::Color(0, 1, 0, 1));
}

TEST_F(CustomLineRendererTest, APointCountFromDataGetsItsStorage) {
  auto* loaded = Make("Loaded")->AddComponent<CustomLineRenderer>();
  // Writing the field directly leaves the storage behind the count. SetPosition then has to make
  // room before index 3 can be used, and the growth rule gives 2 × 4 = 8.
  loaded->PointCount = 4;  // as a data file or a copy leaves it
  loaded->SetPosition(3, Vector3(0, 0, 3));
  EXPECT_EQ(loaded->StorageSize(), 8);
  EXPECT_EQ(P(loaded->Positions()[3]), "(0,0,3)");
  EXPECT_EQ(Problems(), "");
}

class CustomLineRendererTrailTest : public CustomLineRendererTest {
 protected:
  CustomLineRendererTrailController* trail = nullptr;
  engine::Transform* tracked = nullptr;
  // The limits and switches are set between adding the controller and the first Step, because its
  // Start runs in that Step. Tests that need other settings change them afterwards.
  void MakeTrail(int before, int to) {
    tracked = Make("Mover")->transform();
    trail = line->gameObject()->AddComponent<CustomLineRendererTrailController>();
    EXPECT_EQ(trail->CLR.get(), line);  // wired when placed
    trail->TrackingTransform = tracked;
    trail->VertexLimitBeforeClear = before;
    trail->VertexLimitToClearTo = to;
    trail->UseCustomYPosition = false;
    Step();  // Start clears and takes the start position
  }
  void MoveTo(Vector3 p) {
    tracked->set_position(p);
    Step();
  }
};

TEST_F(CustomLineRendererTrailTest, TheTrailTrimsToItsNewestPointsKeepingTheirTexture) {
  line->SetUVByLength = true;
  line->UVLengthScale = 1;
  MakeTrail(4, 2);
  // The start position adds no point, so four moves give exactly four points: at the limit, but
  // not yet trimmed.
  for (int i = 1; i <= 4; ++i) MoveTo(Vector3(0, 0, static_cast<float>(i)));
  ASSERT_EQ(line->PointCount, 4);
  const float u3 = mesh()->uv()[2].x, u4 = mesh()->uv()[3].x;
  int trims = 0;
  // Counts an event only when it passes the line's current mesh, so the value 1 confirms both the
  // call and its argument.
  line->OnBeforeClearMesh.AddListener([&trims, this](engine::Mesh* m) { trims += m == mesh(); },
                                      ListenerKey::Address(&trims));
  MoveTo(Vector3(0, 0, 5));
  ASSERT_EQ(line->PointCount, 2);
  EXPECT_EQ(trims, 1);
  EXPECT_EQ(P(line->Positions()[1]), "(0,0,5)");
  EXPECT_EQ(P(line->Positions()[0]), "(0,0,4)");
  // The point at z = 4 was last and is now first, yet keeps its texture coordinate, so the texture
  // does not jump at a trim. The accumulated length equals that new starting value, and the next
  // point lies one unit further.
  EXPECT_FLOAT_EQ(mesh()->uv()[0].x, u4);
  EXPECT_FLOAT_EQ(mesh()->uv()[1].x, u4 + 1);
  EXPECT_FLOAT_EQ(line->AccumulatedUVLength, u4);
  EXPECT_FLOAT_EQ(u4 - u3, 1.0f);
}

TEST_F(CustomLineRendererTrailTest, SmallMovesAddNoPointAndTheHeightIsReplaced) {
  MakeTrail(256, 128);
  trail->UseCustomYPosition = true;
  // A move of 0.05 is too short for a point, while 0.2 from the start is enough. The tracked
  // height of 5 is then stored as 0.01.
  MoveTo(Vector3(0.05f, 0, 0));
  EXPECT_EQ(line->PointCount, 0);
  MoveTo(Vector3(0.2f, 5, 0));
  ASSERT_EQ(line->PointCount, 1);
  EXPECT_EQ(P(line->Positions()[0]), "(0.2,0.01,0)");
  MoveTo(Vector3(0.25f, 5, 0));
  EXPECT_EQ(line->PointCount, 1);
  trail->Clear();
  EXPECT_EQ(line->PointCount, 0);
  // This is 0.1 from the old point at 0.2, but just 0.05 from 0.25, where the trail was cleared.
  MoveTo(Vector3(0.3f, 5, 0));
  EXPECT_EQ(line->PointCount, 0) << "the clear took the current position as the last one";
}

TEST_F(CustomLineRendererTrailTest, AKeptCountAtOrAboveTheLimitStillBoundsTheTrail) {
  // Keeping 10 points could not shorten a trail limited to 3, so this pair of values tests the
  // bound itself.
  MakeTrail(3, 10);
  for (int i = 1; i <= 12; ++i) MoveTo(Vector3(0, 0, static_cast<float>(i)));
  // One point above the limit is accepted here; the next check requires the newest point to
  // survive the trimming.
  EXPECT_LE(line->PointCount, 4);
  EXPECT_EQ(P(line->Positions()[line->PointCount - 1]), "(0,0,12)");
  EXPECT_NE(Problems().find("keeps 10 points of a trail limited to 3"), std::string::npos);
}

TEST_F(CustomLineRendererTrailTest, RightVectorsTravelWithThePointsAndInTheFixedStep) {
  line->UseRight = true;
  MakeTrail(256, 128);
  trail->UseRight = true;
  // With the late update off, points come from the fixed step, so each move is followed by a Step
  // of 0.02 seconds and two moves give two points.
  trail->UseLateUpdate = false;
  tracked->set_position(Vector3(0, 0, 1));
  Step(0.02f);
  tracked->set_position(Vector3(0, 0, 2));
  Step(0.02f);
  ASSERT_EQ(line->PointCount, 2);
  // The tracked transform is not rotated, so its right vector is the x axis, and the first point,
  // (0,0,1), has its edge at x = -0.5.
  EXPECT_EQ(P(mesh()->vertices()[0]), "(-0.5,0,1)");
}

}  // namespace
