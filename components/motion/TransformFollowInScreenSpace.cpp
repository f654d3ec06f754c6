// The interface element that follows a world object on screen.
#include "components/motion/TransformFollowInScreenSpace.h"

#include "core/singletons/CameraManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

// Projects a world position through the managed camera and hands the result to the interface
// element. The three phase callbacks all lead to Follow, and each first checks CurrentFollowMode,
// so just one of them acts and the mode can be switched while running.
void TransformFollowInScreenSpace::Follow() {
  if (!TransformToFollow || !TransformScreenSpace) return;
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  if (!cameras || !cameras->Camera) return;
  // The camera is looked up on each call, so a replaced one is picked up. A point behind it is not
  // filtered out: the element is still moved, with a negative z.
  TransformScreenSpace->set_position(cameras->Camera->WorldToScreenPoint(TransformToFollow->position()));
}

void TransformFollowInScreenSpace::Update() {
  if (CurrentFollowMode == FollowMode::Update) Follow();
}

void TransformFollowInScreenSpace::LateUpdate() {
  if (CurrentFollowMode == FollowMode::LateUpdate) Follow();
}

void TransformFollowInScreenSpace::FixedUpdate() {
  if (CurrentFollowMode == FollowMode::FixedUpdate) Follow();
}

ENGINE_ENUM_VALUES(TransformFollowInScreenSpace::FollowMode, Update, LateUpdate, FixedUpdate)

ENGINE_REGISTER_TYPE(TransformFollowInScreenSpace) {
  type.Base<engine::Behaviour>();
  type.Field("TransformToFollow", &TransformFollowInScreenSpace::TransformToFollow);
  type.Field("TransformScreenSpace", &TransformFollowInScreenSpace::TransformScreenSpace);
  type.Field("CurrentFollowMode", &TransformFollowInScreenSpace::CurrentFollowMode);
}
