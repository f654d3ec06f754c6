// The main program's options: defaults, each option, and the lines that print the usage.
#include "apps/main/MainOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs lists of command-line words through the options parser and compares its result, its error
// text and the parsed values with what is expected. Each row of the table becomes one run of the
// parameterised test, which puts a program name in front of the row's words before parsing. Two
// plain tests cover what the table leaves out: the usage text, and the scene name that belongs to
// a game.
struct OptionsCase {
  const char* name;
  std::vector<const char*> args;
  bool ok;
  // Compared exactly, so a reworded message breaks its row. Empty on success, and also for --help,
  // which returns false with no error.
  const char* error;
  int levels;
  std::uint64_t seed;
  const char* prefs;
  bool autoplay;
  /// The autopilot's aim is to lose.
  bool toLose = false;
};

class MainOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(MainOptionsTest, Parses) {
  const OptionsCase& c = GetParam();
  std::vector<const char*> argv{"hc_main"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  hc_main::MainOptions o;
  std::string error;
  EXPECT_EQ(hc_main::ParseMainOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.ok);
  EXPECT_EQ(error, c.error);
  // After a refused parse only the result and the error count; the zeros in such rows are fillers
  // and are never compared.
  if (!c.ok) return;
  EXPECT_EQ(o.levels, c.levels);
  EXPECT_EQ(o.seed, c.seed);
  EXPECT_EQ(o.prefs, c.prefs);
  EXPECT_EQ(o.autoplay, c.autoplay);
  EXPECT_EQ(o.toLose, c.toLose);
  // No column is needed for this: successful rows either leave the game out or name painting.
  EXPECT_EQ(o.game, "painting");
}

// Number rows probe the edges: "3x" begins with a digit but is refused as a whole, and the
// 23-digit seed exceeds the 64-bit maximum of about 1.8e19.
const OptionsCase kCases[] = {
    {"Defaults", {}, true, "", 3, 1, "", false},
    {"Everything",
     {"--headless", "--autoplay", "--levels", "7", "--seed", "7", "--prefs", "/tmp/x", "--game", "painting"},
     true,
     "",
     7,
     7,
     "/tmp/x",
     true},
    // The aim after --autoplay is optional: a word that is no aim is the next option.
    {"AutoplayToLose", {"--autoplay", "lose", "--levels", "2"}, true, "", 2, 1, "", true, true},
    {"AutoplayToWin", {"--autoplay", "win"}, true, "", 3, 1, "", true, false},
    {"AutoplayBeforeAnOption", {"--autoplay", "--levels", "4"}, true, "", 4, 1, "", true, false},
    {"AutoplayAimNotAWord", {"--autoplay", "lost"}, false, "unknown option lost", 0, 0, "", false},
    {"UnknownGame", {"--game", "evolution2"}, false, "no game named 'evolution2'", 0, 0, "", false},
    {"GameWithoutName", {"--game"}, false, "--game needs a game name", 0, 0, "", false},
    {"NoLevels", {"--levels", "0"}, false, "--levels needs a count of 1 or more", 0, 0, "", false},
    {"LevelsNotANumber", {"--levels", "3x"}, false, "--levels needs a count of 1 or more", 0, 0, "", false},
    {"LevelsMissing", {"--levels"}, false, "--levels needs a count of 1 or more", 0, 0, "", false},
    {"NegativeSeed", {"--seed", "-1"}, false, "--seed needs a whole number of 0 or more", 0, 0, "", false},
    {"SeedTooLarge",
     {"--seed", "99999999999999999999999"},
     false,
     "--seed needs a whole number of 0 or more",
     0,
     0,
     "",
     false},
    {"EmptyPrefs", {"--prefs", ""}, false, "--prefs needs a folder", 0, 0, "", false},
    {"UnknownOption", {"--seconds", "5"}, false, "unknown option --seconds", 0, 0, "", false},
    {"Help", {"--help"}, false, "", 0, 0, "", false},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, MainOptionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainUsage, NamesTheGames) {
  EXPECT_NE(hc_main::MainUsage().find("games: painting, evolution"), std::string::npos);
}

TEST(MainOptionsGame, EachGameNamesTheSceneTheBootLoads) {
  const char* argv[] = {"hc_main", "--game", "evolution"};
  hc_main::MainOptions o;
  std::string error;
  // The 3 must match the length of argv. ASSERT ends the test here, so a refused parse is reported
  // once with its message.
  ASSERT_TRUE(hc_main::ParseMainOptions(3, argv, o, error)) << error;
  EXPECT_EQ(o.game, "evolution");
  EXPECT_EQ(hc_main::GameScene("evolution"), "GameplayScene_Ferrowake_Glyphon");
  EXPECT_EQ(hc_main::GameScene("painting"), "PaintingRunner");
  EXPECT_EQ(hc_main::GameScene("evolution2"), "");
}

}  // namespace
