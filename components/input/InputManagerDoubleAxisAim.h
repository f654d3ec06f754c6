// The two-step timing aim: a horizontal bar oscillates until the first press, then a vertical bar
// until the second; the two handles give the aim point.
#pragma once

#include "core/events/SafeEvent.h"
#include "core/gameplay/GameplayBehaviourBaseUpdateable.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

/// Where the aim stands (stored numbers 0…3).
enum class DoubleAxisStateType {
  /// No aiming; the overlay is off.
  Hidden = 0,
  /// The horizontal bar oscillates; a press fixes it.
  Aim1 = 1,
  /// The vertical bar oscillates; a press fixes it and fires.
  Aim2 = 2,
  /// The overlay fades out after a shot.
  Fading = 3,
};

/// A press is the primary mouse button going down in a frame (a touch reports as that button).
/// Updates in `CustomUpdate` while the level is played; `OnAimComplete` is raised from there,
/// inside the engine's update, and listeners may change the game state. Missing interface parts
/// are skipped.
class InputManagerDoubleAxisAim : public GameplayBehaviourBaseUpdateable {
 public:
  /// The aim's current step.
  DoubleAxisStateType CurrentState = DoubleAxisStateType::Hidden;
  /// The aiming overlay, enabled while aiming.
  engine::Ref<engine::Canvas> AimingCanvas;
  /// The overlay's transparency.
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  /// Seconds of scaled time the overlay takes to fade after a shot.
  float FadeTime = 1.0f;
  /// The oscillating horizontal bar (values 0 to 1).
  engine::Ref<engine::Slider> SliderHorizontal;
  /// The oscillating vertical bar (values 0 to 1), shown in the second step.
  engine::Ref<engine::Slider> SliderVertical;
  /// The horizontal bar's handle; its world x is the aim's x.
  engine::Ref<engine::RectTransform> HorizontalHandleTransform;
  /// The vertical bar's handle; its world y is the aim's y.
  engine::Ref<engine::RectTransform> VerticalHandleTransform;
  /// The aim marker, following the handles.
  engine::Ref<engine::RectTransform> TargetTransform;
  /// Gives the marker's starting height.
  engine::Ref<engine::RectTransform> CenterTransform;
  /// Seconds of scaled time in the current aim step.
  float CurrentTime = 0.0f;
  /// Oscillation period, seconds; values below 0.01 are raised to 0.01 when used.
  float Period = 1.0f;
  /// The chosen aim point in world units of the overlay, z = 0.
  SafeEvent<engine::Vector3> OnAimComplete;

  /// 0.5 + 0.5 sin(2π t / `Period`), in [0, 1]; raises `Period` to 0.01 first when below.
  float GetPeriodValue(float t);
  /// First step: both bars at 0.5, the marker at the horizontal handle's x and the centre's y,
  /// a running fade stopped, the overlay opaque and enabled, `CurrentTime` 0.
  void StartAiming();
  /// `instant`: hidden at once (overlay off, vertical bar hidden); else fades over `FadeTime`.
  void StopAiming(bool instant);
  /// The routine "FadeCRT": transparency from 1 down over `FadeTime`, then `StopAiming(true)`.
  engine::Routine FadeCRT();

  /// Overlay off and vertical bar hidden.
  void Awake() override;
  /// The updateable set-up, then `StartAiming()`.
  void Setup() override;
  /// The updateable stop, then `StopAiming(true)`.
  void Stop() override;
  /// The updateable unsetup, then `StopAiming(true)`.
  void Unsetup(bool isQuittingGameplay) override;
  /// One frame of the current step.
  void CustomUpdate() override;

 private:
  void Fire();
  void SetOverlayEnabled(bool enabled);
  void SetVerticalSliderShown(bool shown);
  void SetAlpha(float alpha);
};

ENGINE_ENUM_NAME(DoubleAxisStateType, "DoubleAxisStateType")
