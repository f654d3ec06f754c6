// The interface toolkit's per-runtime registry and layout pass.
#include "engine/ui/UISystem.h"

#include "engine/log/Guard.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Before the event system routes the pointer (which runs at priority −100), and early in rendering.
constexpr int kPointerLayoutPriority = -200;
constexpr int kRenderLayoutPriority = -200;
}  // namespace

UISystem::UISystem() {
  Runtime& rt = Runtime::Current();
  rt.AddStageHook(
      FrameStage::PointerEvents, [this] { LayoutPass(); }, kPointerLayoutPriority);
  rt.AddStageHook(
      FrameStage::Render, [this] { LayoutPass(); }, kRenderLayoutPriority);
}

UISystem& UISystem::Get() { return Runtime::Current().Service<UISystem>(); }

UISystem* UISystem::Find() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->FindService<UISystem>() : nullptr;
}

void UISystem::LayoutPass() {
  RectTransform::SyncOnceScope once;
  canvases.RemoveDead();
  for (const Ref<Canvas>& c : canvases.Snapshot()) {
    Canvas* canvas = c.get();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
    if (!rt) continue;
    Guarded(canvas, [&] {
      rt->ForceUpdateRectTransforms();
      LayoutSubtree(rt);
    });
  }
}

// Controllers change rectangles through their setters, which re-place the rectangles below at once.
void UISystem::LayoutSubtree(RectTransform* rt) {
  Ref<RectTransform> self(rt);
  std::vector<Ref<Component>> controllers;
  for (Component* c : rt->gameObject()->components())
    if (dynamic_cast<ILayoutController*>(c) && c->isActiveAndEnabled()) controllers.emplace_back(c);
  for (auto& c : controllers)
    if (auto* lc = dynamic_cast<ILayoutController*>(c.get())) Guarded(c.get(), [&] { lc->SetLayout(); });
  if (!self) return;
  std::vector<Ref<RectTransform>> kids;
  for (int i = 0; i < rt->childCount(); ++i)
    if (auto* k = dynamic_cast<RectTransform*>(rt->GetChild(i))) kids.emplace_back(k);
  for (auto& k : kids)
    if (k && k->gameObject()->activeInHierarchy()) LayoutSubtree(k.get());
}

}  // namespace engine
