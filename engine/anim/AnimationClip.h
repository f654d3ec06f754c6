// Animation clips as the animation controller uses them: a length, a loop flag and events
// at times that call methods by name on the animated object's behaviours.
#pragma once

#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A call made when a clip's time passes `time`.
struct AnimationEvent {
  /// Seconds into the clip, [0, length].
  float time = 0.0f;
  /// Registered method called on every behaviour of the animator's object that has it.
  std::string functionName;
  /// Arguments: the one matching the method's parameter type is passed (none for a method without one).
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
  Ref<Object> objectReferenceParameter;
};

/// A clip: its timing and events (the engine animates no curves; the root never moves).
class AnimationClip : public Object {
 public:
  AnimationClip();

  /// A runtime-owned clip.
  static AnimationClip* Create(const std::string& name, float length, bool loop = false);

  /// Seconds of one play-through (≥ 0).
  float length() const { return length_; }
  void set_length(float value) { length_ = value > 0.0f ? value : 0.0f; }
  /// True when the clip starts again at its end.
  bool isLooping() const { return loop_; }
  void set_isLooping(bool value) { loop_ = value; }
  /// Samples per second the clip was made with.
  float frameRate() const { return frameRate_; }
  void set_frameRate(float value) { frameRate_ = value; }
  /// Events sorted by time (equal times keep the order they were added in).
  const std::vector<AnimationEvent>& events() const { return events_; }
  void set_events(std::vector<AnimationEvent> value);
  /// Adds one event.
  void AddEvent(const AnimationEvent& event);

 private:
  ENGINE_REGISTRY_ACCESS;
  // Restores the invariants after data was loaded or copied into the fields.
  void AfterLoad();
  float length_ = 1.0f;
  bool loop_ = false;
  float frameRate_ = 60.0f;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
