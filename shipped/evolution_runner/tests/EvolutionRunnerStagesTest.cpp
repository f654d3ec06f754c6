// The evolution runner's stage logic as whole event traces, its one live instance, gate picture
// dealing, and the player's length table.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "engine/math/Random.h"
#include "engine/object/Destroy.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "levels/builders/tests/CurveTrackFixture.h"
#include "shipped/evolution_runner/FerrowakeEvolutionView.h"
#include "shipped/evolution_runner/FerrowakeGateData.h"
#include "shipped/evolution_runner/FerrowakePlayerController.h"
#include "shipped/evolution_runner/FerrowakePlayerEvolutionController.h"
#include "shipped/evolution_runner/FerrowakeReleaseAddOns.h"
#include "shipped/evolution_runner/Orvask2LevelController.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;

// Fixture with three stages of 5 pickups each, numbered 0 to 2. Each controller event is written
// to one shared trace as a word, so a test can compare which events were raised, with what values
// and in what order.
class EvolutionRunnerStages : public engine::testing::EngineTest {
 public:
  FerrowakePlayerEvolutionController* evo = nullptr;
  void SetUp() override {
    // The level data has to exist before Setup runs, because the stages and their pickup totals
    // come from it.
    Make("LevelData")->AddComponent<FerrowakeLevelData>()->EvolutionDataList = {
        {"Egg", 5}, {"Frog", 5}, {"Ape", 5}};
    evo = Make("Player")->AddComponent<FerrowakePlayerEvolutionController>();
    evo->Setup();
    // Listening starts after Setup, so nothing that Setup raises can get into a trace.
    evo->OnEvolve.AddListener([] { Trace("Evolve"); });
    evo->OnDevolve.AddListener([] { Trace("Devolve"); });
    evo->OnFullyDevolved.AddListener([] { Trace("FullyDevolved"); });
    evo->OnPositiveOffset.AddListener([] { Trace("Positive"); });
    evo->OnNegativeOffset.AddListener([] { Trace("Negative"); });
    evo->OnOffsetApplied.AddListener([](const std::string& text) { Trace("Text(" + text + ")"); });
    evo->OnEvolutionPickupCountChanged.AddListener(
        [](int c, int t) { Trace("Count(" + std::to_string(c) + "/" + std::to_string(t) + ")"); },
        ListenerKey::Owned(evo, __LINE__));
    evo->OnEvolutionStageIndexChanged.AddListener([](int s) { Trace("Stage(" + std::to_string(s) + ")"); },
                                                  ListenerKey::Owned(evo, __LINE__));
  }
};

// One row: the state to start from, the offsets applied in turn to the same controller, the whole
// trace they give together, and the state left at the end. With several offsets, each one starts
// from what the one before it left.
struct StepCase {
  const char* name;
  int stage, count;
  std::vector<int> offsets;
  std::string trace;
  int endStage, endCount;
};
// googletest picks this up to describe the parameter in failure messages; without it the row would
// be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class EvolutionRunnerStep : public EvolutionRunnerStages, public ::testing::WithParamInterface<StepCase> {};

TEST_P(EvolutionRunnerStep, OffsetsGiveEvents) {
  const StepCase& c = GetParam();
  // The start state is written straight into the fields, so getting there raises no events and
  // needs no earlier offsets.
  evo->_currentEvolutionStageIndex = c.stage;
  evo->_currentEvolutionPickupCount = c.count;
  TraceText(true);
  for (int offset : c.offsets) evo->ChangeEvolutionStep(offset);
  EXPECT_EQ(TraceText(), c.trace);
  EXPECT_EQ(evo->CurrentEvolutionStageIndex(), c.endStage);
  EXPECT_EQ(evo->CurrentEvolutionPickupCount(), c.endCount);
  EXPECT_EQ(Problems(), "");
}

