// The world-space canvas camera assignment.
#include "interface/widgets/WorldSpaceAssignCamera.h"

#include "core/singletons/CameraManager.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "interface/views/MissingService.h"

// Looks for a camera on each enable, in order: no canvas is logged as an error, an existing camera
// ends the work, and a missing manager is reported. Only then is the manager's camera handed to
// the canvas.
void WorldSpaceAssignCamera::OnEnable() {
  if (!Canvas) {
    engine::Log::Error("WorldSpaceAssignCamera - Canvas is not set on " + name(), this);
    return;
  }
  // A camera given by an earlier enable also counts, so the manager is asked only while there is
  // none.
  if (Canvas->worldCamera()) return;
  engine::Ref<CameraManager> manager = CameraManager::Instance();
  if (!manager) {
    MissingService::Report(this, "CameraManager", "assigning the canvas camera");
    return;
  }
  Canvas->set_worldCamera(manager->Camera.get());
}

void WorldSpaceAssignCamera::Reset() { Canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>()); }

ENGINE_REGISTER_TYPE(WorldSpaceAssignCamera) {
  type.Base<engine::Behaviour>();
  type.Field("Canvas", &WorldSpaceAssignCamera::Canvas);
  type.Reset(&WorldSpaceAssignCamera::Reset);
}
