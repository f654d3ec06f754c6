// Animation controller assets and their building helpers.
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/object/Destroy.h"

namespace engine {

// Builds an animation controller as nested plain values: the controller holds layers and
// parameters, a layer holds states and any-state transitions, and a state holds its own
// transitions. Each helper that adds a layer, state or transition appends a default-filled value
// and returns a reference to the stored element, so the caller goes on configuring it in place.
// Such a reference points into a vector and may dangle after the next append to that vector, so
// finish one element before adding its sibling. States and parameters are linked by name only, and
// the registrations at the end list the fields for the type registry.
AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               const std::string& parameter) {
  // The braces follow the member order of AnimatorCondition (mode, parameter, threshold), which
  // differs from the argument order here; reordering the struct breaks this line.
  conditions.push_back({mode, parameter, threshold});
  return *this;
}

// The destination is kept as text and not looked up, so the target state may be added later.
// Without further changes the transition has no exit time and blends over 0.25 seconds.
AnimatorStateTransition& AnimatorState::AddTransition(const std::string& destination) {
  AnimatorStateTransition t;
  t.destinationState = destination;
  transitions.push_back(t);
  return transitions.back();
}

// destinationState stays empty, since isExit makes it irrelevant.
AnimatorStateTransition& AnimatorState::AddExitTransition() {
  AnimatorStateTransition t;
  t.isExit = true;
  transitions.push_back(t);
  return transitions.back();
}

AnimatorState& AnimatorControllerLayer::AddState(const std::string& stateName, AnimationClip* clip) {
  AnimatorState s;
  s.name = stateName;
  s.motion = clip;
  states.push_back(s);
  return states.back();
}

// With duplicate names the first state added wins. The pointer goes into `states`, so a later
// AddState can invalidate it.
AnimatorState* AnimatorControllerLayer::FindState(const std::string& stateName) {
  for (auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(const std::string& destination) {
  AnimatorStateTransition t;
  t.destinationState = destination;
  anyStateTransitions.push_back(t);
  return anyStateTransitions.back();
}

AnimatorController::AnimatorController() = default;

AnimatorController* AnimatorController::Create(const std::string& name) {
  return CreateAsset<AnimatorController>(name);
}

AnimatorControllerLayer& AnimatorController::AddLayer(const std::string& layerName) {
  AnimatorControllerLayer l;
  l.name = layerName;
  layers.push_back(l);
  return layers.back();
}

void AnimatorController::AddParameter(const std::string& parameterName,
                                      AnimatorControllerParameterType type) {
  AnimatorControllerParameter p;
  p.name = parameterName;
  p.type = type;
  parameters.push_back(p);
}

// The linear search of `out` keeps first-use order while dropping repeats: states with clips A,
// none, B, A give {A, B}.
std::vector<AnimationClip*> AnimatorController::animationClips() const {
  std::vector<AnimationClip*> out;
  for (const auto& l : layers)
    for (const auto& s : l.states)
      if (AnimationClip* c = s.motion.get(); c && std::find(out.begin(), out.end(), c) == out.end())
        out.push_back(c);
  return out;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::AnimatorControllerParameter) {
  type.Field("name", &engine::AnimatorControllerParameter::name);
  type.Field("type", &engine::AnimatorControllerParameter::type);
  type.Field("defaultFloat", &engine::AnimatorControllerParameter::defaultFloat);
  type.Field("defaultInt", &engine::AnimatorControllerParameter::defaultInt);
  type.Field("defaultBool", &engine::AnimatorControllerParameter::defaultBool);
}

ENGINE_REGISTER_TYPE(engine::AnimatorCondition) {
  type.Field("mode", &engine::AnimatorCondition::mode);
  type.Field("parameter", &engine::AnimatorCondition::parameter);
  type.Field("threshold", &engine::AnimatorCondition::threshold);
}

ENGINE_REGISTER_TYPE(engine::AnimatorStateTransition) {
  type.Field("destinationState", &engine::AnimatorStateTransition::destinationState);
  type.Field("isExit", &engine::AnimatorStateTransition::isExit);
  type.Field("hasExitTime", &engine::AnimatorStateTransition::hasExitTime);
  type.Field("exitTime", &engine::AnimatorStateTransition::exitTime);
  type.Field("hasFixedDuration", &engine::AnimatorStateTransition::hasFixedDuration);
  type.Field("duration", &engine::AnimatorStateTransition::duration);
  type.Field("offset", &engine::AnimatorStateTransition::offset);
  type.Field("canTransitionToSelf", &engine::AnimatorStateTransition::canTransitionToSelf);
  type.Field("conditions", &engine::AnimatorStateTransition::conditions);
}

ENGINE_REGISTER_TYPE(engine::AnimatorState) {
  type.Field("name", &engine::AnimatorState::name);
  type.Field("motion", &engine::AnimatorState::motion);
  type.Field("speed", &engine::AnimatorState::speed);
  type.Field("tag", &engine::AnimatorState::tag);
  type.Field("transitions", &engine::AnimatorState::transitions);
}

ENGINE_REGISTER_TYPE(engine::AnimatorControllerLayer) {
  type.Field("name", &engine::AnimatorControllerLayer::name);
  type.Field("defaultWeight", &engine::AnimatorControllerLayer::defaultWeight);
  type.Field("states", &engine::AnimatorControllerLayer::states);
  type.Field("defaultState", &engine::AnimatorControllerLayer::defaultState);
  type.Field("anyStateTransitions", &engine::AnimatorControllerLayer::anyStateTransitions);
}

// Of the types registered here only this one derives from Object, hence the Base call; the others
// are stored by value inside it.
ENGINE_REGISTER_TYPE(engine::AnimatorController) {
  type.Base<engine::Object>();
  type.Field("layers", &engine::AnimatorController::layers);
  type.Field("parameters", &engine::AnimatorController::parameters);
}
