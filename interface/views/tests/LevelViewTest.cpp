// The level view: prefix and number, the bonus count, and the node row, from a case table.
#include "interface/views/LevelView.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/gameplay/GameplayManager.h"
#include "core/levels/LevelDataManager.h"
#include "core/levels/LevelManager.h"
#include "core/testing/GameSceneTest.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

// Builds a level manager and a hand-wired view, then compares the labels and the node row as
// strings. Build comes first because it fills the pointers the tests use; an index set before Step
// is picked up when the view starts, and one set afterwards arrives through the manager's event.
// The number uses a plain label and the prefix a rich one, so both ways of writing a label are
// exercised.
class LevelViewScene : public engine::testing::EngineTest {
 public:
  LevelManager* levels = nullptr;
  LevelView* view = nullptr;
  engine::Text* number = nullptr;
  engine::RichText* prefix = nullptr;

  void Build(int nodes, bool bonus, int mod) {
    auto* list = engine::CreateAsset<LevelDataManager>("Levels");
    auto* level = engine::CreateAsset<core_testing::TestLevelSO>("L0");
    level->Record->LevelDataAreaString = "x";
    // One level is enough even for index 9, since the number and the row are worked out from the
    // index and not from level contents.
    list->LevelData.emplace_back(level);
    levels = Make("LevelManager")->AddComponent<LevelManager>();
    levels->LevelDataManager = engine::Ref<LevelDataManager>(list);
    levels->UseBonusLevels = bonus;
    levels->BonusLevelMod = mod;
    engine::GameObject* ui = Make("Level UI");
    view = ui->AddComponent<LevelView>();
    number = Make("Number", ui->transform())->AddComponent<engine::Text>();
    prefix = Make("Prefix", ui->transform())->AddComponent<engine::RichText>();
    view->LevelText = engine::Ref<engine::Text>(number);
    view->LevelPrefixText_Glyphon = engine::Ref<engine::RichText>(prefix);
    for (int i = 0; i < nodes; ++i) {
      engine::GameObject* n = Make("Node " + std::to_string(i), ui->transform());
      auto* node = n->AddComponent<LevelAreaNode>();
      node->BGImage = engine::Ref<engine::Image>(Make("BG", n->transform())->AddComponent<engine::Image>());
      node->FillImage =
          engine::Ref<engine::Image>(Make("Fill", n->transform())->AddComponent<engine::Image>());
      view->LevelAreaNodeList.emplace_back(node);
    }
  }
  // "S" for a selected background, "F" for an active fill, "." otherwise, one pair per node.
  std::string Nodes() const {
    std::string out;
    for (const auto& node : view->LevelAreaNodeList) {
      // Colours are compared with the node's own settings, so the result does not depend on
      // particular colour values.
      out += node->BGImage->color() == node->BGSelectedColor ? "S" : ".";
      out += node->FillImage->color() == node->FillActiveColor ? "F" : ".";
      out += " ";
    }
    // Drops the trailing space. The check matters with no nodes, as pop_back on an empty string is
    // undefined.
    if (!out.empty()) out.pop_back();
    return out;
  }
};

struct ViewCase {
  const char* name;
  int nodes;
  bool bonus;
  int mod;
  int index;
  std::string number;
  std::string nodesAfterIndex;
  std::string nodesAfterWin;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class LevelViewCases : public LevelViewScene, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(LevelViewCases, IndexAndWinDrawTheView) {
  const ViewCase& c = GetParam();
  Build(c.nodes, c.bonus, c.mod);
  // Set before the first Step, so these cases check the view's initial draw.
  levels->set_CurrentLevelIndex(c.index);
  Step();
  EXPECT_EQ(prefix->text(), "关卡");
  EXPECT_EQ(number->text(), c.number);
  EXPECT_EQ(Nodes(), c.nodesAfterIndex);
  // Called directly because Build makes no gameplay manager to raise the event.
  view->OnGameWon(c.index);
  EXPECT_EQ(Nodes(), c.nodesAfterWin);
  EXPECT_EQ(Problems(), "");
}

// Index 6 in a row of five shows 6 + 1 = 7 and selects node 6 % 5 = 1, with node 0 filled before
// it. Bonus index 9 shows (9 + 1) / 5 = 2 and selects node 4. Index 5 with bonuses on is no bonus
// level, so it shows 6 and the row starts again.
const ViewCase kViewCases[] = {
    {"FirstLevel", 5, false, 5, 0, "1", "S. .. .. .. ..", "SF .. .. .. .."},
    {"SeventhLevelInARowOfFive", 5, false, 5, 6, "7", ".F S. .. .. ..", ".F SF .. .. .."},
    {"LastNodeOfTheRow", 5, false, 5, 4, "5", ".F .F .F .F S.", ".F .F .F .F SF"},
    {"BonusFifthLevelShowsTheFirstBonus", 5, true, 5, 4, "1", ".F .F .F .F S.", ".F .F .F .F SF"},
    {"BonusTenthLevelShowsTheSecondBonus", 5, true, 5, 9, "2", ".F .F .F .F S.", ".F .F .F .F SF"},
    {"AfterABonusTheNumberIsPlain", 5, true, 5, 5, "6", "S. .. .. .. ..", "SF .. .. .. .."},
    {"BonusOffShowsThePlainNumber", 5, false, 5, 4, "5", ".F .F .F .F S.", ".F .F .F .F SF"},
    {"NoNodesDrawOnlyTheNumber", 0, false, 5, 3, "4", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, LevelViewCases, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelViewScene, ABonusModOfZeroDividesNothing) {
  // Bonus levels are on but the mod is 0, so index 4 must fall back to 4 + 1 = 5.
  Build(0, true, 0);
  levels->set_CurrentLevelIndex(4);
  Step();
  EXPECT_EQ(number->text(), "5");
  // The manager's report is expected exactly once.
  EXPECT_EQ(Problems(), "LevelManager.BonusLevelMod is 0; no level is a bonus level\n");
}

TEST_F(LevelViewScene, TheViewFollowsIndexChanges) {
  Build(3, false, 5);
  levels->set_CurrentLevelIndex(0);
  Step();
  // No Step follows, so the redraw must happen within the setter. Index 3 wraps to node 0 of
  // three, and no earlier node stays filled.
  levels->set_CurrentLevelIndex(3);
  EXPECT_EQ(number->text(), "4");
  EXPECT_EQ(Nodes(), "S. .. ..");
}

}  // namespace
