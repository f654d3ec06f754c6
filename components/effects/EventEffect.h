// A sequence effect that raises a designer-bound event and completes at once.
#pragma once

#include "components/effects/SequenceEffectBase.h"
#include "engine/reflect/WiredEvent.h"

/// Raises `ExecuteEvent`, then completes inside the same `Execute`.
class EventEffect : public SequenceEffectBase {
 public:
  /// The designer-bound reaction of the step.
  engine::WiredEvent<> ExecuteEvent;

 protected:
  /// Raises `ExecuteEvent`, then `OnExecuted`.
  void CustomExecute() override;
};
