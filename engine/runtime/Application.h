// Application-wide switches and facts: playing or not, quitting, frame rate, platform,
// language and the user's data folder.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform;
enum class SystemLanguage;

/// The running application.
class Application {
 public:
  /// True at run time; tests may clear it to reach edit-mode branches.
  static bool isPlaying();
  static void set_isPlaying(bool value);
  /// Runs the quit sequence at the end of the current frame.
  static void Quit();
  /// −1 for the platform default; the viewer caps its frame rate with it, headless runs ignore it.
  static int targetFrameRate();
  static void set_targetFrameRate(int value);
  /// The platform the game runs on (desktop in the viewer and headless).
  static RuntimePlatform platform();
  /// The device language.
  static SystemLanguage systemLanguage();
  /// The user's data folder (a temporary folder in tests).
  static std::filesystem::path dataPath();
  /// True while the application is in the background.
  static bool isPaused();
};

/// Vertical sync switch read by the viewer.
class QualitySettings {
 public:
  static int vSyncCount();
  static void set_vSyncCount(int value);
};

}  // namespace engine
