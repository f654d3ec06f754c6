// The random and even restarts of the animator group.
#include "components/animation/SetAnimatorsInWave.h"

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// True when the animator has a controller with a layer (it binds on use even before it wakes).
bool Playable(const engine::Ref<engine::Animator>& a) {
  return a && a->runtimeAnimatorController() && !a->runtimeAnimatorController()->layers.empty();
}

}  // namespace

void SetAnimatorsInWave::Reset() {
  AnimatorList.clear();
  for (engine::Animator* a : GetComponentsInChildren<engine::Animator>(true)) AnimatorList.emplace_back(a);
}

void SetAnimatorsInWave::OnEnable() {
  const int n = static_cast<int>(AnimatorList.size());
  if (n == 0) return;
  if (!UseRandomOffsync) NormalizedOffsync = 1.0f / static_cast<float>(n);
  std::vector<engine::Ref<engine::Animator>> played;
  std::vector<float> times;
  for (int i = 0; i < n; ++i) {
    const engine::Ref<engine::Animator>& a = AnimatorList[static_cast<std::size_t>(i)];
    if (!Playable(a)) continue;  // an animator without a controller has no state to restart
    const float time =
        UseRandomOffsync ? engine::Random::value() : NormalizedOffsync * static_cast<float>(n - 1 - i);
    a->Play(a->GetCurrentAnimatorStateInfo(0).shortNameHash, 0, time);
    played.push_back(a);
    times.push_back(time);
  }
  // An animator woken or enabled later in this same activation starts over in its default state; the check
  // one frame on restores the spread before it animates.
  if (!played.empty()) StartRoutine("ReapplyCRT", ReapplyCRT(std::move(played), std::move(times)));
}

engine::Routine SetAnimatorsInWave::ReapplyCRT(std::vector<engine::Ref<engine::Animator>> animators,
                                               std::vector<float> times) {
  co_await engine::NextFrame();
  for (std::size_t i = 0; i < animators.size(); ++i) {
    const engine::Ref<engine::Animator>& a = animators[i];
    if (!Playable(a)) continue;
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // Untouched animators are at their time or beyond it; one that started over is behind it by the time it
    // has played since, which is kept.
    if (info.normalizedTime < times[i] - 1e-4f)
      a->Play(info.shortNameHash, 0, times[i] + info.normalizedTime);
  }
}

ENGINE_REGISTER_TYPE(SetAnimatorsInWave) {
  using C = SetAnimatorsInWave;
  type.Base<engine::Behaviour>();
  type.Field("UseRandomOffsync", &C::UseRandomOffsync);
  type.Field("NormalizedOffsync", &C::NormalizedOffsync);
  type.Field("AnimatorList", &C::AnimatorList);
  type.Reset(&C::Reset);
}
