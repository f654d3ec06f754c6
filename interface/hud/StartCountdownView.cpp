// The start countdown: its real-time routine, its canvases and its hold on the time scale.
#include "interface/hud/StartCountdownView.h"

#include "core/base/SceneSingleton.h"
#include "core/gameplay/GameLogic.h"
#include "core/gameplay/GameplayManager.h"
#include "core/states/GameStates.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/views/MissingService.h"

namespace {

// Runs the level-start countdown as a coroutine on real time while holding the game's time scale
// at 0. Start subscribes to the gameplay manager: its start event launches the routine, and its
// stop and unset events cut it short through StopCountdown. `_holdsTimeScale` is true from the
// freeze to the release, and the stop, destroy and state-change paths read it to decide whether
// the time scale is still theirs to change. A release during a pause leaves the value alone.
bool GamePaused() {
  engine::Ref<GameLogic> logic = GameLogic::Instance();
  return logic && logic->CurrentState && dynamic_cast<const GameStatePaused*>(logic->CurrentState.get());
}

void SetCanvasEnabled(const engine::Ref<engine::Canvas>& canvas, bool value) {
  if (canvas) canvas->set_enabled(value);
}

}  // namespace

engine::Ref<StartCountdownView> StartCountdownView::Instance() {
  return SceneSingleton<StartCountdownView>::Find();
}

void StartCountdownView::SetText(const std::string& newTextContent) {
  // With neither label set the text is dropped without a report.
  if (Text)
    Text->set_text(newTextContent);
  else if (Text_Glyphon)
    Text_Glyphon->set_text(newTextContent);
}

void StartCountdownView::Start() {
  engine::Ref<GameplayManager> manager = GameplayManager::Instance();
  if (!manager) return;
  manager->OnGameStart.AddListener(this, &StartCountdownView::OnGameStart);
  manager->OnGameStop.AddListener(this, &StartCountdownView::OnStop);
  manager->OnUnsetup.AddListener(this, &StartCountdownView::OnUnsetup);
  manager->OnGameStateChanged.AddListener(this, &StartCountdownView::OnGameStateChanged);
}

void StartCountdownView::OnDisable() {
  // Disabling the component alone leaves the routine running; deactivating its object ends it.
  if (_isCounting && !gameObject()->activeInHierarchy()) StopCountdown();
}

void StartCountdownView::OnDestroy() {
  // The time scale outlives this object, so a hold has to be given back here; the canvases are
  // left as they are.
  if (_holdsTimeScale) ReleaseTimeScale();
  _isCounting = false;
}

void StartCountdownView::OnGameStart(int levelIndex) {
  // This ends just the routine, not the hold: after a restart mid-count the time scale stays 0
  // instead of jumping to 1 between the two countdowns.
  StopRoutine("CountdownCRT");
  SetCanvasEnabled(BlockInputCanvas, true);
  StartRoutine("CountdownCRT", CountdownCRT());
}

void StartCountdownView::OnStop() { StopCountdown(); }

void StartCountdownView::OnUnsetup(bool isQuitting) { StopCountdown(); }

void StartCountdownView::StopCountdown() {
  StopRoutine("CountdownCRT");
  SetCanvasEnabled(BlockInputCanvas, false);
  if (!UseFloatingText) SetCanvasEnabled(CountdownCanvas, false);
  // Once the routine has released its hold, for example during the wait after "GO!", a stop must
  // not overwrite a time scale set by others.
  if (_holdsTimeScale) ReleaseTimeScale();
  _isCounting = false;
}

void StartCountdownView::ReleaseTimeScale() {
  // Cleared even while paused, so OnGameStateChanged does not freeze the game again when that
  // pause ends.
  _holdsTimeScale = false;
  if (!GamePaused()) engine::Time::set_timeScale(1.0f);
}

void StartCountdownView::OnGameStateChanged(engine::Ref<State> lastState, engine::Ref<State> newState) {
  // The gameplay manager restores 1 when a pause ends; the countdown still owns the time scale.
  if (_holdsTimeScale && lastState && dynamic_cast<const GameStatePaused*>(lastState.get()) && !GamePaused())
    engine::Time::set_timeScale(0.0f);
}

void StartCountdownView::ShowStep(const std::string& text) {
  if (!UseFloatingText) {
    SetText(text);
    return;
  }
  engine::Ref<FloatingTextUI> popUps = FloatingTextUI::Instance();
  if (!popUps) {
    MissingService::Report(this, "FloatingTextUI", "countdown pop-up");
    return;
  }
  popUps->SpawnScreenSpaceFloatingText(text, FloatingTextRoot.get(), FloatingTextPrefab.get());
}

