// Wrappers that put designer-configured tweens under the game's control: built once, never playing
// or dying by themselves, and driven by a guarded command set with a location state (start, between,
// end), a playback state (not playing, playing, paused) and a one-shot completion callback.
#pragma once

#include <functional>
#include <vector>

#include "core/events/SafeEvent.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace engine {
class TweenAnimation;
}
class QlfTwindlePreprocessorBase;

/// Where a wrapped tween stands. Stored as numbers: keep them.
enum class QlfTWindleStateLocation { Start = 0, Between = 1, End = 2 };
/// Whether a wrapped tween plays. Stored as numbers: keep them.
enum class QlfTWindleStatePlayback { NotPlaying = 0, Playing = 1, Paused = 2 };
/// How a list of tweens forms a sequence. Stored as numbers: keep them.
enum class QlfTWindleListToSequenceType {
  /// Plays together with the one before it.
  Join = 0,
  /// Plays after the one before it.
  Append = 1,
};

/// The states every wrapper keeps.
struct QlfTwindleState {
  QlfTWindleStateLocation location = QlfTWindleStateLocation::Start;
  QlfTWindleStatePlayback playback = QlfTWindleStatePlayback::NotPlaying;
  bool isForward = true;
};

/// A wrapper over one built tween or sequence. Every command prepares the wrapper first; the
/// library's completion and rewind reports set the end and start states.
class QlfTwindleControllerBase : public engine::Behaviour {
 public:
  /// When the wrapper prepares itself without being asked. Stored as numbers: keep them.
  enum class QlfTWindlePrepareLocation { Awake = 0, Start = 1 };

  /// Prepare when waking or when starting.
  QlfTWindlePrepareLocation PrepareLocation = QlfTWindlePrepareLocation::Awake;
  /// Run in order before the wrapper's own preparation.
  std::vector<engine::Ref<QlfTwindlePreprocessorBase>> PreprocessorList;
  /// Raised after each rewind report (code listeners, such as the input blockers).
  SafeEvent<> OnRewound;

  /// Where the tween stands.
  QlfTWindleStateLocation LocationState() const { return _state.location; }
  /// Whether it plays.
  QlfTWindleStatePlayback PlaybackState() const { return _state.playback; }
  /// The last commanded direction.
  bool IsForward() const { return _state.isForward; }

  /// Restarts from the start, delay included.
  void PlayForward();
  /// Jumps to the end and plays back to the start.
  void PlayBackward();
  /// Pauses a playing tween ("Cannot pause non-playing" otherwise).
  void Pause();
  /// Resumes a paused tween ("Cannot resume non-paused" otherwise).
  void Resume();
  /// Flips a playing or paused tween in place ("Cannot reverse non-playing" otherwise).
  void ReverseDirection();
  /// One toggle: forward from the start, backward from elsewhere, or a flip (resuming a pause).
  void ReverseAnyStateAndPlay();
  /// Rewinds to the start, delay included (the report sets the states).
  void SetToStart();
  /// Jumps to the end (the report sets the states).
  void SetToEnd();
  /// Prepares once: the preprocessors in order, then the wrapper's own `Prepare`.
  void ExecutePrepare();
  /// Replaces the one-shot completion callback; a callback set earlier and not yet called is dropped
  /// (its `onDropped`, when given, is told).
  void SetOnComplete(std::function<void()> onComplete, std::function<void()> onDropped = {});
  /// Prepares, then hands out the wrapped tween.
  engine::Tween MyTween();
  /// The library's completion report: at the end, not playing; then the one-shot callback, cleared.
  void OnComplete();
  /// The library's rewind report: at the start, not playing.
  void OnRewind();

  /// Prepares when `PrepareLocation` is `Awake`. Overrides call this.
  void Awake() override;
  /// Prepares when `PrepareLocation` is `Start`. Overrides call this.
  void Start() override;

 protected:
  /// The wrapped tween or sequence (empty before preparation or when none could be built).
  virtual engine::Tween CustomTween() = 0;
  /// Builds the wrapped tween.
  virtual void Prepare() = 0;

 private:
  ENGINE_REGISTRY_ACCESS;
  QlfTwindleState _state;
  bool _didPrepare = false;
  std::function<void()> _onComplete;
  std::function<void()> _onCompleteDropped;
};

