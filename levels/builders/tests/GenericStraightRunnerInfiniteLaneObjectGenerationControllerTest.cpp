// The endless object line past the finish line: where it starts, how it keeps ahead of the
// source, what it removes behind it, lanes, and designer values that could never advance it.
#include "levels/builders/GenericStraightRunnerInfiniteLaneObjectGenerationController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/Format.h"
#include "engine/math/Random.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/GenericStraightRunnerLevelController.h"

namespace {

using Generator = GenericStraightRunnerInfiniteLaneObjectGenerationController;
using engine::Vector3;

// Runs the endless line generator in a scene whose lane level has its finish line at z 40, and
// compares the live objects' x and z with scripted random picks. With the default values an object
// takes 10 units of line: from 45 the first one stands at 50 and the end of the line moves to 55.
// A frame keeps adding objects until that end is at least 50 ahead of the source.
class EndlessLine : public engine::testing::EngineTest {
 protected:
  engine::Transform* source = nullptr;
  engine::Transform* parent = nullptr;
  engine::Transform* finish = nullptr;
  engine::GameObject* coin = nullptr;

  void SetUp() override {
    auto* builder = Make("Builder")->AddComponent<GenericStraightRunnerLevelController>();
    finish = Make("Finish")->transform();
    finish->set_position(Vector3(0, 0, 40));
    builder->FinishLineTransform = finish;
    source = Make("Player")->transform();
    parent = Make("Line")->transform();
    coin = engine::CreateTemplate("Coin");
  }
  // The start position is fixed inside AddComponent, since the tests read it before any frame has
  // run. A finish line therefore has to be wired up, or taken away, before this call; the fields
  // set here only need to be in place before the first frame.
  Generator* Add() {
    auto* generator = Make("Generator")->AddComponent<Generator>();
    generator->_myTransform = parent;
    generator->_sourceTransform = source;
    generator->_objectPrefab = coin;
    return generator;
  }
  // "(x,z) …" of the live objects in the generator's list.
  static std::string Line(const Generator& generator) {
    std::string out;
    for (const auto& t : generator._instanceList) {
      if (!t) continue;
      const Vector3 p = t->position();
      // Adding 0.0f turns a negative zero into plain zero, so the centre lane has one spelling.
      out += (out.empty() ? "(" : " (") + engine::FormatNumber(p.x + 0.0f) + "," + engine::FormatNumber(p.z) +
             ")";
    }
    return out;
  }
};

TEST_F(EndlessLine, StartsPastTheFinishAndKeepsAheadOfTheSource) {
  Generator* generator = Add();
  EXPECT_EQ(generator->_lastPickupZPosition, 45.0f);
  engine::Random::source().Script({0.0f});
  Step();
  EXPECT_EQ(Line(*generator), "(-2,50)");
  EXPECT_EQ(generator->_lastPickupZPosition, 55.0f);
  Step();  // still 50 ahead: nothing new
  EXPECT_EQ(generator->_instanceList.size(), 1u);

  source->set_position(Vector3(0, 0, 20));
  // One random value is used per object: 0.5 picks the middle lane at x 0 and 1.0 the last at x 2.
  // From 55 the end goes to 65 and 75, which is 55 ahead of the source at 20, so two objects are
  // enough.
  engine::Random::source().Script({0.5f, 1.0f});
  Step();
  EXPECT_EQ(Line(*generator), "(-2,50) (0,60) (2,70)");
  EXPECT_EQ(parent->childCount(), 3);

  // Objects more than 10 behind the source go when the line grows.
  source->set_position(Vector3(0, 0, 65));
  // Four values for four objects: the end goes from 75 to 115, exactly 50 ahead of 65, and stops
  // there.
  engine::Random::source().Script({0.0f, 0.0f, 0.0f, 0.0f});
  Step();
  EXPECT_EQ(Line(*generator), "(0,60) (2,70) (-2,80) (-2,90) (-2,100) (-2,110)");
  EXPECT_EQ(generator->_lastPickupZPosition, 115.0f);
  EXPECT_EQ(parent->childCount(), 6);
  EXPECT_EQ(Problems(), "");
}

TEST_F(EndlessLine, LanesAreCentredForAnEvenCount) {
  Generator* generator = Add();
  generator->_laneCount = 2;
  generator->_forwardOffset = 60;
  // Two lanes stand 2 apart around x 0. The offset of 60 asks for a second object in the same
  // frame, because 55 is not yet 60 ahead.
  engine::Random::source().Script({0.0f, 1.0f});
  Step();
  EXPECT_EQ(Line(*generator), "(-1,50) (1,60)");
}

TEST_F(EndlessLine, DisabledItLeavesItsObjectsAndLaysNoMore) {
  Generator* generator = Add();
  Step();
  generator->set_enabled(false);
  source->set_position(Vector3(0, 0, 500));
  StepFrames(3);
  EXPECT_EQ(generator->_instanceList.size(), 1u);
  EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(EndlessLine, WithoutALaneLevelTheLineStartsWhereItWas) {
  finish->gameObject()->SetActive(false);
  for (auto* builder : engine::FindObjectsOfType<GenericStraightRunnerLevelController>())
    builder->FinishLineTransform = nullptr;
  Generator* generator = Add();
  EXPECT_EQ(generator->_lastPickupZPosition, 100.0f);
  EXPECT_EQ(Problems(),
            "Infinite Lane Objects - no lane level controller with a finish line in the scene; the line "
            "starts at z "
            "100\n");
}

// Length plus gap is the step: 0 + 0 never moves the end and -6 + 5 moves it back by 1, so a loop
// filling the line up to the offset could not finish.
struct StuckCase {
  const char* name;
  float length;
  float gap;
  int lanes;
  bool prefab;
};

TEST_F(EndlessLine, ValuesThatCannotAdvanceTheLineWarnOnceAndLayNothing) {
  const StuckCase cases[] = {
      {"ZeroStep", 0, 0, 3, true},
      {"BackwardStep", -6, 5, 3, true},
      {"NoLanes", 5, 5, 0, true},
      {"NoTemplate", 5, 5, 3, false},
  };
  for (const StuckCase& c : cases) {
    log->Clear();
    Generator* generator = Add();
    generator->_objectPrefabLength = c.length;
    generator->_offsetBetweenObjects = c.gap;
    generator->_laneCount = c.lanes;
    if (!c.prefab) generator->_objectPrefab = nullptr;
    StepFrames(3);
    EXPECT_TRUE(generator->_instanceList.empty()) << c.name;
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u) << c.name;
    // Switched off so that this generator adds nothing to the next case's warning count.
    generator->gameObject()->SetActive(false);
  }
}

}  // namespace
