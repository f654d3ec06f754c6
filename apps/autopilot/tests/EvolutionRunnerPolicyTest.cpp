// The evolution runner's policy: what a label is worth, where things are in the runner's frame
// (bends of the track included), and the sideways shift it heads for.
#include "apps/autopilot/EvolutionRunnerPolicy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using autopilot::EvolutionRunnerPolicy;
using autopilot::ScreenView;
using autopilot::SeenObject;
using engine::Vector3;
using Ahead = EvolutionRunnerPolicy::Ahead;

struct LabelCase {
  const char* label;
  float value;
};

TEST(EvolutionRunnerPolicyLabel, ReadsTheLeadingNumber) {
  const LabelCase cases[] = {{"+5 Sun", 5}, {"-5 Storm", -5}, {"+1", 1},  {"-1", -1}, {" +2", 2},
                             {"", 0},       {"Sun", 0},       {"nan", 0}, {"inf", 0}};
  for (const LabelCase& c : cases) EXPECT_EQ(EvolutionRunnerPolicy::LabelValue(c.label), c.value) << c.label;
}

SeenObject Seen(const char* kind, Vector3 at, const char* label = "", Vector3 forward = Vector3(0, 0, 1)) {
  SeenObject o;
  o.kind = kind;
  o.world = at;
  o.forward = forward;
  o.label = label;
  return o;
}

TEST(EvolutionRunnerPolicyFrame, PutsWhatIsAheadInTheRunnersFrame) {
  ScreenView view;
  view.objects = {Seen("Player", Vector3(1, 0, 10)),
                  Seen("Pickup", Vector3(3, 0, 15), "+1"),
                  Seen("Pickup", Vector3(-1, 0, 18), "-5 Storm"),
                  Seen("Obstacle", Vector3(1, 0, 12)),
                  Seen("Obstacle", Vector3(1, 0, 8)),
                  Seen("Pickup", Vector3(1, 0, 40), "+1")};
  const auto ahead = EvolutionRunnerPolicy::InRunnerFrame(view, view.objects[0], 12.0f);
  // The obstacle behind and the pickup beyond sight are left out; the nearest comes first.
  ASSERT_EQ(ahead.size(), 3u);
  EXPECT_FLOAT_EQ(ahead[0].ahead, 2);
  EXPECT_FLOAT_EQ(ahead[0].side, 0);
  EXPECT_LT(ahead[0].value, -100);
  EXPECT_FLOAT_EQ(ahead[1].ahead, 5);
  EXPECT_FLOAT_EQ(ahead[1].side, 2);
  EXPECT_FLOAT_EQ(ahead[1].value, 1);
  EXPECT_FLOAT_EQ(ahead[2].side, -2);
  EXPECT_FLOAT_EQ(ahead[2].value, -5);
  EXPECT_GT(ahead[2].reach, ahead[1].reach);  // a gate is wider than a pickup
}

TEST(EvolutionRunnerPolicyFrame, TurnsWithTheRunnerAndAllowsForTheBend) {
  ScreenView view;
  // Running along +x: its right is -z.
  view.objects = {Seen("Player", Vector3(0, 0, 0), "", Vector3(1, 0, 0)),
                  Seen("Pickup", Vector3(5, 0, -2), "+1", Vector3(1, 0, 0))};
  auto ahead = EvolutionRunnerPolicy::InRunnerFrame(view, view.objects[0], 12.0f);
  ASSERT_EQ(ahead.size(), 1u);
  EXPECT_FLOAT_EQ(ahead[0].ahead, 5);
  EXPECT_FLOAT_EQ(ahead[0].side, 2);
  // A track turning right by 0.2 rad over 10 units: its centre there lies about 1 unit right of straight on.
  const float turn = 0.2f;
  view.objects = {Seen("Player", Vector3(0, 0, 0)),
                  Seen("Pickup", Vector3(1, 0, 10), "+1", Vector3(std::sin(turn), 0, std::cos(turn)))};
  ahead = EvolutionRunnerPolicy::InRunnerFrame(view, view.objects[0], 12.0f);
  ASSERT_EQ(ahead.size(), 1u);
  EXPECT_NEAR(ahead[0].side, 1.0f - 10.0f * std::sin(turn) * 0.5f, 1e-4f);
}

struct ShiftCase {
  const char* name;
  std::vector<Ahead> ahead;
  float expected;
};

class EvolutionRunnerPolicyShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(EvolutionRunnerPolicyShift, HeadsFor) {
  EXPECT_FLOAT_EQ(EvolutionRunnerPolicy::PickShift(GetParam().ahead, 0.6f), GetParam().expected);
}

// Ahead: {ahead, side, reach, value}.
const ShiftCase kShifts[] = {
    {"StaysWhenClear", {}, 0},
    {"GoesForAPlusPickup", {{6, 2, 0.8f, 1}}, 2},
    {"StaysOnAPlusPickup", {{6, 0, 0.8f, 1}, {7, 2, 0.8f, 1}}, 0},
    {"StepsRoundAMinusPickup", {{4, 0, 0.8f, -1}}, -1.1f},
    {"TakesTheGoodGateNotTheBad", {{8, 2, 1.3f, -5}, {8, -2, 1.3f, 5}}, -2},
    {"DodgesAnObstacle", {{5, 0, 1.0f, -1000}}, -1.3f},
    {"ObstacleOnTheWayOutweighsAPickup", {{1, 1, 1.0f, -1000}, {8, 2, 0.8f, 1}}, 0},
    {"PickupBesideAnObstacleIsLeft", {{6, 2, 0.8f, 1}, {6, 2.2f, 1.0f, -1000}}, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, EvolutionRunnerPolicyShift, ::testing::ValuesIn(kShifts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
