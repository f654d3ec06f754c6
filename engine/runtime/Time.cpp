// Time and Application read the current runtime's clocks and switches.
#include "engine/runtime/Time.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
Runtime::Clock& C() { return Runtime::Current().clock; }
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return C().timeScale; }
void Time::set_timeScale(float value) {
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
  if (value > 0) C().maximumDeltaTime = value;
}
int Time::frameCount() { return C().frameCount; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

bool Application::isPlaying() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt && rt->isPlaying;
}
void Application::set_isPlaying(bool value) { Runtime::Current().isPlaying = value; }
void Application::Quit() {
  Runtime& rt = Runtime::Current();
  if (rt.inFrame())
    rt.quitRequested = true;
  else
    rt.QuitNow();
}
int Application::targetFrameRate() { return Runtime::Current().targetFrameRate; }
void Application::set_targetFrameRate(int value) { Runtime::Current().targetFrameRate = value; }
RuntimePlatform Application::platform() { return Device::platform(); }
SystemLanguage Application::systemLanguage() { return Device::systemLanguage(); }
std::filesystem::path Application::dataPath() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (rt && !rt->dataPath.empty()) return rt->dataPath;
  return DefaultUserDataFolder("HyperCasual");
}
bool Application::isPaused() { return Runtime::Current().paused; }

int QualitySettings::vSyncCount() { return Runtime::Current().vSyncCount; }
void QualitySettings::set_vSyncCount(int value) { Runtime::Current().vSyncCount = value; }

}  // namespace engine
