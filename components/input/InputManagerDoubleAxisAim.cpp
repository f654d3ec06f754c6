// The two-step timing aim: oscillating bars, the presses that fix them, the shot and the fade.
#include "components/input/InputManagerDoubleAxisAim.h"

#include <cmath>
#include <string>

#include "engine/device/Format.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Time.h"

namespace {

// Runs a two-press aiming sequence as a state machine: `CustomUpdate` swings one bar at a time,
// and each press fixes the current bar. `StartAiming` enters the first step, the first press
// enters the second, and the second press calls `Fire`, which starts the fade and reports the
// point. `CurrentState` decides which bar moves and whether presses count, while `CurrentTime`
// restarts at each step and drives the swing. The fade runs as a routine outside `CustomUpdate`
// and ends by hiding everything.
constexpr float kMinPeriod = 0.01f;

std::string Format00(const engine::Vector3& v) {
  return "(" + engine::FormatNumber(v.x, "0.00") + ", " + engine::FormatNumber(v.y, "0.00") + ", " +
         engine::FormatNumber(v.z, "0.00") + ")";
}

}  // namespace

float InputManagerDoubleAxisAim::GetPeriodValue(float t) {
  // Corrects the field itself, which keeps the division below away from zero and negative periods.
  // With a period of 1 the result is 0.5 at t = 0, 1 at 0.25 and 0 at 0.75.
  if (Period < kMinPeriod) Period = kMinPeriod;
  return 0.5f + 0.5f * std::sin(2.0f * engine::Mathf::PI * t / Period);
}

void InputManagerDoubleAxisAim::SetOverlayEnabled(bool enabled) {
  // Switches only the canvas component, so the overlay's objects stay active; the vertical bar is
  // switched as a whole object instead.
  if (AimingCanvas) AimingCanvas->set_enabled(enabled);
}

void InputManagerDoubleAxisAim::SetVerticalSliderShown(bool shown) {
  if (SliderVertical) SliderVertical->gameObject()->SetActive(shown);
}

void InputManagerDoubleAxisAim::SetAlpha(float alpha) {
  if (CanvasGroup) CanvasGroup->set_alpha(alpha);
}

void InputManagerDoubleAxisAim::StartAiming() {
  CurrentState = DoubleAxisStateType::Aim1;
  // The middle is also what `GetPeriodValue(0)` returns, so the horizontal bar starts its swing
  // without a jump.
  if (SliderHorizontal) SliderHorizontal->set_value(0.5f);
  if (SliderVertical) SliderVertical->set_value(0.5f);
  if (TargetTransform && HorizontalHandleTransform && CenterTransform) {
    const engine::Vector3 marker = TargetTransform->position();
    TargetTransform->set_position(
        engine::Vector3(HorizontalHandleTransform->position().x, CenterTransform->position().y, marker.z));
  }
  // A fade left running would lower the alpha again on its next frame and finally call
  // `StopAiming(true)`, hiding the aim that has just started.
  StopRoutine("FadeCRT");
  SetAlpha(1.0f);
  SetOverlayEnabled(true);
  CurrentTime = 0.0f;
}

void InputManagerDoubleAxisAim::StopAiming(bool instant) {
  if (instant) {
    CurrentState = DoubleAxisStateType::Hidden;
    SetOverlayEnabled(false);
    SetVerticalSliderShown(false);
    return;
  }
  // Set before the routine starts, so `CustomUpdate` ignores presses throughout the fade.
  CurrentState = DoubleAxisStateType::Fading;
  if (gameObject()->activeInHierarchy()) {
    StartRoutine("FadeCRT", FadeCRT());
  } else {
    StopAiming(true);  // an inactive object runs no routine: the fade would never end
  }
}