/// Wraps the tween of one designer-configured tween component.
class QlfTwindleControllerTween : public QlfTwindleControllerBase {
 public:
  /// The tween component (the one on the own object when first placed).
  engine::Ref<engine::TweenAnimation> MyTWindleAnimation;
  /// Fills `MyTWindleAnimation`.
  void Reset();

 protected:
  engine::Tween CustomTween() override;
  /// Switches the component's own playing and killing off, adds the wrapper's reports to its end and
  /// rewind events (designers' reactions stay bound) and builds its tween.
  void Prepare() override;
};

/// Wraps a sequence built from several tween components.
class QlfTwindleControllerSequence : public QlfTwindleControllerBase {
 public:
  /// The components, in order (those on the own object when first placed).
  std::vector<engine::Ref<engine::TweenAnimation>> MyTWindleAnimationList;
  /// Whether each joins or follows the one before it.
  QlfTWindleListToSequenceType SequenceType = QlfTWindleListToSequenceType::Join;
  /// Fills `MyTWindleAnimationList`.
  void Reset();
  /// Kills the sequence, which owns the components' tweens from its preparation on.
  void OnDestroy() override;

 protected:
  engine::Tween CustomTween() override { return _mySequence; }
  /// Builds each component's tween and lays them into one paused sequence that reports to the wrapper.
  void Prepare() override;

 private:
  engine::Sequence _mySequence;
};

/// The tween wrapper on its own: no preprocessors, no one-shot callback, prepared when waking or at
/// the first use.
class QlfTwindleControllerTweenStandalone : public engine::Behaviour {
 public:
  /// The tween component.
  engine::Ref<engine::TweenAnimation> MyTWindleAnimation;

  /// Where the tween stands.
  QlfTWindleStateLocation LocationState() const { return _state.location; }
  /// Whether it plays.
  QlfTWindleStatePlayback PlaybackState() const { return _state.playback; }
  /// The last commanded direction.
  bool IsForward() const { return _state.isForward; }
  /// Prepares once, then hands out the tween.
  engine::Tween MyTween();

  /// The base's commands.
  void PlayForward();
  void PlayBackward();
  void Pause();
  void Resume();
  void ReverseDirection();
  void ReverseAnyStateAndPlay();
  void SetToStart();
  void SetToEnd();
  /// The library's reports (states only).
  void OnComplete();
  void OnRewind();

  /// Prepares.
  void Awake() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  QlfTwindleState _state;
  bool _didPrepare = false;
};

/// Drives a tween component through the component's own commands; it never builds the tween itself.
class QlfTwindleController : public engine::Behaviour {
 public:
  /// The tween component.
  engine::Ref<engine::TweenAnimation> MyTWindleAnimation;

  /// Where the tween stands.
  QlfTWindleStateLocation LocationState() const { return _state.location; }
  /// Whether it plays.
  QlfTWindleStatePlayback PlaybackState() const { return _state.playback; }
  /// The last commanded direction.
  bool IsForward() const { return _state.isForward; }

  /// The base's commands, through the component.
  void PlayForward();
  void PlayBackward();
  void Pause();
  void Resume();
  void ReverseDirection();
  void ReverseAnyStateAndPlay();
  void SetToStart();
  void SetToEnd();
  /// The library's reports (states only).
  void OnComplete();
  void OnRewind();
  /// Switches the component's own playing and killing off and its end and rewind events on.
  void PrepareTween();

  /// Adds the reports to the component's events, or logs the missing component.
  void Awake() override;

 private:
  ENGINE_REGISTRY_ACCESS;
  QlfTwindleState _state;
};

ENGINE_ENUM_NAME(QlfTWindleStateLocation, "QlfTWindleStateLocation")
ENGINE_ENUM_NAME(QlfTWindleStatePlayback, "QlfTWindleStatePlayback")
ENGINE_ENUM_NAME(QlfTWindleListToSequenceType, "QlfTWindleListToSequenceType")
ENGINE_ENUM_NAME(QlfTwindleControllerBase::QlfTWindlePrepareLocation,
                 "QlfTwindleControllerBase.QlfTWindlePrepareLocation")