// At 5 or more the count gives up 5 and moves up a stage: from 3, +4 makes 7, leaving 2 at stage
// 1. Below zero it borrows 5 and moves down: 2 - 4 = -2, leaving 3 at stage 0. Evolve or Devolve
// is raised per stage crossed, Count once per offset, Stage only if the stage changed.
// FullyDevolved comes only when the offset began at stage 0. The cap at the last stage is not
// applied by the offset that arrives there: +17 leaves 7/5, and the following +1 cuts it to 5.
const StepCase kStepCases[] = {
    {"PlusFourEvolves", 0, 3, {4}, "Positive Text(+4) Evolve Count(2/5) Stage(1)", 1, 2},
    {"MinusFourDevolves", 1, 2, {-4}, "Negative Text(-4) Devolve Count(3/5) Stage(0)", 0, 3},
    {"MinusFourAtTheFirstStageEmpties", 0, 2, {-4}, "Negative Text(-4) FullyDevolved Count(0/5)", 0, 0},
    {"PlusTwelveEvolvesTwice", 0, 0, {12}, "Positive Text(+12) Evolve Evolve Count(2/5) Stage(2)", 2, 2},
    {"ZeroIsANegativeOffsetThatChangesNothing", 1, 2, {0}, "Negative Text(+0) Count(2/5)", 1, 2},
    {"AtTheLastStageTheBarFillsAndStops", 2, 3, {4}, "Positive Text(+4) Count(5/5)", 2, 5},
    {"AnOverflowAtTheLastStageIsCutBack",
     0,
     0,
     {17, 1},
     "Positive Text(+17) Evolve Evolve Count(7/5) Stage(2) Positive Text(+1) Count(5/5)",
     2,
     5},
    {"ALargeDeficitDevolvesThroughStages",
     2,
     1,
     {-8},
     "Negative Text(-8) Devolve Devolve Count(3/5) Stage(0)",
     0,
     3},
    {"ADeficitBeyondStageZeroStopsAtZero",
     2,
     1,
     {-30},
     "Negative Text(-30) Devolve Devolve Count(0/5) Stage(0)",
     0,
     0},
    {"TwoTensAndOneTwentyEndAlikeByOtherRoads",
     0,
     0,
     {10, 10},
     "Positive Text(+10) Evolve Evolve Count(0/5) Stage(2) Positive Text(+10) Count(5/5)",
     2,
     5},
    {"OneTwenty", 0, 0, {20}, "Positive Text(+20) Evolve Evolve Count(10/5) Stage(2)", 2, 10},
};

// Row names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, EvolutionRunnerStep, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no stages there is no total to measure the count against, so the offset is refused before
// any event is raised: the call returns false, the count stays 0 and one problem names the dropped
// offset.
TEST_F(EvolutionRunnerStages, AnEmptyStageListChangesNothing) {
  evo->_evolutionDataList.clear();
  TraceText(true);
  EXPECT_FALSE(evo->ChangeEvolutionStep(4));
  EXPECT_EQ(TraceText(), "");
  EXPECT_EQ(evo->CurrentEvolutionPickupCount(), 0);
  EXPECT_EQ(Problems(),
            "FerrowakePlayerEvolutionController - the stage list is empty; the offset 4 is not applied\n");
}

// The stage models at a win: the end screen gets the reached stage, "Level UI" goes, the model wins
// and the end-of-level ads are asked.
class EvolutionRunnerStageModels : public EvolutionRunnerStages {
 protected:
  FerrowakePlayerController* player = nullptr;
  engine::GameObject* models[3] = {};
  // Puts the player and visual controllers on the evolution controller's own object and gives the
  // visual one model per stage. Call it before raising a win; a test that wants an end screen
  // creates it first, as the closing Step already runs the components.
  void Build() {
    player = evo->gameObject()->AddComponent<FerrowakePlayerController>();
    auto* visual = evo->gameObject()->AddComponent<FerrowakePlayerEvolutionVisualController>();
    visual->_evolutionController = engine::Ref<FerrowakePlayerEvolutionController>(evo);
    visual->_playerController = engine::Ref<FerrowakePlayerController>(player);
    for (int i = 0; i < 3; ++i) {
      models[i] = Make("Model " + std::to_string(i), evo->transform());
      auto* stage = models[i]->AddComponent<FerrowakePlayerEvolutionVisualStageController>();
      stage->_modelObject = engine::Ref<engine::GameObject>(models[i]);
      // List position is the stage number, so the models must be added in stage order.
      visual->_stageControllerList.emplace_back(stage);
    }
    Make("Level UI");
    Step();
  }
};

