// The lives icons.
#include "interface/progression/LivesView.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "interface/progression/LivesController.h"

// Colours a row of icons to match the lives count. It reads no count at start and waits for the
// controller's change event, which passes the new count along.
void LivesView::Start() {
  engine::Ref<LivesController> lives = LivesController::Instance();
  if (!lives) {
    set_enabled(false);
    return;
  }
  lives->OnLivesChanged.AddListener(this, &LivesView::OnLivesChanged);
}

void LivesView::OnLivesChanged(int, int newLives) {
  // With three icons and 2 lives, icons 0 and 1 are normal and icon 2 is lost. An empty entry
  // still takes up its position.
  for (std::size_t i = 0; i < LivesImageList.size(); ++i)
    if (LivesImageList[i])
      LivesImageList[i]->set_color(static_cast<int>(i) < newLives ? LifeNormalColor : LifeLostColor);
}

ENGINE_REGISTER_TYPE(LivesView) {
  using C = LivesView;
  type.Base<engine::Behaviour>();
  type.Field("LivesImageList", &C::LivesImageList);
  type.Field("LifeLostColor", &C::LifeLostColor);
  type.Field("LifeNormalColor", &C::LifeNormalColor);
}
