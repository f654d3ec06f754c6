// Destroy, DestroyImmediate and runtime-owned assets; delayed calls of behaviours.
#include "engine/object/Destroy.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/internal/FrameState.h"
#include "engine/scene/Scene.h"

namespace engine {

// Queues work on the frame state for later: destroy requests and delayed method calls go into two
// lists there, with a due time on the scaled clock and the frame they were made in.
// DestroyImmediate skips the queue and acts at once. Entries refer to their objects through
// handles, so searching and cancelling compare the handle's current object with the caller's.
void Destroy(Object* object, float delay) {
  if (!object) return;
  FrameState& rt = FrameState::Current();
  if (dynamic_cast<Scene*>(object)) {
    Log::Error("Scenes are unloaded through SceneManager, not destroyed.");
    return;
  }
  double due = rt.clock.time + (delay > 0 ? delay : 0.0);
  // Destroying twice is harmless: the earliest request wins.
  for (auto& p : rt.pendingDestroys)
    if (p.object.get() == object) {
      // An object has at most one entry here. Asked at time 10 with a delay of 5 it is due at 15;
      // asked again at 11 with a delay of 2 it moves to 13, and a later, longer delay leaves it at
      // 13.
      p.due = std::min(p.due, due);
      return;
    }
  object->pendingDestroy_ = true;
  rt.pendingDestroys.push_back({Ref<Object>(object), due, rt.clock.frameCount});
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  FrameState::Current().DestroyNow(object);
}

void RegisterAsset(Object* object) {
  if (object) FrameState::Current().assets.push_back(object);
}

void Behaviour::Invoke(const std::string& method, float seconds) {
  FrameState& rt = FrameState::Current();
  // An inactive object drops the request without a log. A disabled behaviour on an active object
  // passes, since the switch is not tested.
  if (!gameObject()->activeInHierarchy()) return;
  // The name is checked when the call is requested, so a misspelt method is reported here rather
  // than when it falls due.
  if (!TypeRegistry::HasMethod(this, method)) {
    const TypeInfo* t = TypeRegistry::OfObject(this);
    Log::Error("Trying to Invoke method: " + (t ? t->name : name()) + "." + method +
                   " couldn't be called.",
               this);
    return;
  }
  // Requests are not merged: invoking the same method twice queues two calls. A negative delay
  // counts as zero.
  rt.delayedCalls.push_back({Ref<Behaviour>(this), method, rt.clock.time + std::max(0.0f, seconds),
                             rt.clock.frameCount, rt.NextSeq()});
}

// Does nothing when there is no frame state, as there is then no queue to clear.
void Behaviour::CancelInvoke() {
  FrameState* rt = FrameState::CurrentOrNull();
  if (!rt) return;
  auto& v = rt->delayedCalls;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [this](const FrameState::DelayedCall& d) { return d.target.get() == this; }),
          v.end());
}

void Behaviour::CancelInvoke(const std::string& method) {
  auto& v = FrameState::Current().delayedCalls;
  v.erase(std::remove_if(
              v.begin(), v.end(),
              [&](const FrameState::DelayedCall& d) { return d.target.get() == this && d.method == method; }),
          v.end());
}

bool Behaviour::IsInvoking() const {
  for (auto& d : FrameState::Current().delayedCalls)
    if (d.target.get() == this) return true;
  return false;
}

bool Behaviour::IsInvoking(const std::string& method) const {
  for (auto& d : FrameState::Current().delayedCalls)
    if (d.target.get() == this && d.method == method) return true;
  return false;
}

}  // namespace engine
