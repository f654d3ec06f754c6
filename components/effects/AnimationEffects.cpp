// The animation effects.
#include "components/effects/AnimationEffects.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"

// Starts animation states on a referenced controller, either a fixed one or one drawn from a list.
// Both classes resolve the reference at each Execute and, when nothing can be played, log one
// warning and return. The random one can also run itself from OnEnable.
void PlayCustomAnimation::Execute() {
  engine::Animator* animator = Animator.get();
  if (!animator) {
    engine::Log::Warning("PlayCustomAnimation - no animator set on \"" + name() + "\"; nothing plays", this);
    return;
  }
  // LayerIndex counts only while UseLayerIndex is set; otherwise −1 leaves the choice of layer to
  // the animator.
  animator->Play(AnimationName, UseLayerIndex ? LayerIndex : -1);
}

void PlayRandomAnimation::OnEnable() {
  if (ExecuteOnEnable) Execute();
}

void PlayRandomAnimation::Execute() {
  engine::Animator* animator = Animator.get();
  // An empty list has to be caught before the draw, since it has no valid index.
  if (!animator || AnimationNameList.empty()) {
    engine::Log::Warning(std::string("PlayRandomAnimation - ") +
                             (animator ? "AnimationNameList is empty" : "no animator set") + " on \"" +
                             name() + "\"; nothing plays",
                         this);
    return;
  }
  // This relies on the integer Range leaving out its upper bound: three names must give 0, 1 or 2.
  const auto index =
      static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(AnimationNameList.size())));
  const float start = IsPlayTimeRandom ? engine::Random::Range(0.0f, 1.0f) : 0.0f;
  animator->Play(AnimationNameList[index], 0, start);
}

ENGINE_REGISTER_TYPE(PlayCustomAnimation) {
  using T = PlayCustomAnimation;
  type.Base<engine::Behaviour>();
  type.Field("Animator", &T::Animator);
  type.Field("AnimationName", &T::AnimationName);
  type.Field("UseLayerIndex", &T::UseLayerIndex);
  type.Field("LayerIndex", &T::LayerIndex);
  type.Method("Execute", &T::Execute);
}
ENGINE_REGISTER_TYPE(PlayRandomAnimation) {
  using T = PlayRandomAnimation;
  type.Base<engine::Behaviour>();
  type.Field("Animator", &T::Animator);
  type.Field("IsPlayTimeRandom", &T::IsPlayTimeRandom);
  type.Field("ExecuteOnEnable", &T::ExecuteOnEnable);
  type.Field("AnimationNameList", &T::AnimationNameList);
  type.Method("Execute", &T::Execute);
}
