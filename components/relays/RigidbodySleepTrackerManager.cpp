// The scene-wide rest detector.
#include "components/relays/RigidbodySleepTrackerManager.h"

#include <algorithm>

#include "components/relays/RigidbodySleepTracker.h"
#include "core/base/SceneSingleton.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"

// Folds the speeds of all listed bodies into the single flag AllSleep. Adding, removing and the
// physics step all end in CheckSleep, which raises the event only when the flag flips, so a late
// listener has to read AllSleep for the current state.
engine::Ref<RigidbodySleepTrackerManager> RigidbodySleepTrackerManager::Instance() {
  return SceneSingleton<RigidbodySleepTrackerManager>::Find();
}

void RigidbodySleepTrackerManager::AddTracker(RigidbodySleepTracker* tracker) {
  // Duplicates are not filtered: a tracker added twice is held twice, and RemoveTracker erases
  // both entries.
  TrackerList.push_back(engine::Ref<RigidbodySleepTracker>(tracker));
  CheckSleep();
}

void RigidbodySleepTrackerManager::RemoveTracker(RigidbodySleepTracker* tracker) {
  const engine::Ref<RigidbodySleepTracker> ref(tracker);
  std::erase_if(TrackerList,
                [&](const engine::Ref<RigidbodySleepTracker>& t) { return t.block() == ref.block(); });
  CheckSleep();
}

void RigidbodySleepTrackerManager::CheckSleep() {
  if (_isQuitting) return;
  // Starts true and can only be turned false, so a list without a live body ends as asleep.
  bool all = true;
  const float v2 = VelocityThreshold * VelocityThreshold;
  const float w2 = AngularVelocityThreshold * AngularVelocityThreshold;
  for (const engine::Ref<RigidbodySleepTracker>& tracker : TrackerList) {
    // Trackers or bodies destroyed without unregistering count as asleep.
    RigidbodySleepTracker* t = tracker.get();
    engine::Rigidbody* body = t ? t->RB.get() : nullptr;
    if (!body) continue;
    // One body above either limit settles the result, so the rest need no look.
    if (body->velocity().sqrMagnitude() > v2 || body->angularVelocity().sqrMagnitude() > w2) {
      all = false;
      break;
    }
  }
  if (all == AllSleep) return;
  // Stored before the event, so a listener that reads AllSleep sees the new value, and one that
  // leads back into CheckSleep does not raise the same change again.
  AllSleep = all;
  OnAllSleepChanged.Invoke(all);
}

ENGINE_REGISTER_TYPE(RigidbodySleepTrackerManager) {
  type.Base<engine::Behaviour>();
  type.Field("VelocityThreshold", &RigidbodySleepTrackerManager::VelocityThreshold);
  type.Field("AngularVelocityThreshold", &RigidbodySleepTrackerManager::AngularVelocityThreshold);
  type.Field("AllSleep", &RigidbodySleepTrackerManager::AllSleep);
  type.Field("TrackerList", &RigidbodySleepTrackerManager::TrackerList);
  type.Method("CheckSleep", &RigidbodySleepTrackerManager::CheckSleep);
}
