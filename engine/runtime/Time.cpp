// Time and Application read the current runtime's clocks and switches.
#include "engine/runtime/Time.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"

namespace engine {

namespace {
// Answers game code's questions about time, application state and quality settings from the
// current runtime's FrameState, looked up afresh on each call so results follow whichever runtime
// is installed. Inside a fixed step, time and deltaTime switch to the fixed clock. The setters
// write straight to that shared state, which the frame loop reads.
FrameState::Clock& C() { return FrameState::Current().clock; }
}  // namespace

// With a fixed step of 0.02 in a 0.05 second frame, FixedUpdate reads 0.02 and Update reads 0.05.
float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
// The sum of stepped frame times, not a wall clock, so it stands still between steps.
float Time::realtimeSinceStartup() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return C().timeScale; }
void Time::set_timeScale(float value) {
  // Written as a negated comparison so that NaN is rejected too; 0 is accepted and stops scaled
  // time.
  if (!(value >= 0)) {
    Log::Error("Time.timeScale is out of range. Needs to be greater than or equal to 0.");
    return;
  }
  C().timeScale = value;
}
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::set_fixedDeltaTime(float value) {
  if (!(value > 0)) {
    Log::Error("Time.fixedDeltaTime must be positive.");
    return;
  }
  C().fixedDeltaTime = value;
}
float Time::maximumDeltaTime() { return C().maximumDeltaTime; }
void Time::set_maximumDeltaTime(float value) {
  // Zero, negative and NaN values are ignored without a log entry, and the old maximum stays.
  if (value > 0) C().maximumDeltaTime = value;
}
int Time::frameCount() { return C().frameCount; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

bool Application::isPlaying() {
  // Uses the lookup that may give null, so asking without a runtime answers false.
  FrameState* rt = FrameState::CurrentOrNull();
  return rt && rt->isPlaying;
}
void Application::set_isPlaying(bool value) { FrameState::Current().isPlaying = value; }
void Application::Quit() {
  Runtime& rt = Runtime::Current();
  // During a frame the request is only noted and Step quits once the frame is complete, so scenes
  // are not torn down under a running callback.
  if (rt.inFrame())
    FrameState::Of(rt).quitRequested = true;
  else
    rt.QuitNow();
}
int Application::targetFrameRate() { return FrameState::Current().targetFrameRate; }
void Application::set_targetFrameRate(int value) { FrameState::Current().targetFrameRate = value; }
RuntimePlatform Application::platform() { return Device::platform(); }
SystemLanguage Application::systemLanguage() { return Device::systemLanguage(); }
std::filesystem::path Application::dataPath() {
  FrameState* rt = FrameState::CurrentOrNull();
  if (rt && !rt->dataPath.empty()) return rt->dataPath;
  return DefaultUserDataFolder("HyperCasual");
}
bool Application::isPaused() { return FrameState::Current().paused; }

int QualitySettings::vSyncCount() { return FrameState::Current().vSyncCount; }
void QualitySettings::set_vSyncCount(int value) { FrameState::Current().vSyncCount = value; }

}  // namespace engine
