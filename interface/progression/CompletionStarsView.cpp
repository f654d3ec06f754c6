// The star images.
#include "interface/progression/CompletionStarsView.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "interface/progression/CompletionStarsController.h"

// Mirrors the star count onto images, driven by the controller's event; until the first count
// arrives the images keep the state they were given.
void CompletionStarsView::Awake() {
  auto* stars = engine::FindObjectOfType<CompletionStarsController>();
  if (!stars) {
    set_enabled(false);
    return;
  }
  stars->OnStarCountChanged.AddListener(this, &CompletionStarsView::OnStarCountChanged);
}

void CompletionStarsView::OnStarCountChanged(int count) {
  // With three images and a count of 2, images 0 and 1 light up and 2 goes dark. The cast keeps
  // the comparison signed, so a negative count lights none.
  for (std::size_t i = 0; i < StarImageList.size(); ++i)
    if (engine::Image* image = StarImageList[i].get()) image->set_enabled(static_cast<int>(i) < count);
}

ENGINE_REGISTER_TYPE(CompletionStarsView) {
  using C = CompletionStarsView;
  type.Base<engine::Behaviour>();
  type.Field("StarImageList", &C::StarImageList);
  type.Method("OnStarCountChanged", &C::OnStarCountChanged);
}
