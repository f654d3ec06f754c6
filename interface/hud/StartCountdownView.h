// The "3, 2, 1, GO!" at the start of every level: game time stands still while it counts on real
// time, on a label or as pop-up texts, with an optional canvas catching touches meanwhile.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Canvas;
class RectTransform;
class RichText;
class Text;
}  // namespace engine

class State;

/// Wired event carrying the number of counted steps still to come.
class CountdownEvent : public engine::WiredEvent<int> {};

/// Copies and data loading treat it exactly like its engine base: bound calls are copied (targets
/// remapped), code listeners never.
template <>
struct engine::FieldTraits<CountdownEvent> {
  static void Copy(const CountdownEvent& src, CountdownEvent& dst, const engine::CopyContext& ctx) {
    dst.CopyBoundCallsFrom(src, ctx);
  }
};
template <>
struct engine::CodecTraits<CountdownEvent> {
  static engine::FieldCodec Make() {
    engine::FieldCodec c = engine::CodecTraits<engine::WiredEvent<int>>::Make();
    c.type = std::type_index(typeid(CountdownEvent));
    c.event = [](void* p) -> engine::WiredEventBase* { return static_cast<CountdownEvent*>(p); };
    return c;
  }
};

/// Counts down at every level start (the gameplay manager's `OnGameStart`), stops at once when the
/// level stops or is unset. One per scene; found by type, never created.
///
/// Time scale: the countdown sets 0 when it begins and 1 when it lets the game run (step 8, after
/// "GO!"). A pause entered meanwhile keeps the 0, and ending it before that point freezes time again;
/// reaching that point while paused leaves the 0 to the pause, whose end restores 1. A countdown
/// stopped before that point (the level won, lost, unset, or the view's object deactivated or
/// destroyed) sets 1 unless the game is paused, so time never stays frozen by accident.
class StartCountdownView : public engine::Behaviour {
 public:
  /// Holds the label; shown while counting when pop-ups are not used.
  engine::Ref<engine::Canvas> CountdownCanvas;
  /// Optional; enabled while counting to catch touches.
  engine::Ref<engine::Canvas> BlockInputCanvas;
  /// How long the first step stays, seconds of real time.
  float StartNumberTime = 0.75f;
  /// How long each further step stays, seconds of real time.
  float TimePerNumber = 0.5f;
  /// From "GO!" to the time scale's return to 1, seconds of real time (0 or less: in the same frame).
  float GoTimeBeforeUnscaleTime = 0.5f;
  /// From that return to the end, seconds of real time (0 or less: in the same frame).
  float GoTimeAfterUnscaleTime = 0.5f;
  /// First number.
  int StartNumber = 3;
  /// Last number shown (none after the first when above `StartNumber` − 1).
  int MinNumber = 1;
  /// Show the texts of `CustomTextList` instead of numbers (numbers, with a warning, when it is empty).
  bool UseCustomTextList = false;
  /// The steps, first to last. The counter still starts at `StartNumber` − 1 whatever its length.
  std::vector<std::string> CustomTextList;
  /// Label, preferred.
  engine::Ref<engine::Text> Text;
  /// Label used when `Text` is not set.
  engine::Ref<engine::RichText> Text_Glyphon;
  /// The final step.
  std::string GoText = "GO!";
  /// Pop each step up as a floating text under `FloatingTextRoot` instead of using the label.
  bool UseFloatingText = false;
  /// Parent of the pop-ups (each at its origin).
  engine::Ref<engine::RectTransform> FloatingTextRoot;
  /// The pop-up template (holding a `FloatingText`).
  engine::Ref<engine::GameObject> FloatingTextPrefab;
  /// Raised when a countdown begins, before the time scale becomes 0.
  engine::WiredEvent<> OnCountdownStart;
  /// Raised when a countdown has run to its end (not when it is stopped).
  engine::WiredEvent<> OnCountdownEnd;
  /// Raised at the end of each counted step with the steps still to come (2, 1, 0 by default).
  CountdownEvent OnTimerChanged;

  /// The cached view while it lives; otherwise the first one in the loaded scenes (empty when none).
  static engine::Ref<StartCountdownView> Instance();

  /// `Text` shows `newTextContent` when set, else `Text_Glyphon` when set.
  void SetText(const std::string& newTextContent);

  /// Subscribes to the gameplay manager's level start, stop, unset and state changes.
  void Start() override;
  /// A deactivated object ends the routine: the time scale is released as for a stop.
  void OnDisable() override;
  /// A destroyed view releases the time scale as for a stop.
  void OnDestroy() override;

  /// Level start: enables `BlockInputCanvas` and starts "CountdownCRT" (its first step runs inside
  /// this call); a countdown still running is stopped first.
  void OnGameStart(int levelIndex);
  /// Level won or lost: stops the countdown, hides its canvases.
  void OnStop();
  /// Level unset: as `OnStop`.
  void OnUnsetup(bool isQuitting);
  /// True from the countdown's start to its end.
  bool IsCounting() const { return _isCounting; }

 private:
  // The countdown, every wait in real time.
  engine::Routine CountdownCRT();
  // Shows one step on the label or as a new pop-up.
  void ShowStep(const std::string& text);
  // Stops the routine, hides the canvases, and gives back a time scale still held.
  void StopCountdown();
  // Sets 1 unless the game is paused (the pause's end restores it).
  void ReleaseTimeScale();
  // A pause ended while the countdown holds the time scale: freeze again.
  void OnGameStateChanged(engine::Ref<State> lastState, engine::Ref<State> newState);

  bool _isCounting = false;
  bool _holdsTimeScale = false;
};