// Follows a win from the evolution controller through the visual controller to the end screen. The
// single problem shows that the reached stage was handed over: stage n takes end picture n-1 and
// more picture n, so stage 1 needs arrays of at least 1 and 2.
TEST_F(EvolutionRunnerStageModels, TheWinShowsTheReachedStageOnTheEndScreen) {
  auto* show = Make("End")->AddComponent<GameOverShow>();
  show->showCanvas = engine::Ref<engine::GameObject>(Make("ShowCanvas"));
  show->otherCanvas = engine::Ref<engine::GameObject>(Make("OtherCanvas"));
  Build();
  // Exactly 5 from an empty bar is enough to evolve, which brings stage 1 with a count of 0.
  evo->ChangeEvolutionStep(5);
  EXPECT_TRUE(models[1]->activeSelf());
  EXPECT_FALSE(models[0]->activeSelf());
  // Drops the requests made while building, so the later comparison sees just those of the win.
  sdk().requests.clear();
  player->OnGameWon.Invoke();
  // Stage 1 is an early stage: its pictures' canvas shows (the arrays are empty here: one error).
  EXPECT_TRUE(show->showCanvas->activeSelf());
  EXPECT_FALSE(show->otherCanvas->activeSelf());
  EXPECT_EQ(engine::GameObject::Find("Level UI"), nullptr);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowInterstitial ShowBigNative");
  EXPECT_EQ(Problems(), "GameOverShow - stage 1 needs 1 end and 2 more pictures, the arrays hold 0 and 0\n");
}

// The end screen is optional: its absence is reported once, and hiding the level UI and asking for
// the ads must still happen.
TEST_F(EvolutionRunnerStageModels, WithoutAnEndScreenTheWinWarnsAndGoesOn) {
  Build();
  sdk().requests.clear();
  player->OnGameWon.Invoke();
  EXPECT_EQ(engine::GameObject::Find("Level UI"), nullptr);
  EXPECT_EQ(sdk().RequestsText(), "HideBanner ShowInterstitial ShowBigNative");
  EXPECT_EQ(Problems(), "FerrowakePlayerEvolutionVisualController - no end screen (GameOverShow) to fill\n");
}

// The first controller keeps the instance, and the later one takes its whole game object away with
// it by the end of the next step.
TEST_F(EvolutionRunnerStages, ASecondLiveInstanceRemovesItself) {
  EXPECT_EQ(FerrowakePlayerEvolutionController::Instance().get(), evo);
  auto* second = Make("Second")->AddComponent<FerrowakePlayerEvolutionController>();
  // A Ref turns false once its object is destroyed, so it can still be tested after the step, when
  // a raw pointer would dangle.
  engine::Ref<engine::GameObject> secondObject(second->gameObject());
  Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(FerrowakePlayerEvolutionController::Instance().get(), evo);
}

// Destroy takes effect later, so for a moment both players exist. The new one must take over the
// instance at once rather than remove itself as a duplicate, and the old one's removal during the
// step must not clear the instance again.
TEST_F(EvolutionRunnerStages, ANewPlayerReplacesOneAwaitingDestruction) {
  engine::Destroy(evo->gameObject());
  auto* next = Make("Next")->AddComponent<FerrowakePlayerEvolutionController>();
  engine::Ref<FerrowakePlayerEvolutionController> nextRef(next);
  EXPECT_EQ(FerrowakePlayerEvolutionController::Instance().get(), next);
  Step();
  EXPECT_TRUE(nextRef);
  EXPECT_EQ(FerrowakePlayerEvolutionController::Instance().get(), next);
}

// ---- Gate pictures ----

class EvolutionRunnerGates : public engine::testing::EngineTest {
 public:
  FerrowakeGateData* data = nullptr;
  void SetUp() override {
    data = Make("GateData")->AddComponent<FerrowakeGateData>();
    auto set = [](std::string id, bool random, std::vector<std::string> pictures) {
      FerrowakeGateData::FerrowakeGateDataSet s;
      s.ID = std::move(id);
      s.UseRandomSampling = random;
      for (auto& p : pictures) s.SpriteList.push_back({p, {}});
      return s;
    };
    auto animals = set("animals", true, {"Cat", "Dog", "Owl"});
    auto ordered = set("ordered", false, {"One", "Two"});
    auto empty = set("empty", false, {});
    data->_dataSetList = {animals, ordered, empty};
  }
  // Takes the next picture through the shared instance, as a gate would, and returns its ID, or
  // "-" if the set gives none. Each call advances the set's sampling.
  std::string Next(const std::string& id) {
    const auto* d = FerrowakeGateData::Instance()->GetDataForID(id);
    return d ? d->ID : "-";
  }
};

