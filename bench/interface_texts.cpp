// Pop-up text figures: a pooled pop-up's spawn, flight to completion and return to the pool against
// the instantiating service's copy and destruction of the same template, timed alternately in one
// run; the ratio is the copy-and-destroy time (an empty frame's time taken off) over the pooled one
// (goal ≥ 1.5).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchSummary.h"
#include "components/tweens/GenericPositioningController.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/texts/FloatingText.h"
#include "interface/texts/FloatingTextController.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/views/TextDisplayProviderOstrelUI.h"

namespace {

using Clock = std::chrono::steady_clock;

// A pop-up template both services can use: a canvas, a label with its provider, a disabled mover and
// a disabled pop-up of duration 0 (it lands inside the enabling call).
engine::GameObject* MakeTemplate() {
  engine::GameObject* root = engine::CreateTemplate("PopUp");
  engine::RectTransform::Ensure(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto* label = engine::GameObject::Create("Label", root->transform())->AddComponent<engine::Text>();
  root->AddComponent<TextDisplayProviderOstrelUI>()->TextComponent = engine::Ref<engine::Text>(label);
  auto* mover = root->AddComponent<GenericPositioningController>();
  mover->set_enabled(false);
  auto* popUp = root->AddComponent<FloatingText>();
  popUp->set_enabled(false);
  popUp->Duration = 0.0f;
  popUp->Text = engine::Ref<engine::Text>(label);
  popUp->MyCanvas = engine::Ref<engine::Canvas>(canvas);
  return root;
}

void BM_PooledPopUpAgainstInstantiatedPopUp(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Runtime rt;
  engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
  engine::RectTransform* canvas = engine::RectTransform::Ensure(canvasObject);
  canvasObject->AddComponent<engine::Canvas>();
  rt.Step(1.0f / 60.0f);
  engine::GameObject* prefab = MakeTemplate();

  auto* pooled = engine::GameObject::Create("FloatingTextController")->AddComponent<FloatingTextController>();
  pooled->ScreenSpaceCanvasRectTransform = engine::Ref<engine::RectTransform>(canvas);
  pooled->DefaultScreenSpaceFloatingTextPrefab = engine::Ref<engine::GameObject>(prefab);
  pooled->DefaultScreenSpaceParentRectTransform = engine::Ref<engine::RectTransform>(canvas);
  auto* service = engine::GameObject::Create("FloatingTextUI")->AddComponent<FloatingTextUI>();
  service->FloatingTextWordPrefab = engine::Ref<engine::GameObject>(prefab);
  service->FloatingTextScreenMiddleRoot = engine::Ref<engine::RectTransform>(canvas);

  // The pooled instance's own pop-up component is not what the pool drives: switched off once.
  FloatingTextController::Mover first =
      pooled->SpawnScreenSpaceFloatingText("+1", engine::Vector3{540, 960, 0});
  first->GetComponent<FloatingText>()->set_enabled(false);
  first->Complete();
  for (int i = 0; i < 8; ++i)
    pooled->SpawnScreenSpaceFloatingText("+1", engine::Vector3{540, 960, 0})->Complete();

  double pooledNs = 0, copyNs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    FloatingTextController::Mover mover =
        pooled->SpawnScreenSpaceFloatingText("+1", engine::Vector3{540, 960, 0});
    mover->Complete();  // lands and goes back to the pool within the call
    const auto t1 = Clock::now();
    engine::GameObject* copy = service->SpawnScreenSpaceFloatingText("+1", canvas);
    engine::Destroy(copy);
    rt.Step(1.0f / 60.0f);  // the copy goes at the end of the frame
    const auto t2 = Clock::now();
    rt.Step(1.0f / 60.0f);  // an empty frame, taken off the copy's side
    const auto t3 = Clock::now();
    pooledNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    copyNs += std::chrono::duration<double, std::nano>((t2 - t1) - (t3 - t2)).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["pooled_ns"] = pooledNs / n;
  state.counters["copy_ns"] = copyNs / n;
  bench::ReportRatio(state, "FloatingTextUI instantiate+destroy/pooled pop-up round trip",
                     pooledNs > 0 ? copyNs / pooledNs : 0, bench::Goal::AtLeast, 1.5);
}
BENCHMARK(BM_PooledPopUpAgainstInstantiatedPopUp);

}  // namespace
