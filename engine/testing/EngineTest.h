// The test harness every test of the project builds on: a fresh runtime with a seeded
// random source, a temporary data folder and preferences file, a captured log, scripted
// input, frame stepping helpers and event traces compared as whole strings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/sdk/ScriptedChannelSdk.h"

namespace engine::testing {

/// Records an event trace of the current runtime; tests compare it as one string.
class TraceRecorder : public RuntimeService {
 public:
  /// Appends one event.
  void Add(std::string event) { events.push_back(std::move(event)); }
  /// Events joined by single spaces.
  std::string Text() const;
  void Clear() { events.clear(); }
  std::vector<std::string> events;
};

/// Appends `event` to the current runtime's trace.
void Trace(const std::string& event);
/// The current runtime's trace as one string, and clears it when `clear` is set.
std::string TraceText(bool clear = false);
/// The clip names the current runtime's recording audio backend started since the last call,
/// space-separated; the record is cleared.
std::string TakePlayedClips();

/// A temporary folder removed when the object goes away.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// Base fixture: `rt` is a fresh runtime, `log` captures everything logged.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  /// One frame of `dt` seconds (default 1/60).
  void Step(float dt = 1.0f / 60.0f) { rt->Step(dt); }
  /// `n` frames.
  void StepFrames(int n, float dt = 1.0f / 60.0f) { rt->StepFrames(n, dt); }
  /// Frames until `seconds` of unscaled time passed.
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f) { rt->StepSeconds(seconds, dt); }
  /// A new runtime on the same data folder and preferences file (the old one is torn down without quitting).
  void Restart();
  /// The scripted input feed of the runtime.
  ScriptedInput& input() { return rt->scriptedInput(); }
  /// A root object in the active scene, or a child of `parent`.
  GameObject* Make(const std::string& name, Transform* parent = nullptr);
  /// The scripted channel SDK of the runtime (installed in every test runtime).
  ScriptedChannelSdk& sdk();
  /// Errors, warnings and exceptions logged so far, one per line ("" when none).
  std::string Problems() const;

  TempFolder temp;
 private:
  void InstallScriptedSdk();

 protected:
  std::filesystem::path prefsFile;
  std::unique_ptr<LogCapture> log;
  std::unique_ptr<Runtime> rt;
  std::uint64_t seed = 12345;
};

}  // namespace engine::testing
