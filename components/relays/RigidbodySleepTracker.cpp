// The watched body.
#include "components/relays/RigidbodySleepTracker.h"

#include "components/relays/RigidbodySleepTrackerManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Ties an entry in the manager's list to this component's life: Awake adds it and OnDestroy takes
// it out, each looking the manager up anew.
void RigidbodySleepTracker::Reset() {
  RB = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void RigidbodySleepTracker::Awake() {
  engine::Ref<RigidbodySleepTrackerManager> manager = RigidbodySleepTrackerManager::Instance();
  if (!manager) {
    engine::Log::Warning(
        "RigidbodySleepTracker - no RigidbodySleepTrackerManager in the scene; body not watched", this);
    // There is no retry: a manager that appears later does not get this tracker from here.
    return;
  }
  manager->AddTracker(this);
}

void RigidbodySleepTracker::OnDestroy() {
  // Once the quit is marked, teardown neither looks up the manager nor sets off another rest
  // check.
  if (_isQuitting) return;
  if (engine::Ref<RigidbodySleepTrackerManager> manager = RigidbodySleepTrackerManager::Instance())
    manager->RemoveTracker(this);
}

ENGINE_REGISTER_TYPE(RigidbodySleepTracker) {
  type.Base<engine::Behaviour>();
  type.Reset(&RigidbodySleepTracker::Reset);
  type.Field("RB", &RigidbodySleepTracker::RB);
}
