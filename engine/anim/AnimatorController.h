// Animation controller assets: parameters, and layers of states with clips and the
// transitions between them (conditions on parameters, exit times, durations).
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// Kind of a controller parameter (stored numbers).
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
/// Test of a transition condition (stored numbers).
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

/// A named value transitions test.
struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  /// Value when the animator starts (and after `Rebind`).
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

/// One test of a transition: bools and triggers with If / IfNot, numbers against `threshold`.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  /// Parameter name; an unknown one makes the condition false.
  std::string parameter;
  float threshold = 0.0f;
};

/// A way out of a state (or out of any state).
struct AnimatorStateTransition {
  /// State of the same layer it goes to (ignored when `isExit`).
  std::string destinationState;
  /// Goes back to the layer's default state.
  bool isExit = false;
  /// Waits until the source's normalised time reaches `exitTime` (below 1: at that point of every loop).
  bool hasExitTime = false;
  float exitTime = 0.75f;
  /// Blend time: seconds when `hasFixedDuration`, else a fraction of the source state's length.
  bool hasFixedDuration = true;
  float duration = 0.25f;
  /// Normalised time the destination starts at.
  float offset = 0.0f;
  /// For any-state transitions: may restart the current state.
  bool canTransitionToSelf = true;
  /// Every condition must hold (triggers used are reset when it fires).
  std::vector<AnimatorCondition> conditions;

  /// Adds a condition.
  AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                        const std::string& parameter);
};

/// A state of a layer.
struct AnimatorState {
  std::string name;
  /// The clip it plays (none: a one-second state without events).
  Ref<AnimationClip> motion;
  /// Factor on time in this state.
  float speed = 1.0f;
  std::string tag;
  /// Checked in order after the layer's any-state transitions.
  std::vector<AnimatorStateTransition> transitions;

  /// Adds a transition to the named state of the same layer.
  AnimatorStateTransition& AddTransition(const std::string& destination);
  /// Adds a transition back to the layer's default state.
  AnimatorStateTransition& AddExitTransition();
};

/// A layer: its own states and current state.
struct AnimatorControllerLayer {
  std::string name;
  /// Weight when the animator starts; the first layer always weighs 1.
  float defaultWeight = 1.0f;
  std::vector<AnimatorState> states;
  /// State entered at start and through exit transitions (empty: the first state).
  std::string defaultState;
  /// Transitions checked from every state of the layer, before the state's own.
  std::vector<AnimatorStateTransition> anyStateTransitions;

  /// Adds a state.
  AnimatorState& AddState(const std::string& stateName, AnimationClip* clip = nullptr);
  /// The state of that name, or null.
  AnimatorState* FindState(const std::string& stateName);
  /// Adds a transition from any state to the named one.
  AnimatorStateTransition& AddAnyStateTransition(const std::string& destination);
};

/// The asset an `Animator` plays.
class AnimatorController : public Object {
 public:
  AnimatorController();
  /// A runtime-owned, empty controller.
  static AnimatorController* Create(const std::string& name = "");

  /// Layers, the base layer first.
  std::vector<AnimatorControllerLayer> layers;
  /// Parameters.
  std::vector<AnimatorControllerParameter> parameters;

  /// Adds a layer.
  AnimatorControllerLayer& AddLayer(const std::string& layerName);
  /// Adds a parameter with a zero / false default.
  void AddParameter(const std::string& parameterName, AnimatorControllerParameterType type);
  /// Every clip its states use (each once, in layer and state order).
  std::vector<AnimationClip*> animationClips() const;
};

}  // namespace engine

ENGINE_ENUM_NAME(engine::AnimatorControllerParameterType, "AnimatorControllerParameterType")
ENGINE_ENUM_NAME(engine::AnimatorConditionMode, "AnimatorConditionMode")
