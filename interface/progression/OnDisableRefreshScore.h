// Put on collectable objects: each one destroyed moves the score display one step.
#pragma once

#include "engine/object/Component.h"

/// When its object is destroyed and a `ScoreBridge` exists, one display step of the bridge.
class OnDisableRefreshScore : public engine::Behaviour {
 public:
  void OnDestroy() override;
};
