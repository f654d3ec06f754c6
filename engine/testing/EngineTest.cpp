// The shared test fixture and trace recorder.
#include "engine/testing/EngineTest.h"

#include <atomic>
#include <random>

#include "engine/audio/AudioSystem.h"
#include "engine/device/DateTime.h"
#include "engine/device/Device.h"
#include "engine/device/Stopwatch.h"
#include "engine/input/Screen.h"
#include "engine/device/Files.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/sdk/ScriptedChannelSdk.h"

namespace engine::testing {

// Builds a fresh runtime around each test and collects what the test traces, plays and logs. The
// trace is a service of the current runtime, so Trace() needs one to exist, and a restart begins
// with an empty trace. The log and the temporary folder belong to the fixture and outlast a
// restart.
std::string TraceRecorder::Text() const {
  std::string out;
  for (const auto& e : events) {
    if (!out.empty()) out += ' ';
    out += e;
  }
  return out;
}

void Trace(const std::string& event) { Runtime::Current().Service<TraceRecorder>().Add(event); }

std::string TakePlayedClips() {
  RecordingAudioBackend* rec = AudioSystem::Current().recording();
  std::string out;
  // Without a recording backend there is nothing to report, and the text stays empty.
  if (!rec) return out;
  for (const AudioPlayRecord& r : rec->played()) out += (out.empty() ? "" : " ") + r.clip;
  rec->Clear();
  return out;
}

std::string TraceText(bool clear) {
  auto& t = Runtime::Current().Service<TraceRecorder>();
  std::string s = t.Text();
  if (clear) t.Clear();
  return s;
}

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto candidate = base / ("hc-test-" + std::to_string(rd()) + "-" + std::to_string(++counter));
    std::error_code ec;
    // True only when the folder was newly made, so a name already taken, perhaps by another
    // process, leads to another try.
    if (std::filesystem::create_directories(candidate, ec)) {
      path_ = candidate;
      break;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error-code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
  prefsFile = temp.path() / "prefs.json";
  // Capturing starts before the runtime exists, so messages from its start-up are kept too.
  log = std::make_unique<LogCapture>();
  DateTime::SetClockForTest(DateTime(2024, 1, 1, 0, 0, 0));
  Screen::ResetForTest();
  Device::ResetForTest();
  Stopwatch::ResetForTest();
  RuntimeOptions o;
  o.seed = seed;
  o.prefsFile = prefsFile;
  o.dataPath = temp.path();
  Files::SetDataPath(temp.path());
  rt = std::make_unique<Runtime>(o);
  rt->prefs().SetJournalEnabled(true);
  InstallScriptedSdk();
}

EngineTest::~EngineTest() {
  // The runtime goes before the log so that teardown messages are still captured; `temp`, declared
  // first, is removed last.
  rt.reset();
  log.reset();
}

void EngineTest::Restart() {
  // The old runtime must be gone before the new one opens the same preferences file. Clock, screen
  // and device state are left as they are.
  rt.reset();
  RuntimeOptions o;
  o.seed = seed;
  o.prefsFile = prefsFile;
  o.dataPath = temp.path();
  rt = std::make_unique<Runtime>(o);
  rt->prefs().SetJournalEnabled(true);
  InstallScriptedSdk();
}

void EngineTest::InstallScriptedSdk() { ChannelSdk::Install(*rt, std::make_unique<ScriptedChannelSdk>()); }

ScriptedChannelSdk& EngineTest::sdk() { return ScriptedChannelSdk::Get(); }

GameObject* EngineTest::Make(const std::string& name, Transform* parent) {
  return parent ? GameObject::Create(name, parent) : GameObject::Create(name);
}

std::string EngineTest::Problems() const {
  std::string out;
  for (const auto& e : log->entries()) {
    if (e.level == LogLevel::Info) continue;
    out += e.text + "\n";
  }
  return out;
}

}  // namespace engine::testing
