// The score track: which zone a z position lies in, an empty track, and the two distances, also
// for a line whose two points coincide.
#include "interface/progression/ManualScoreTrackController.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/object/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

class ManualScoreTrackControllerTest : public engine::testing::EngineTest {
 public:
  ManualScoreTrackController* track = nullptr;
  /// Chunks of final sizes 5 (size 5), 5 (size 2.5 at scale z 2) and 10, starting at z = 0, valued 1, 2, 3.
  void SetUp() override {
    track = Make("Track")->AddComponent<ManualScoreTrackController>();
    // A chunk covers Size times its z scale, so the middle one spans 2.5 * 2 = 5 and the three
    // meet end to end at 5 and 10 and stop at 20. Changing a size or a scale means moving the
    // later starts too, or the zones expected below no longer match.
    const float sizes[] = {5.0f, 2.5f, 10.0f};
    const float scales[] = {1.0f, 2.0f, 1.0f};
    const float starts[] = {0.0f, 5.0f, 10.0f};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* go = Make("Chunk" + std::to_string(i));
      go->transform()->set_position({0.0f, 0.0f, starts[i]});
      go->transform()->set_localScale({1.0f, 1.0f, scales[i]});
      auto* chunk = go->AddComponent<ManualScoreTrackChunk>();
      chunk->StartTransform = engine::Ref<engine::Transform>(go->transform());
      chunk->Size = sizes[i];
      chunk->Value = static_cast<float>(i + 1);
      track->TrackChunkTransformList.push_back(engine::Ref<ManualScoreTrackChunk>(chunk));
    }
  }
};

struct ZCase {
  float z;
  float value;
};
void PrintTo(const ZCase& c, std::ostream* os) { *os << "z=" << c.z; }
class ManualScoreTrackZones : public ManualScoreTrackControllerTest,
                              public ::testing::WithParamInterface<ZCase> {};

TEST_P(ManualScoreTrackZones, PositionFindsItsZone) {
  // The x of 7 and the y of -3 lie off the track's axis, so the expected value holds only if z
  // alone picks the zone.
  EXPECT_EQ(track->GetScoreForPosition({7.0f, -3.0f, GetParam().z}), GetParam().value);
  EXPECT_EQ(Problems(), "");
}

// A border belongs to the chunk before it: z 5 ends the first chunk and starts the second and
// gives 1, and z 20, the very end, still gives 3. Past the end, as at 25, the answer is -1 without
// a reported problem.
INSTANTIATE_TEST_SUITE_P(Cases, ManualScoreTrackZones,
                         ::testing::Values(ZCase{-4.0f, 1.0f},  // before the start: the first zone
                                           ZCase{3.0f, 1.0f}, ZCase{5.0f, 1.0f},  // d reaches exactly 0
                                           ZCase{7.0f, 2.0f}, ZCase{12.0f, 3.0f}, ZCase{20.0f, 3.0f},
                                           ZCase{25.0f, -1.0f}));

TEST_F(ManualScoreTrackControllerTest, TrackWithoutChunkAnswersMinusOneWithAnError) {
  track->TrackChunkTransformList.clear();
  EXPECT_EQ(track->GetScoreForPosition({0.0f, 0.0f, 1.0f}), -1.0f);
  EXPECT_EQ(Problems(), "ManualScoreTrackController - TrackChunkTransformList is empty; the score is -1\n");
}

TEST_F(ManualScoreTrackControllerTest, DestroyedChunkAnswersMinusOneWithAnError) {
  // The queried z 1 lies in the intact first chunk, and yet -1 is expected: one dead entry in the
  // list voids the whole lookup.
  engine::DestroyImmediate(track->TrackChunkTransformList[1]->gameObject());
  EXPECT_EQ(track->GetScoreForPosition({0.0f, 0.0f, 1.0f}), -1.0f);
  EXPECT_NE(Problems(), "");
}

// a is the point, and b and c span the line. toLine is the perpendicular distance, alongLine the
// distance from b to the foot of the perpendicular: a (3, 4, 0) over the x axis has its foot at
// (3, 0, 0), which gives 4 and 3.
struct LineCase {
  const char* name;
  engine::Vector3 a, b, c;
  float toLine, alongLine;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
class ManualScoreTrackDistances : public ::testing::TestWithParam<LineCase> {};

TEST_P(ManualScoreTrackDistances, PointToLine) {
  const LineCase& c = GetParam();
  EXPECT_FLOAT_EQ(ManualScoreTrackController::DistanceOfPointToLine(c.a, c.b, c.c), c.toLine);
  EXPECT_FLOAT_EQ(ManualScoreTrackController::DistanceOfPointToLineStart(c.a, c.b, c.c), c.alongLine);
}

// The line runs on past c: in the second case the foot lies at z 4 while c is at z 0.5, and the
// full 4 counts. When b equals c there is no direction to project on, so the distance to the
// shared point is expected, sqrt(9 + 16) = 5, with 0 along the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManualScoreTrackDistances,
    ::testing::Values(
        LineCase{"AboveTheLine", {3, 4, 0}, {0, 0, 0}, {10, 0, 0}, 4.0f, 3.0f},
        LineCase{"BehindTheStartCountsAsDistance", {-3, 0, 4}, {0, 0, 0}, {0, 0, 0.5f}, 3.0f, 4.0f},
        LineCase{"OnTheLine", {2, 2, 2}, {1, 1, 1}, {3, 3, 3}, 0.0f, 1.7320508f},
        LineCase{"CoincidingPointsGiveTheDistanceToThem", {3, 4, 0}, {0, 0, 0}, {0, 0, 0}, 5.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
