// The per-runtime list of live tweens, advanced once per frame in the tween step.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace engine {

/// Owns every top-level tween of one runtime and updates them in creation order in step 7.
/// Tweens created during that step (from tween callbacks) first move in the next frame.
class TweenManager : public RuntimeService {
 public:
  /// Registers the tween step with the current runtime.
  TweenManager();
  /// Kills every remaining tween quietly, so handles kept past the runtime do nothing.
  ~TweenManager() override;

  /// The current runtime's manager.
  static TweenManager& Current();

  /// Takes a new tween into the list; it starts moving at the next tween step.
  void Add(std::shared_ptr<detail::TweenCore> tween);
  /// Advances every playing top-level tween by the frame's scaled or unscaled delta.
  void Update();
  /// The live top-level tweens (not killed, not inside a sequence) that `match` accepts, in creation order.
  std::vector<std::shared_ptr<detail::TweenCore>> Collect(
      const std::function<bool(const detail::TweenCore&)>& match) const;
  /// Number of live top-level tweens.
  int activeCount() const;
  /// Number of live top-level tweens that are playing.
  int playingCount() const;

 private:
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  Runtime* runtime_;
};

}  // namespace engine