// Random sampling works like a shuffled deck: three calls use up the three animals, and the fourth
// starts a new deal. Several seeds are tried so that one lucky order cannot pass for the rule.
TEST_F(EvolutionRunnerGates, RandomSamplingDealsEveryPictureOnceBeforeRepeating) {
  for (int seed : {1, 2, 3, 4}) {
    engine::Random::InitState(seed);
    // Forgets the current deal, so each seed starts with a full set of its own.
    data->_dataSetList[0]._indicesList.clear();
    // A set drops duplicates, so it equals the three names only if the three calls gave three
    // different pictures.
    std::set<std::string> firstThree{Next("animals"), Next("animals"), Next("animals")};
    EXPECT_EQ(firstThree, (std::set<std::string>{"Cat", "Dog", "Owl"})) << seed;
    std::set<std::string> nextThree{Next("animals"), Next("animals"), Next("animals")};
    EXPECT_EQ(nextThree, (std::set<std::string>{"Cat", "Dog", "Owl"})) << seed;
  }
}

// With two pictures the third call wraps round to the first.
TEST_F(EvolutionRunnerGates, OrderedSamplingCycles) {
  EXPECT_EQ(Next("ordered") + " " + Next("ordered") + " " + Next("ordered"), "One Two One");
}

TEST_F(EvolutionRunnerGates, AnUnknownSetOrAnEmptySetKeepsTheGatesPicture) {
  auto* sprite = engine::CreateAsset<engine::Sprite>("Editor");
  engine::GameObject* gate = Make("Gate");
  // Kept inactive while it is wired up, so that the controller first asks for a picture when its
  // renderer and ID are in place.
  gate->SetActive(false);
  auto* renderer = gate->AddComponent<engine::SpriteRenderer>();
  renderer->set_sprite(sprite);
  auto* controller = gate->AddComponent<FerrowakeGateDataController>();
  controller->_spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
  controller->_dataId = "missing";
  gate->SetActive(true);
  EXPECT_EQ(renderer->sprite(), sprite);
  // Switching the component off and on makes it ask again, now with the other ID; the two problems
  // at the end show one lookup per enabling.
  controller->set_enabled(false);
  controller->_dataId = "empty";
  controller->set_enabled(true);
  EXPECT_EQ(renderer->sprite(), sprite);
  EXPECT_EQ(Problems(),
            "FerrowakeGateData - no gate set with ID \"missing\"\n"
            "FerrowakeGateData - the gate set \"empty\" has no pictures\n");
}

// ---- The player's length table ----

class EvolutionRunnerLengthTable : public engine::testing::EngineTest {};

// The track is straight and 40 long with evenly spaced points, so the parameter is close to
// distance / 40: 10 gives 0.25 and 30 gives 0.75. Distances past the end, such as 55, are held at
// 1.
TEST_F(EvolutionRunnerLengthTable, DistanceToCurveParameter) {
  auto* level = Make("Level")->AddComponent<Orvask2LevelController>();
  level->MeshGenerator = curve_testing::StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});
  level->MeshGenerator->GenerateMesh();
  auto* player = Make("Player")->AddComponent<FerrowakePlayerController>();
  player->Setup(level);
  // An ASSERT, because the checks below read the last entry and must not run on an empty table.
  ASSERT_EQ(player->_tLengthList.size(), 100u);
  EXPECT_FLOAT_EQ(player->GetTForDistance(0), 0.0f);
  EXPECT_NEAR(player->GetTForDistance(10), 0.25f, 1e-3f);
  EXPECT_NEAR(player->GetTForDistance(30), 0.75f, 1e-3f);
  EXPECT_FLOAT_EQ(player->GetTForDistance(player->_tLengthList.back().y), 1.0f);
  EXPECT_FLOAT_EQ(player->GetTForDistance(55), 1.0f);
  EXPECT_GE(player->RunLength(), player->_tLengthList.back().y);
}

// The track's reported length and the table's last distance are measured separately and can
// disagree. Here they are set half a unit apart, and the player must still get past the finish.
TEST_F(EvolutionRunnerLengthTable, ARunShorterThanTheTableStillFinishes) {
  auto* level = Make("Level")->AddComponent<Orvask2LevelController>();
  level->MeshGenerator = curve_testing::StraightTrack(Make("Track"), {{0, 0, 0}, {0, 0, 20}});
  level->MeshGenerator->GenerateMesh();
  auto* player = Make("Player")->AddComponent<FerrowakePlayerController>();
  player->Setup(level);
  // A track length below the table's chord sum, as a coarse PointCount gives.
  level->MeshGenerator->TotalLength = player->_tLengthList.back().y - 0.5f;
  // Lets the player run without waiting for input, which the test does not supply.
  player->AllowMovementOnFirstInput = false;
  player->CanMove = true;
  // The 20 units must be covered within these three seconds, so a much slower default speed would
  // fail the test without the finish logic being at fault.
  StepSeconds(3);
  EXPECT_TRUE(player->IsMovingForwardAfterFinishLine);
}

}  // namespace
