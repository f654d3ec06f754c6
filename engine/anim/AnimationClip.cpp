// Animation clips.
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// Keeps two rules for a clip's data: the length is not negative and the events are sorted by time.
// The setters, AddEvent and the hook after loading each restore or preserve them.
AnimationClip::AnimationClip() = default;

AnimationClip* AnimationClip::Create(const std::string& name, float length, bool loop) {
  auto* c = CreateAsset<AnimationClip>(name);
  c->set_length(length);
  c->loop_ = loop;
  return c;
}

void AnimationClip::set_events(std::vector<AnimationEvent> value) {
  events_ = std::move(value);
  // The stable sort keeps events with equal times in their given order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::AfterLoad() {
  // Loading writes the registered fields directly and so bypasses the setters; passing the values
  // through them again clamps the length and sorts the events.
  set_length(length_);
  set_events(std::move(events_));
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
  // Finds the place behind events of equal time: with 0.2, 0.5, 0.5 a new 0.5 goes last. The
  // search relies on the list being sorted already.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, event);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::AnimationEvent) {
  type.Field("time", &engine::AnimationEvent::time);
  type.Field("functionName", &engine::AnimationEvent::functionName);
  type.Field("intParameter", &engine::AnimationEvent::intParameter);
  type.Field("floatParameter", &engine::AnimationEvent::floatParameter);
  type.Field("stringParameter", &engine::AnimationEvent::stringParameter);
  type.Field("objectReferenceParameter", &engine::AnimationEvent::objectReferenceParameter);
}

ENGINE_REGISTER_TYPE(engine::AnimationClip) {
  type.Base<Object>();
  type.Field("length", &AnimationClip::length_);
  type.Field("loop", &AnimationClip::loop_);
  type.Field("frameRate", &AnimationClip::frameRate_);
  type.Field("events", &AnimationClip::events_);
  type.AfterLoad(&AnimationClip::AfterLoad);
}