engine::Routine InputManagerDoubleAxisAim::FadeCRT() {
  float t = 0.0f;
  // A `FadeTime` of zero or less skips the loop, and with it the division. With a `FadeTime` of 2,
  // the alpha at t = 0.5 is 0.75.
  while (t < FadeTime) {
    SetAlpha(1.0f - t / FadeTime);
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // The loop's last alpha is still above zero, so the end value is set explicitly before the
  // overlay is switched off.
  SetAlpha(0.0f);
  StopAiming(true);
}

void InputManagerDoubleAxisAim::Fire() {
  // Leaves the aiming state before the event is raised, so a listener may call `StartAiming` from
  // `OnAimComplete` without its new state being overwritten here.
  StopAiming(false);
  engine::Vector3 point;
  // Each handle supplies one coordinate, and a missing handle leaves its coordinate at zero.
  if (HorizontalHandleTransform) point.x = HorizontalHandleTransform->position().x;
  if (VerticalHandleTransform) point.y = VerticalHandleTransform->position().y;
  engine::Log::Error("On fire " + Format00(point), this);
  OnAimComplete.Invoke(point);
}

void InputManagerDoubleAxisAim::CustomUpdate() {
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  switch (CurrentState) {
    case DoubleAxisStateType::Aim1:
      // The press frame returns without moving the horizontal bar, so the value fixed is the one
      // last set.
      if (pressed) {
        if (SliderVertical) SliderVertical->set_value(0.0f);
        SetVerticalSliderShown(true);
        CurrentState = DoubleAxisStateType::Aim2;
        CurrentTime = 0.0f;
        return;
      }
      if (SliderHorizontal) SliderHorizontal->set_value(GetPeriodValue(CurrentTime));
      if (TargetTransform && HorizontalHandleTransform) {
        engine::Vector3 marker = TargetTransform->position();
        // Only x follows the handle here; y keeps the centre's height until the second step, which
        // in turn leaves the chosen x alone.
        marker.x = HorizontalHandleTransform->position().x;
        TargetTransform->set_position(marker);
      }
      // Advanced after use, so the first frame of a step samples the swing at t = 0.
      CurrentTime += engine::Time::deltaTime();
      break;
    case DoubleAxisStateType::Aim2:
      if (pressed) {
        Fire();
        return;
      }
      if (SliderVertical) SliderVertical->set_value(GetPeriodValue(CurrentTime));
      if (TargetTransform && VerticalHandleTransform) {
        engine::Vector3 marker = TargetTransform->position();
        marker.y = VerticalHandleTransform->position().y;
        TargetTransform->set_position(marker);
      }
      CurrentTime += engine::Time::deltaTime();
      break;
    // Presses do nothing here; only `StartAiming` opens a new aim.
    case DoubleAxisStateType::Hidden:
    case DoubleAxisStateType::Fading:
      break;
  }
}

void InputManagerDoubleAxisAim::Awake() {
  SetOverlayEnabled(false);
  SetVerticalSliderShown(false);
}

void InputManagerDoubleAxisAim::Setup() {
  GameplayBehaviourBaseUpdateable::Setup();
  StartAiming();
}

void InputManagerDoubleAxisAim::Stop() {
  GameplayBehaviourBaseUpdateable::Stop();
  // Ends at once without a fade, and an unfinished aim raises no `OnAimComplete`.
  StopAiming(true);
}

void InputManagerDoubleAxisAim::Unsetup(bool isQuittingGameplay) {
  GameplayBehaviourBaseUpdateable::Unsetup(isQuittingGameplay);
  StopAiming(true);
}

// The enumerators are listed by hand, so a state added to the enum has to be added here too.
ENGINE_ENUM_VALUES(DoubleAxisStateType, Hidden, Aim1, Aim2, Fading)

ENGINE_REGISTER_TYPE(InputManagerDoubleAxisAim) {
  using C = InputManagerDoubleAxisAim;
  type.Base<GameplayBehaviourBaseUpdateable>();
  type.Field("CurrentState", &C::CurrentState);
  type.Field("AimingCanvas", &C::AimingCanvas);
  type.Field("CanvasGroup", &C::CanvasGroup);
  type.Field("FadeTime", &C::FadeTime);
  type.Field("SliderHorizontal", &C::SliderHorizontal);
  type.Field("SliderVertical", &C::SliderVertical);
  type.Field("HorizontalHandleTransform", &C::HorizontalHandleTransform);
  type.Field("VerticalHandleTransform", &C::VerticalHandleTransform);
  type.Field("TargetTransform", &C::TargetTransform);
  type.Field("CenterTransform", &C::CenterTransform);
  type.Field("CurrentTime", &C::CurrentTime);
  type.Field("Period", &C::Period);
  type.Method("StartAiming", &C::StartAiming);
  type.Method("StopAiming", &C::StopAiming);
}
