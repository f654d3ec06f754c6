// The scoring strip: sections and limits along two periods and at negative positions, boundaries
// belonging to the earlier section, the singleton, and the strips with no section to give.
#include "levels/builders/ScoringTextureController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::Vector2;

// Checks which scoring section a position along a repeating strip falls in, and what comes back
// when there is none. The fixture's strip has two value sections followed by one empty section,
// and the pattern repeats in both directions. Each position is asked twice, once for the value
// alone and once for colour, factor, text and section limits, and the two answers must agree. The
// second test breaks the strip in several ways and expects a logged error with fallback values.
class ScoringTextureTest : public engine::testing::EngineTest {
 protected:
  ScoringTextureController* Strip() {
    auto* s = Make("Strip")->AddComponent<ScoringTextureController>();
    s->ScoringTextureDataList = {{8, 2.0f, "x2", Color(1, 0, 0, 1)}, {8, 3.0f, "x3", Color(0, 1, 0, 1)}};
    s->EmptyDataList = {{1, 0.5f, "miss", Color(0, 0, 1, 1)}};
    return s;
  }
};

TEST_F(ScoringTextureTest, SectionsAndLimitsAlongTheStrip) {
  ScoringTextureController* s = Strip();
  struct Case {
    float position;
    float value;
    const char* text;
    Vector2 limits;
  };
  // The limits show a value part of 20 followed by an empty part of 20, so a period of 40. Equal
  // Quants halve the value part: 8 / 16 * 20 = 10. Position 45 is 5 into the second period, and
  // -35 is 5 into the period that starts at -40, hence limits -40 to -30.
  const Case cases[] = {
      {5, 2, "x2", {0, 10}},        {15, 3, "x3", {10, 20}},
      {20, 3, "x3", {10, 20}},  // the part's end is its own
      {25, 0.5f, "miss", {20, 40}}, {45, 2, "x2", {40, 50}},
      {-35, 2, "x2", {-40, -30}},   {10, 2, "x2", {0, 10}},  // a boundary belongs to the earlier section
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_FLOAT_EQ(s->GetValueForPosition(c.position), c.value);
    Color colour;
    float factor = -1;
    std::string text;
    Vector2 limits;
    EXPECT_TRUE(s->GetScoringSectionDataForPosition(c.position, colour, factor, text, limits));
    EXPECT_FLOAT_EQ(factor, c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_NEAR(limits.x, c.limits.x, 1e-4f);
    EXPECT_NEAR(limits.y, c.limits.y, 1e-4f);
  }
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(ScoringTextureController::Instance(), s);
}

TEST_F(ScoringTextureTest, DegenerateStripsLogAndFallBack) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*change)(ScoringTextureController*);
    float position;
    bool firstSection;  // the fallback is the part's first section (else the plain default)
  };
  // The zero-length value part is asked at position 0, the one place that still counts as
  // belonging to it; further on the empty part would answer.
  const Case cases[] = {
      {"empty section list", [](ScoringTextureController* s) { s->ScoringTextureDataList.clear(); }, 5,
       false},
      {"value part of zero length", [](ScoringTextureController* s) { s->ValueUnits = 0; }, 0, true},
      {"zero total quants",
       [](ScoringTextureController* s) {
         // With a sum of 0 there is no share of the length to give to a section.
         for (auto& d : s->ScoringTextureDataList) d.Quants = 0;
       },
       5, true},
      {"zero period",
       [](ScoringTextureController* s) {
         // Both parts at 0 leave no period to bring the position into.
         s->ValueUnits = 0;
         s->EmptyUnits = 0;
       },
       5, true},
      {"not a number", [](ScoringTextureController*) {}, std::numeric_limits<float>::quiet_NaN(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case adds a strip of its own, so the one from the case before has to go first.
    Restart();
    log->Clear();
    ScoringTextureController* s = Strip();
    c.change(s);
    EXPECT_EQ(s->GetValueForPosition(c.position), 0.0f);
    EXPECT_EQ(log->Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Error - Value is outside limit - returning 0"});
    Color colour;
    float factor = -1;
    std::string text = "?";
    // Starts at a value that no fallback uses, so the zero limits below must have been written by
    // the call, although it returns false.
    Vector2 limits(9, 9);
    EXPECT_FALSE(s->GetScoringSectionDataForPosition(c.position, colour, factor, text, limits));
    EXPECT_EQ(limits, Vector2(0, 0));
    if (c.firstSection) {
      EXPECT_EQ(factor, 2.0f);
      EXPECT_EQ(text, "x2");
      EXPECT_EQ(colour, Color(1, 0, 0, 1));
    } else {
      EXPECT_EQ(factor, 0.0f);
      EXPECT_EQ(text, "");
      EXPECT_EQ(colour, Color::white());
    }
  }
}

}  // namespace
