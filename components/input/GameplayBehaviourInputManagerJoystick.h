// The input manager that drives an on-screen joystick from the pointer hooks and reports its
// normalised deflection.
#pragma once

#include "components/input/GameplayBehaviourInputManagerBase.h"
#include "components/input/JoystickController.h"
#include "core/events/SafeEvent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"

/// Shows the joystick at the press (or for the whole level), drags its knob and raises the
/// deflection; hides or re-centres it at the release and when the level stops. Events are
/// raised from `CustomUpdate` inside the engine's update; listeners may change the game state.
/// A missing joystick, root or base is reported once at set-up and the parts that need it are
/// skipped.
class GameplayBehaviourInputManagerJoystick : public GameplayBehaviourInputManagerBase {
 public:
  /// The knob.
  engine::Ref<JoystickController> Joystick;
  /// The joystick's visual root, shown and hidden.
  engine::Ref<engine::GameObject> JoystickRoot;
  /// The joystick's base; its world position is in screen pixels (screen-space canvas).
  engine::Ref<engine::RectTransform> JoystickBaseTransform;
  /// Move the base to the press position at each press.
  bool UseJoystickAnywhereOnScreen = true;
  /// Show the root for the whole level instead of only while pressed.
  bool KeepJoystickVisibleInGameplay = false;
  /// Put the base back to its recorded start at a release (kept visible) and when the level stops.
  bool ResetJoystickRootOnTouchEnd = false;
  /// When false the touch hooks do nothing.
  bool CanUseInput = true;
  /// The knob's deflection (x grows to the left, y upwards, each in [−1, 1]).
  SafeEvent<engine::Vector2> OnJoystickDeltaChanged;
  /// The pointer was released.
  SafeEvent<> OnJoystickReleased;

  /// Raises `OnJoystickDeltaChanged(moveDelta)`.
  virtual void OnJoystickMove(engine::Vector2 moveDelta);
  /// Hides the root and reports a zero deflection.
  void HideJoystick();
  /// The base's world position (screen pixels).
  engine::Vector3 GetBaseTransformPosition() const;
  /// Sets the base's world position; screen and world positions are placed alike.
  void SetBaseTransformPosition(engine::Vector3 p, bool isScreenSpace);

  /// The updateable start rule, then records the base's start position.
  void Start() override;
  /// The base set-up, then the root shown exactly when `KeepJoystickVisibleInGameplay`.
  void Setup() override;
  /// The base stop, then hidden (and the base re-placed when `ResetJoystickRootOnTouchEnd`).
  void Stop() override;
  /// The base unsetup, then as `Stop`.
  void Unsetup(bool isQuittingGameplay) override;
  /// Places the base (anywhere on screen), shows the root and caches the knob's start.
  void OnTouchBegan(engine::Vector3 screenSpacePosition) override;
  /// Drags the knob and raises a non-zero deflection.
  void OnTouchMoved(engine::Vector3 screenSpacePosition) override;
  /// Re-centres (kept visible) or hides the joystick, then raises `OnJoystickReleased`.
  void OnTouchEnded(engine::Vector3 screenSpacePosition) override;

  /// The base position recorded at start.
  const engine::Vector3& InitialBasePosition() const { return _joystickBaseTranformInitialPosition; }

 private:
  void ResetBasePosition();
  void ShowRoot(bool visible);

  engine::Vector3 _joystickBaseTranformInitialPosition;
};
