// Pairing the twins' bodies and copying the pose.
#include "components/animation/GenericRagdollSyncController.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Drives a twin ragdoll as a mirrored puppet of this one. SetIsSyncing pairs the bodies of both
// ragdolls by list index, so both body lists must be filled first, and it starts CRT, which a
// frame later takes the twin out of physics and flips its x scale. FixedUpdate then copies local
// poses across the pairs for as long as IsSyncing is set. Reset only finds the references this
// relies on.
void GenericRagdollSyncController::Reset() {
  MyRagdoll = engine::Ref<GenericRagdoll>(GetComponentInChildren<GenericRagdoll>(true));
  if (MyRagdoll && MyRagdoll->RagdollRootObject)
    ScaleTransform = engine::Ref<engine::Transform>(MyRagdoll->RagdollRootObject->transform()->parent());
}

// Only the flag depends on the value: passing false also rebuilds the pairs and runs CRT, so the
// twin stays a kinematic puppet holding its last pose.
void GenericRagdollSyncController::SetIsSyncing(bool value) {
  IsSyncing = value;
  // Rebuilt, not appended: repeated calls would otherwise grow the lists and the copying work.
  MyTransformsList.clear();
  OtherTransformsList.clear();
  GenericRagdoll* other = OtherSync ? OtherSync->MyRagdoll.get() : nullptr;
  if (!MyRagdoll || !other) {
    engine::Log::Error("GenericRagdollSyncController - \"" + name() +
                           "\" has no ragdoll or no twin ragdoll; nothing to sync",
                       this);
  } else {
    const auto& mine = MyRagdoll->RagdollRigidbodies;
    const auto& theirs = other->RagdollRigidbodies;
    // Pairing is by index, so both lists must name the bones in the same order. With 12 bodies
    // here and 10 there, the last two are left out; a longer twin list is accepted without a
    // warning.
    if (theirs.size() < mine.size())
      engine::Log::Warning("GenericRagdollSyncController - the twin of \"" + name() + "\" has " +
                               std::to_string(theirs.size()) + " bodies for " + std::to_string(mine.size()) +
                               "; only that many are paired",
                           this);
    const std::size_t n = std::min(mine.size(), theirs.size());
    for (std::size_t i = 0; i < n; ++i) {
      // A gap on either side drops the whole pair, which keeps the two transform lists aligned.
      if (!mine[i] || !theirs[i]) continue;
      MyTransformsList.emplace_back(mine[i]->transform());
      OtherTransformsList.emplace_back(theirs[i]->transform());
    }
  }
  // Stopped by name first, so repeated calls leave one pending routine instead of several.
  StopRoutine("CRT");
  StartRoutine("CRT", CRT());
}

engine::Routine GenericRagdollSyncController::CRT() {
  co_await engine::NextFrame();
  // Looked up again after the wait, because the twin may have gone during that frame.
  GenericRagdoll* other = OtherSync ? OtherSync->MyRagdoll.get() : nullptr;
  if (!other) co_return;
  for (const auto& body : other->RagdollRigidbodies) {
    if (!body) continue;
    if (auto* collider = body->GetComponent<engine::Collider>()) collider->set_enabled(false);
    // A kinematic body is not moved by forces or gravity, which would otherwise work against the
    // copied pose.
    body->set_isKinematic(true);
  }
  if (engine::Transform* scale = OtherSync->ScaleTransform.get()) {
    engine::Vector3 s = scale->localScale();
    // Forces the sign instead of flipping it, so running again is harmless: 1 becomes -1 and -1
    // stays -1, where plain negation would undo the mirror.
    s.x = -std::fabs(s.x);
    scale->set_localScale(s);
  }
}

void GenericRagdollSyncController::FixedUpdate() {
  if (!IsSyncing) return;
  // Both lists are registered fields and may hold data of unequal length, so the shorter one sets
  // the limit.
  const std::size_t n = std::min(MyTransformsList.size(), OtherTransformsList.size());
  for (std::size_t i = 0; i < n; ++i) {
    engine::Transform* mine = MyTransformsList[i].get();
    engine::Transform* theirs = OtherTransformsList[i].get();
    if (!mine || !theirs) continue;
    // Local values are copied unchanged; the mirroring comes from the negative x scale set in CRT.
    theirs->set_localRotation(mine->localRotation());
    theirs->set_localPosition(mine->localPosition());
  }
}

ENGINE_REGISTER_TYPE(GenericRagdollSyncController) {
  using T = GenericRagdollSyncController;
  type.Base<engine::Behaviour>();
  type.Field("MyRagdoll", &T::MyRagdoll);
  type.Field("ScaleTransform", &T::ScaleTransform);
  type.Field("OtherSync", &T::OtherSync);
  type.Field("MyTransformsList", &T::MyTransformsList);
  type.Field("OtherTransformsList", &T::OtherTransformsList);
  type.Field("IsSyncing", &T::IsSyncing);
  type.Method("SetIsSyncing", &T::SetIsSyncing);
  type.Reset(&T::Reset);
}
