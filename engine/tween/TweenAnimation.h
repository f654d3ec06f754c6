// The designer-configured tween component: what to animate, to which end value, how long, with
// which ease, delay and loops, and the editor-wired events raised at the end and at the start.
#pragma once

#include <string>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/WiredEvent.h"
#include "engine/tween/Tween.h"

namespace engine {

/// What a `TweenAnimation` animates. Stored as numbers: keep them.
enum class TweenAnimationType {
  /// Nothing (no tween is built).
  None = 0,
  /// World position to `endValueV3`.
  Move = 1,
  /// Local position to `endValueV3`.
  LocalMove = 2,
  /// A rect transform's anchored position to `endValueV3` x and y.
  AnchorPos = 3,
  /// World rotation to the Euler angles `endValueV3`.
  Rotate = 4,
  /// Local rotation to the Euler angles `endValueV3`.
  LocalRotate = 5,
  /// Local scale to `endValueV3`.
  Scale = 6,
  /// Alpha to `endValueFloat` of a canvas group, a graphic, a sprite renderer or a renderer's material.
  Fade = 7,
  /// Colour to `endValueColor` of a graphic, a sprite renderer, a light or a renderer's material.
  Color = 8,
  /// The component's own `value` to `endValueFloat`.
  Value = 9,
};

/// A tween set up in the editor. `CreateTween` builds it paused; with `autoPlay` it is built and
/// played when the component starts. The events are raised inside the tween step (or inside the
/// control that ended or rewound the tween); listeners may control the tween and destroy objects.
class TweenAnimation : public Behaviour {
 public:
  /// What is animated.
  TweenAnimationType animationType = TweenAnimationType::Move;
  /// The component animated (or one on the object to animate); empty: this object's own.
  Ref<Component> target;
  /// End position, rotation (Euler degrees) or scale; anchored moves use x and y. Changes after
  /// the tween is built do not reach it.
  Vector3 endValueV3;
  /// End alpha of fades and end of `Value`.
  float endValueFloat = 0.0f;
  /// End colour of `Color`.
  engine::Color endValueColor = engine::Color::white();
  /// Seconds per loop (a speed when `isSpeedBased`).
  float duration = 1.0f;
  /// The ease; `Ease::INTERNAL_Custom` eases with `easeCurve`.
  Ease easeType = Ease::OutQuad;
  /// The curve of `Ease::INTERNAL_Custom`.
  AnimationCurvePtr easeCurve;
  /// Seconds before the first loop.
  float delay = 0.0f;
  /// Loop count (−1 infinite).
  int loops = 1;
  /// How each new loop plays.
  LoopType loopType = LoopType::Restart;
  /// The end value is added to the start value.
  bool isRelative = false;
  /// Plays from the end value to the value found at start.
  bool isFrom = false;
  /// `duration` is a speed.
  bool isSpeedBased = false;
  /// Plays on unscaled time.
  bool ignoreTimeScale = false;
  /// How rotations turn.
  RotateMode rotateMode = RotateMode::Fast;
  /// Build and play when the component starts.
  bool autoPlay = true;
  /// Kill the tween at its end (off keeps it for replays).
  bool autoKill = true;
  /// Raise `onComplete` at the end.
  bool hasOnComplete = false;
  /// Raise `onRewind` when rewound or when a backwards play reaches the start.
  bool hasOnRewind = false;
  /// Id of the built tween (empty: none).
  std::string id;
  /// Raised at the end (while `hasOnComplete`). Replaceable.
  WiredEvent<> onComplete;
  /// Raised when rewound or back at the start (while `hasOnRewind`). Replaceable.
  WiredEvent<> onRewind;
  /// The animated number of `Value` tweens.
  float value = 0.0f;

  /// Builds the tween from the fields above, paused (a tween built before is killed first).
  /// A missing target logs an error and leaves no tween.
  void CreateTween();
  /// The built tween (an empty handle before `CreateTween` or after it died).
  Tween tween() const { return tween_; }

  /// Plays from the start, delay included (builds the tween first if needed).
  void Restart();
  /// Plays in the current direction.
  void Play();
  /// Pauses.
  void Pause();
  /// Jumps to the end.
  void Complete();
  /// Plays forward from where it is.
  void PlayForward();
  /// Plays backwards toward the start.
  void PlayBackwards();
  /// Back to the start, paused, delay included.
  void Rewind();
  /// Reverses the direction in place.
  void Flip();
  /// Kills the tween.
  void Kill();

  /// Builds and plays the tween when `autoPlay` is set.
  void Start() override;
  /// Kills the tween with the component.
  void OnDestroy() override;

 private:
  bool Built();
  Tween Build();
  Tween tween_;
  bool built_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::TweenAnimationType, "TweenAnimationType")
