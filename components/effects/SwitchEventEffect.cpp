// The switch step.
#include "components/effects/SwitchEventEffect.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

// Raises the one event that `_currentIndex` selects at the moment of execution and reports
// completion within the same call. With three events, indexes 0 to 2 are accepted, while -1 and 3
// take the error branch.
void SwitchEventEffect::CustomExecute() {
  if (_currentIndex >= 0 && _currentIndex < static_cast<int>(_eventList.size())) {
    // A copy: a reaction may change the list (or the index) while the event runs.
    const engine::WiredEvent<> chosen = _eventList[static_cast<std::size_t>(_currentIndex)];
    chosen.Invoke();
  } else {
    engine::Log::Error("SwitchEventEffect - index " + std::to_string(_currentIndex) +
                           " is outside the event list (" + std::to_string(_eventList.size()) +
                           " events) on \"" + name() + "\"; no event is raised",
                       this);
  }
  // Both branches reach this report, so a bad index loses its event but does not hold up the
  // sequence.
  ReportExecuted();
}

ENGINE_REGISTER_TYPE(SwitchEventEffect) {
  type.Base<SequenceEffectBase>();
  type.Field("_currentIndex", &SwitchEventEffect::_currentIndex);
  type.Field("_eventList", &SwitchEventEffect::_eventList);
  type.Method("SetIndex", &SwitchEventEffect::SetIndex);
}
