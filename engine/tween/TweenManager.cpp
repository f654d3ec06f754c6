// The tween step: every live top-level tween advances once per frame, dead ones are dropped.
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager() : runtime_(&Runtime::Current()) {
  // The hook captures `this`, so the manager must keep its address for as long as the stage can
  // run.
  runtime_->AddStageHook(FrameStage::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
  for (auto& t : tweens_) t->KillQuietly();
}

TweenManager& TweenManager::Current() { return Runtime::Current().Service<TweenManager>(); }

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenManager::Update() {
  const float scaled = runtime_->deltaTime();
  const float unscaled = runtime_->unscaledDeltaTime();
  // Tweens added by callbacks during this pass wait for the next frame.
  const std::size_t count = tweens_.size();
  bool drop = false;
  // Walks by index because a callback may call `Add` and reallocate the vector. `t` stays valid,
  // since the tween itself does not move and nothing is erased during the pass.
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenCore* t = tweens_[i].get();
    // A tween that joined a sequence after `Add` still sits in this list. Skipping it keeps it
    // from being advanced here as well as through its parent.
    if (t->killed || t->parent) {
      drop = true;
      continue;
    }
    if (!t->playing) continue;
    t->Update((t->ignoreTimeScale ? unscaled : scaled) * t->timeScale);
    // Catches a tween that dies in its own update. One killed after its slot was passed may wait
    // for the next pass.
    drop |= t->killed;
  }
  if (drop) {
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(),
                       [](const std::shared_ptr<detail::TweenCore>& t) { return t->killed || t->parent; }),
        tweens_.end());
  }
}

std::vector<std::shared_ptr<detail::TweenCore>> TweenManager::Collect(
    const std::function<bool(const detail::TweenCore&)>& match) const {
  // The copies share ownership, so a caller can run controls on them while the manager's list
  // changes.
  std::vector<std::shared_ptr<detail::TweenCore>> out;
  for (const auto& t : tweens_)
    if (!t->killed && !t->parent && match(*t)) out.push_back(t);
  return out;
}

int TweenManager::activeCount() const {
  int n = 0;
  for (const auto& t : tweens_) n += (!t->killed && !t->parent) ? 1 : 0;
  return n;
}

int TweenManager::playingCount() const {
  int n = 0;
  for (const auto& t : tweens_) n += (!t->killed && !t->parent && t->playing) ? 1 : 0;
  return n;
}

}  // namespace engine
