// Building the gradient preview grid.
#include "components/colour/CustomGradientLRDisplay.h"

#include <cmath>
#include <string>

#include "components/colour/CustomGradientPreviewData.h"
#include "core/base/SceneSingleton.h"
#include "core/singletons/CameraManager.h"
#include "core/utilities/GradientUtilityZyr.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Templates.h"

// Shows a list of gradients as a grid of line previews and points the game camera at it. Instance
// supplies the display, and PreviewGradientsInScene then takes the template and spacing from the
// preview settings, creates the lines as children of the display and sets up the camera last.
// ClearPreview removes the display together with its previews, so a later preview has to start
// from Instance again. The singleton registration is shared state: Instance sets it and OnDestroy
// clears it.
engine::Ref<CustomGradientLRDisplay> CustomGradientLRDisplay::Instance() {
  if (engine::Ref<CustomGradientLRDisplay> found = SceneSingleton<CustomGradientLRDisplay>::Find())
    return found;
  auto* created =
      engine::GameObject::Create("CustomGradientLRDisplay")->AddComponent<CustomGradientLRDisplay>();
  // Registration lets OnDestroy recognise this object as the cached display.
  SceneSingleton<CustomGradientLRDisplay>::Register(created);
  return engine::Ref<CustomGradientLRDisplay>(created);
}

void CustomGradientLRDisplay::PreviewGradientsInScene(const std::vector<engine::GradientPtr>& gradients) {
  engine::Ref<CustomGradientPreviewData> data = CustomGradientPreviewData::Instance();
  if (!data) return;  // the asset has said why
  // Both values are copied out before Unload releases the asset; data must not be read after that
  // call.
  const engine::Ref<engine::GameObject> prefab = data->GradientPreviewPrefab;
  const engine::Vector2 spacing = data->Spacing;
  CustomGradientPreviewData::Unload();
  // Checking the template once here is what lets the loop use each copy's line renderer without a
  // null test.
  if (!prefab || !prefab->GetComponent<engine::LineRenderer>()) {
    engine::Log::Error(std::string("CustomGradientLRDisplay - ") +
                           (prefab ? "GradientPreviewPrefab has no LineRenderer"
                                   : "CustomGradientPreviewData has no GradientPreviewPrefab") +
                           "; nothing is previewed",
                       this);
    return;
  }
  const int n = static_cast<int>(gradients.size());
  // The smallest square that holds all previews: 4 gradients give b = 2, 5 give b = 3. With none,
  // b is 0 and the loop with its division by b never runs.
  const int b = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  // Centres the grid on zero: b = 3 and spacing 1.5 give an origin of -1.5, so columns stand at
  // -1.5, 0 and 1.5.
  const engine::Vector2 origin = spacing * ((1.0f - static_cast<float>(b)) * 0.5f);
  for (int i = 0; i < n; ++i) {
    const int column = i % b;
    // Rows count upwards in y, so the index is flipped to fill from the top: with b = 3, preview 0
    // is in row 2 and preview 3 in row 1.
    const int row = (b - 1) - i / b;
    const engine::Vector3 position(origin.x + spacing.x * static_cast<float>(column),
                                   origin.y + spacing.y * static_cast<float>(row), 0.0f);
    engine::GameObject* preview =
        engine::Instantiate(prefab.get(), position, engine::Quaternion::identity(), transform());
    auto* line = preview->GetComponent<engine::LineRenderer>();
    const engine::GradientPtr& g = gradients[static_cast<std::size_t>(i)];
    if (!g) {
      engine::Log::Warning(
          "CustomGradientLRDisplay - gradient " + std::to_string(i) + " is empty; its preview stays plain",
          this);
      continue;
    }
    // The line receives a clone, not the gradient object held by the caller's list.
    line->set_colorGradient(GradientUtilityZyr::Clone(g));
    const int k = static_cast<int>(g->colorKeys().size());
    // Up to two keys keep the template's own points. More keys get one point each, evenly spaced
    // and not placed at the key times: three keys give y = -0.5, 0 and 0.5.
    if (k > 2) {
      line->set_positionCount(k);
      for (int j = 0; j < k; ++j)
        line->SetPosition(
            j,
            engine::Vector3(0.0f, engine::Mathf::Lerp(-0.5f, 0.5f, static_cast<float>(j) / (k - 1)), 0.0f));
    }
  }
  engine::Ref<CameraManager> cameras = CameraManager::Instance();
  engine::Camera* camera = cameras ? cameras->Camera.get() : nullptr;
  if (!camera) {
    engine::Log::Warning("CustomGradientLRDisplay - no camera of CameraManager; the view is left as it is",
                         this);
    return;
  }
  camera->set_backgroundColor(engine::Color::black());
  camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
  camera->set_orthographic(true);
  // Orthographic size is half the visible height: three rows at 1.5 make 4.5, rounded up to 5, so
  // the size is 2.5.
  camera->set_orthographicSize(std::ceil(spacing.y * static_cast<float>(b)) * 0.5f);
}

void CustomGradientLRDisplay::ClearPreview() {
  if (engine::Application::isPlaying()) {
    engine::Destroy(gameObject());
  } else {
    // The object is gone when this call returns, so no member may be used after it.
    engine::DestroyImmediate(gameObject());
  }
}

void CustomGradientLRDisplay::OnDestroy() {
  engine::Log::Info("OnDestroy CustomGradientLRDisplay");
  // A display that is not the registered one must not clear the registration of another.
  if (SceneSingleton<CustomGradientLRDisplay>::Registered().get() == this)
    SceneSingleton<CustomGradientLRDisplay>::Register(nullptr);
}

ENGINE_REGISTER_TYPE(CustomGradientLRDisplay) {
  type.Base<engine::Behaviour>();
  type.Method("ClearPreview", &CustomGradientLRDisplay::ClearPreview);
}
