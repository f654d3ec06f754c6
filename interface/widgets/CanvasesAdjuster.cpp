// The overlay-to-camera canvas switch for captures.
#include "interface/widgets/CanvasesAdjuster.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace {
// Moves overlay canvases to a camera and back, with the state kept in a runtime service so that
// the static methods share it. The canvas list is collected on demand; ForceCameraRenderMode then
// records each overlay canvas's settings at the same index in the side arrays before changing it.
// RestoreOriginalRenderModes reads those arrays by index, so it needs a force before it and a
// canvas list of unchanged length.
struct CanvasesAdjusterService : engine::RuntimeService {
  CanvasesAdjuster::State state;
};
}  // namespace

CanvasesAdjuster::State& CanvasesAdjuster::state() {
  return engine::Runtime::Current().Service<CanvasesAdjusterService>().state;
}

void CanvasesAdjuster::SetupIfNecessary() {
  State& s = state();
  const bool anyGone = std::any_of(s.allCanvases.begin(), s.allCanvases.end(),
                                   [](const engine::Ref<engine::Canvas>& c) { return !c; });
  // Only a missing list or a vanished canvas causes a new collection. A canvas created later is
  // not noticed here; calling Setup directly picks it up.
  if (!s.hasCanvases || anyGone) Setup();
}

void CanvasesAdjuster::Setup() {
  State& s = state();
  s.allCanvases.clear();
  // Set before the scene is looked up, so with no active scene the list counts as collected and
  // empty.
  s.hasCanvases = true;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return;
  for (engine::GameObject* root : scene->GetRootGameObjects())
    for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>(true))
      s.allCanvases.emplace_back(canvas);
}

bool CanvasesAdjuster::AnyOverlayCameras() {
  SetupIfNecessary();
  const State& s = state();
  return std::any_of(s.allCanvases.begin(), s.allCanvases.end(), [](const engine::Ref<engine::Canvas>& c) {
    return c && c->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
  });
}

void CanvasesAdjuster::ForceCameraRenderMode(engine::Camera* camera) {
  if (!camera) {
    engine::Log::Error("CanvasesAdjuster - ForceCameraRenderMode needs a camera; no canvas changed");
    return;
  }
  SetupIfNecessary();
  State& s = state();
  const std::size_t n = s.allCanvases.size();
  s.hasSideArrays = true;
  // All three arrays are refilled to the length of the canvas list, so one index serves all four
  // and nothing remains from an earlier call.
  s.canvasModified.assign(n, false);
  s.originalRenderCameras.assign(n, engine::Ref<engine::Camera>());
  s.originalCanvasPlaneDistances.assign(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    engine::Canvas* canvas = s.allCanvases[i].get();
    // Canvases in other render modes keep their false mark, which makes the restore pass leave
    // them alone.
    if (!canvas || canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay) continue;
    s.canvasModified[i] = true;
    // Camera and plane distance are read before the setters below overwrite them.
    s.originalRenderCameras[i] = engine::Ref<engine::Camera>(canvas->worldCamera());
    s.originalCanvasPlaneDistances[i] = canvas->planeDistance();
    canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera);
    // Places the canvas just beyond the near plane, so that it is not clipped: a near clip
    // distance of 0.3 gives 0.33.
    canvas->set_planeDistance(1.1f * camera->nearClipPlane());
  }
}

void CanvasesAdjuster::RestoreOriginalRenderModes() {
  State& s = state();
  const std::size_t n = s.allCanvases.size();
  // A Setup in between may have rebuilt the canvas list with another length; comparing the sizes
  // keeps the indexing below in range.
  if (!s.hasSideArrays || s.canvasModified.size() != n || s.originalRenderCameras.size() != n ||
      s.originalCanvasPlaneDistances.size() != n) {
    engine::Log::Warning(
        "CanvasesAdjuster - RestoreOriginalRenderModes without a matching ForceCameraRenderMode; nothing "
        "restored");
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    engine::Canvas* canvas = s.allCanvases[i].get();
    if (!s.canvasModified[i] || !canvas) continue;
    canvas->set_worldCamera(s.originalRenderCameras[i].get());
    canvas->set_planeDistance(s.originalCanvasPlaneDistances[i]);
    canvas->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
  }
}
