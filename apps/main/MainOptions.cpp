// Parses the main program's options; numbers are whole and in range, or the usage is printed.
#include "apps/main/MainOptions.h"

#include <cerrno>
#include <cstdlib>

namespace hc_main {

namespace {

// Turns the command line into a MainOptions and maps each game name to the scene to load. One
// table of games feeds the usage text, the check of --game and the scene lookup, so a new row
// reaches all three. Parsing goes from left to right, offers words it does not know to the
// viewer's parser, and stops at the first bad one; options read before it stay set in the output.
struct Game {
  const char* name;
  const char* scene;
};
// Each game and the build list's scene that the boot scene loads for it.
const Game kGames[] = {{"painting", "PaintingRunner"}, {"evolution", "GameplayScene_Ferrowake_Glyphon"}};

// Leaves `out` alone on failure. As strtoll does, it accepts leading blanks and a sign.
bool ParseWhole(const std::string& text, long long low, long long high, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The whole text must be used up: 12x stops at the x and is refused. A number too big for long
  // long sets errno, which is why it is cleared before the call.
  if (errno != 0 || !end || *end != 0 || v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace

std::string MainUsage() {
  std::string games;
  for (const Game& g : kGames) games += std::string(games.empty() ? "" : ", ") + g.name;
  return "usage: hc_main [--headless] [--autoplay [win|lose]] [--levels N] [--seed N] [--prefs DIR]\n"
         "               [--game NAME] [--size WxH] [--frames N] [--screenshot FILE]\n"
         "  --levels N   levels to finish before quitting (default 3)\n"
         "  --seed N     seed of the game's random numbers (default 1)\n"
         "  --prefs DIR  data folder holding prefs.json (default: the user's data folder)\n"
         "  --game NAME  the game to play (default painting); games: " +
         games + "\n" + ViewerUsage();
}

std::string GameScene(const std::string& game) {
  for (const Game& g : kGames)
    if (game == g.name) return g.scene;
  // An empty name tells the caller that the game is unknown.
  return {};
}

bool ParseMainOptions(int argc, const char* const* argv, MainOptions& out, std::string& error) {
  error.clear();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    long long n = 0;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
      // An aim may follow; any other word is an option of its own.
      if (hasValue && (std::string(argv[i + 1]) == "win" || std::string(argv[i + 1]) == "lose"))
        out.toLose = std::string(argv[++i]) == "lose";
    } else if (a == "--levels") {
      // The value is consumed inside the condition, but only once hasValue has shown that it
      // exists.
      if (!hasValue || !ParseWhole(argv[++i], 1, 1000000, n))
        return error = "--levels needs a count of 1 or more", false;
      // The upper limit of 1000000 keeps this cast from losing anything.
      out.levels = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!hasValue || !ParseWhole(argv[++i], 0, 9223372036854775807LL, n))
        return error = "--seed needs a whole number of 0 or more", false;
      out.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--prefs") {
      if (!hasValue || std::string(argv[i + 1]).empty()) return error = "--prefs needs a folder", false;
      out.prefs = argv[++i];
    } else if (a == "--game") {
      if (!hasValue) return error = "--game needs a game name", false;
      out.game = argv[++i];
      bool known = false;
      for (const Game& g : kGames) known = known || out.game == g.name;
      if (!known) return error = "no game named '" + out.game + "'", false;
    } else if (auto taken = ParseViewerOption(argc, argv, i, out.viewer, error);
               taken != ViewerOptionResult::NotMine) {
      // The viewer's parser was handed `error` and has the say on its own options; only words it
      // does not claim reach the tests below.
      if (taken == ViewerOptionResult::Error) return false;
    } else if (a == "--help" || a == "-h") {
      // False with an empty error: that is how help differs from a mistake.
      return false;
    } else {
      return error = "unknown option " + a, false;
    }
  }
  return true;
}

}  // namespace hc_main
