// The main program's command line: the game, how many levels, the seed and the data folder.
#pragma once

#include <cstdint>
#include <string>

#include "apps/main/ViewerOptions.h"

namespace hc_main {

/// The options after parsing.
struct MainOptions {
  /// No window: play headless with the autopilot.
  bool headless = false;
  /// The autopilot plays; headless play turns it on anyway.
  bool autoplay = false;
  /// The autopilot plays to lose (`--autoplay lose`): into obstacles and away from pickups, declining
  /// second chances; for watching the loss screens and what follows them.
  bool toLose = false;
  /// Levels to finish before quitting.
  int levels = 3;
  std::uint64_t seed = 1;
  /// Data folder holding prefs.json; empty for the user's data folder.
  std::string prefs;
  std::string game = "painting";
  /// The window's options.
  ViewerOptions viewer;
};

/// The usage text, with the games there are.
std::string MainUsage();

/// The build list's scene of `game`, the one put at build index 1; empty for an unknown game.
std::string GameScene(const std::string& game);

/// Parses `argv`; false with `error` set (empty for --help) when the program is to print the usage and
/// exit 2.
bool ParseMainOptions(int argc, const char* const* argv, MainOptions& out, std::string& error);

}  // namespace hc_main
