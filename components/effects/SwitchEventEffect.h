// A sequence effect that raises one event of a list, chosen by index, and completes at once.
#pragma once

#include <vector>

#include "components/effects/SequenceEffectBase.h"
#include "engine/reflect/WiredEvent.h"

/// Raises `_eventList[_currentIndex]`, then completes inside the same `Execute`. An index outside the list
/// raises nothing, logs an error and still completes.
class SwitchEventEffect : public SequenceEffectBase {
 public:
  /// Index into `_eventList` of the event the next execution raises.
  int _currentIndex = 0;
  /// The designer-bound reactions to choose from.
  std::vector<engine::WiredEvent<>> _eventList;

  /// Sets `_currentIndex` (checked only when executing).
  void SetIndex(int index) { _currentIndex = index; }

 protected:
  /// Raises the chosen event, then `OnExecuted`.
  void CustomExecute() override;
};