engine::Routine StartCountdownView::CountdownCRT() {
  _isCounting = true;
  OnCountdownStart.Invoke();
  engine::Time::set_timeScale(0.0f);
  _holdsTimeScale = true;
  // The counter is independent of the steps: with StartNumber 3, a list of five texts raises 2, 1,
  // 0, -1, -2.
  int counter = StartNumber - 1;

  // The steps after the first, decided once: a list changed while counting is not read again.
  bool useList = UseCustomTextList;
  // Falling back to numbers keeps `steps` from being empty, which `steps.front()` below relies on.
  if (useList && CustomTextList.empty()) {
    engine::Log::Warning(
        "StartCountdownView - UseCustomTextList is set but CustomTextList is empty; counting in numbers",
        this);
    useList = false;
  }
  std::vector<std::string> steps;
  if (useList) {
    steps.assign(CustomTextList.begin(), CustomTextList.end());
  } else {
    // Added whatever MinNumber is: 3 down to 1 gives "3", "2", "1", while a MinNumber of 5 gives
    // just "3".
    steps.push_back(std::to_string(StartNumber));
    for (int n = StartNumber - 1; n >= MinNumber; --n) steps.push_back(std::to_string(n));
  }

  ShowStep(steps.front());
  // Enabled after the text is set, so the label does not appear with the last countdown's text.
  if (!UseFloatingText) SetCanvasEnabled(CountdownCanvas, true);
  float t = 0.0f;
  co_await engine::WaitForSecondsRealtime(StartNumberTime);
  OnTimerChanged.Invoke(counter);
  --counter;

  for (std::size_t i = 1; i < steps.size(); ++i) {
    ShowStep(steps[i]);
    // With 0.5 per step and frames of 0.3, `t` reaches 0.6 after two frames and 0.1 carries over.
    // After one frame of 1.2, 0.7 carries over and the next step passes without a wait.
    while (t < TimePerNumber) {
      t += engine::Time::unscaledDeltaTime();
      co_await engine::NextFrame();
    }
    // The surplus carries into the next step, so the rhythm does not drift with the frame length.
    t -= TimePerNumber;
    OnTimerChanged.Invoke(counter);
    --counter;
  }

  ShowStep(GoText);
  if (GoTimeBeforeUnscaleTime > 0.0f) co_await engine::WaitForSecondsRealtime(GoTimeBeforeUnscaleTime);
  // While paused the 0 is left to the pause, whose end restores 1.
  ReleaseTimeScale();
  // The game already runs during this wait, but the label and the touch-blocking canvas stay up.
  if (GoTimeAfterUnscaleTime > 0.0f) co_await engine::WaitForSecondsRealtime(GoTimeAfterUnscaleTime);

  if (!UseFloatingText) SetCanvasEnabled(CountdownCanvas, false);
  SetCanvasEnabled(BlockInputCanvas, false);
  // Cleared before the event, so its listeners see IsCounting() as false.
  _isCounting = false;
  OnCountdownEnd.Invoke();
}

ENGINE_REGISTER_TYPE(StartCountdownView) {
  using C = StartCountdownView;
  type.Base<engine::Behaviour>();
  type.Field("CountdownCanvas", &C::CountdownCanvas);
  type.Field("BlockInputCanvas", &C::BlockInputCanvas);
  type.Field("StartNumberTime", &C::StartNumberTime);
  type.Field("TimePerNumber", &C::TimePerNumber);
  type.Field("GoTimeBeforeUnscaleTime", &C::GoTimeBeforeUnscaleTime);
  type.Field("GoTimeAfterUnscaleTime", &C::GoTimeAfterUnscaleTime);
  type.Field("StartNumber", &C::StartNumber);
  type.Field("MinNumber", &C::MinNumber);
  type.Field("UseCustomTextList", &C::UseCustomTextList);
  type.Field("CustomTextList", &C::CustomTextList);
  type.Field("Text", &C::Text);
  type.Field("Text_Glyphon", &C::Text_Glyphon);
  type.Field("GoText", &C::GoText);
  type.Field("UseFloatingText", &C::UseFloatingText);
  type.Field("FloatingTextRoot", &C::FloatingTextRoot);
  type.Field("FloatingTextPrefab", &C::FloatingTextPrefab);
  type.Field("OnCountdownStart", &C::OnCountdownStart);
  type.Field("OnCountdownEnd", &C::OnCountdownEnd);
  type.Field("OnTimerChanged", &C::OnTimerChanged);
  type.Method("SetText", &C::SetText);
}
