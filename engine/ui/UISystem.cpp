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
    auto* rt = ComponentCast<RectTransform>(canvas->transform());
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
  // Most rectangles have no controller; only those that do list theirs.
  bool controlled = false;
  for (Component* c : rt->gameObject()->components())
    if (ComponentCast<ILayoutController>(c) && c->isActiveAndEnabled()) {
      controlled = true;
      break;
    }
  if (controlled) {
    std::vector<Ref<Component>> controllers;
    for (Component* c : rt->gameObject()->components())
      if (ComponentCast<ILayoutController>(c) && c->isActiveAndEnabled()) controllers.emplace_back(c);
    for (auto& c : controllers)
      if (auto* lc = ComponentCast<ILayoutController>(c.get())) Guarded(c.get(), [&] { lc->SetLayout(); });
  }
  if (!self) return;
  // The children as they are now, on a stack shared by every level (and by a pass a controller starts).
  const std::size_t begin = kids_.size();
  struct Trim {
    std::vector<Ref<RectTransform>>& kids;
    std::size_t size;
    ~Trim() { kids.erase(kids.begin() + static_cast<std::ptrdiff_t>(size), kids.end()); }
  } trim{kids_, begin};
  for (int i = 0; i < rt->childCount(); ++i)
    if (auto* k = ComponentCast<RectTransform>(rt->GetChild(i))) kids_.emplace_back(k);
  const std::size_t end = kids_.size();
  for (std::size_t i = begin; i < end; ++i)
    if (RectTransform* k = kids_[i].get(); k && k->gameObject()->activeInHierarchy()) LayoutSubtree(k);
}

}  // namespace engine
