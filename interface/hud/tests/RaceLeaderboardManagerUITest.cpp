// The race leaderboard at the level's end: rows filled in the provider's order with the
// player's row highlighted, too few entries leaving the rows as they were, and no provider.
#include "interface/hud/RaceLeaderboardManagerUI.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/testing/GameSceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

// Checks that the leaderboard draws its rows when the level stops, and that running frames alone
// leaves them untouched. Build describes a scene with a board, its rows and, if wanted, a
// provider, then loads it. A test then fills the provider's racers, stops the level through the
// manager and compares Rows(), a one-line picture of names and highlights, with the expected text.
// A second fixture has no gameplay manager and checks the messages logged in that case.
struct Racer : IEntityID {
  Racer(std::string n, bool p) : name(std::move(n)), player(p) {}
  std::string name;
  bool player = false;
  bool IsPlayer() const override { return player; }
  std::string GetName() const override { return name; }
};

class TestLeaderboardProvider : public AbstractRaceLeaderboardDataProvider {
 public:
  std::vector<Racer> racers;
  std::vector<const IEntityID*> GetEntityIDList() override {
    std::vector<const IEntityID*> out;
    // The pointers lead into the racers vector, so a list handed out goes stale once racers is
    // reassigned or grows.
    for (const Racer& r : racers) out.push_back(&r);
    return out;
  }
};

class RaceLeaderboardTest : public core_testing::GameSceneTest {
 public:
  RaceLeaderboardManagerUI* board = nullptr;
  TestLeaderboardProvider* provider = nullptr;

  // The fields are filled inside the lambda, which runs during Load, so board and provider can be
  // used once Build has returned and not before. Without a provider the pointer stays null and
  // DataProvider stays unset.
  void Build(int rows, bool withProvider) {
    configure = [this, rows, withProvider] {
      engine::GameObject* root = engine::GameObject::Create("Leaderboard");
      board = root->AddComponent<RaceLeaderboardManagerUI>();
      if (withProvider) {
        provider = root->AddComponent<TestLeaderboardProvider>();
        board->DataProvider = engine::Ref<AbstractRaceLeaderboardDataProvider>(provider);
      }
      for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Row " + std::to_string(i), root->transform());
        auto* element = row->AddComponent<RaceLeaderboardElementUI>();
        auto* text = row->AddComponent<engine::Text>();
        // The placeholder and the canvas, left enabled, mark an untouched row: it reads as "-*" in
        // Rows().
        text->set_text("-");
        auto* highlight =
            engine::GameObject::Create("Selection", row->transform())->AddComponent<engine::Canvas>();
        element->NameText = engine::Ref<engine::Text>(text);
        element->PlayerSelectionCanvas = engine::Ref<engine::Canvas>(highlight);
        board->RaceLeaderboardElementUIList.emplace_back(element);
      }
    };
    Load();
  }
  // "name*" for a highlighted row, "name" otherwise, rows joined by spaces.
  std::string Rows() const {
    std::string out;
    for (const auto& row : board->RaceLeaderboardElementUIList)
      out += row->NameText->text() + (row->PlayerSelectionCanvas->enabled() ? "*" : "") + " ";
    if (!out.empty()) out.pop_back();
    return out;
  }
};

struct BoardCase {
  const char* name;
  std::vector<Racer> racers;
  std::string rows;
};
// Lets a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class RaceLeaderboardCases : public RaceLeaderboardTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(RaceLeaderboardCases, TheLevelsStopFillsTheRows) {
  Build(3, true);
  provider->racers = GetParam().racers;
  manager->Stop();
  EXPECT_EQ(Rows(), GetParam().rows);
  EXPECT_EQ(Problems(), "");
}

// Each case is played on three rows: two racers change nothing, while four fill the rows with the
// first three and the fourth is dropped, highlight included.
const BoardCase kBoardCases[] = {
    {"FewerEntriesThanRowsLeaveTheRows", {{"Ann", false}, {"Bo", true}}, "-* -* -*"},
    {"ExactlyAsManyEntriesAsRows", {{"Ann", true}, {"Bo", false}, {"Cy", false}}, "Ann* Bo Cy"},
    {"MoreEntriesShowTheFirstAndMarkThePlayer",
     {{"Ann", false}, {"Bo", true}, {"Cy", false}, {"Di", false}},
     "Ann Bo* Cy"},
    {"ThePlayerBeyondTheLastRowIsNotMarked",
     {{"Ann", false}, {"Bo", false}, {"Cy", false}, {"Me", true}},
     "Ann Bo Cy"},
};
// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RaceLeaderboardCases, ::testing::ValuesIn(kBoardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaceLeaderboardTest, OnlyAStopRedraws) {
  Build(2, true);
  provider->racers = {{"Ann", false}, {"Bo", true}};
  // The racers are already in place, so a board that redrew in its frame update would show them
  // here.
  StepFrames(3);
  EXPECT_EQ(Rows(), "-* -*");
  manager->Stop();
  EXPECT_EQ(Rows(), "Ann Bo*");
}

TEST_F(RaceLeaderboardTest, WithoutAProviderNothingIsDrawnAndItIsReportedOnce) {
  Build(2, false);
  manager->Stop();
  // The second stop shows that the missing provider is logged once, not once per stop.
  manager->Stop();
  EXPECT_EQ(Rows(), "-* -*");
  EXPECT_EQ(Problems(), "RaceLeaderboardManagerUI - DataProvider is not set; the leaderboard is not drawn\n");
}

}  // namespace

namespace {

class RaceLeaderboardWithoutManager : public engine::testing::EngineTest {};

TEST_F(RaceLeaderboardWithoutManager, ASceneWithoutAGameplayManagerIsReported) {
  auto* board = Make("Leaderboard")->AddComponent<RaceLeaderboardManagerUI>();
  StepFrames(3);
  board->OnGameStop();  // still callable by hand, and still without a provider
  EXPECT_EQ(Problems(),
            "No GameplayManager in the scene; RaceLeaderboardManagerUI.Start skipped\n"
            "RaceLeaderboardManagerUI - DataProvider is not set; the leaderboard is not drawn\n");
}

}  // namespace
