// A whole interface scene — event system, scaled canvas, button and slider — loaded from
// the build list and driven only by scripted input, as the viewer would drive it.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestSupport.h"

namespace {

using engine::Vector2;
using engine::testing::Trace;
using engine::testing::TraceText;

// Game code of the scene: counts clicks on its label and follows the slider.
class MenuView : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> play;
  engine::Ref<engine::Slider> volume;
  engine::Ref<engine::Text> label;
  int clicks = 0;
  void Awake() override {
    play->onClick.AddListener([this] {
      ++clicks;
      label->set_text("Clicks: " + std::to_string(clicks));
      Trace("click");
    });
    volume->onValueChanged.AddListener(
        [](float v) { Trace("volume " + std::to_string(static_cast<int>(v))); });
  }
};

// Built at the reference resolution 540 × 960, shown on the 1080 × 1920 screen at scale 2.
void BuildMenu() {
  auto* es = engine::GameObject::Create("EventSystem");
  es->AddComponent<engine::EventSystem>();
  auto* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->set_uiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution(Vector2(540, 960));
  auto* root = canvasObject->transform();

  auto rect = [](const char* name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = engine::RectTransform::Ensure(engine::GameObject::Create(name, parent));
    rt->set_anchorMin(anchor);
    rt->set_anchorMax(anchor);
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(pos);
    return rt;
  };
  auto* playRect = rect("Play", root, {0.5f, 0.5f}, {0, -100}, {200, 60});
  playRect->gameObject()->AddComponent<engine::Image>();
  auto* play = playRect->gameObject()->AddComponent<engine::Button>();
  auto* labelRect = rect("Label", root, {0.5f, 1}, {0, -40}, {400, 50});
  auto* label = labelRect->gameObject()->AddComponent<engine::Text>();

  auto* sliderRect = rect("Volume", root, {0.5f, 0.5f}, {0, 100}, {400, 30});
  sliderRect->gameObject()->AddComponent<engine::Image>();
  auto* slider = sliderRect->gameObject()->AddComponent<engine::Slider>();
  slider->set_maxValue(10);
  slider->set_wholeNumbers(true);
  auto* area = rect("Handle Slide Area", sliderRect, {0, 0}, {}, {});
  area->set_anchorMax(Vector2(1, 1));
  auto* handle = rect("Handle", area, {0, 0}, {}, {20, 0});
  handle->set_anchorMax(Vector2(0, 1));
  handle->gameObject()->AddComponent<engine::Image>();
  slider->set_handleRect(handle);

  auto* view = engine::GameObject::Create("Menu")->AddComponent<MenuView>();
  view->play = play;
  view->volume = slider;
  view->label = label;
}

class InterfaceSceneTest : public engine::testing::UiTest {
 protected:
  InterfaceSceneTest() {
    engine::SceneManager::SetBuildList({{"Menu", BuildMenu, ""}});
    engine::SceneManager::LoadScene(0);
    Step();
  }
};

TEST_F(InterfaceSceneTest, ButtonAndSliderAreDrivenByScriptedInput) {
  // The play button sits 100 reference pixels below the centre: 200 screen pixels at scale 2.
  Tap(Vector2(540, 960 - 200));
  Tap(Vector2(540 + 150, 960 - 200 + 50));  // still inside its 400 × 120 screen pixels
  Tap(Vector2(540 + 250, 960 - 200));       // outside
  auto* label = engine::FindObjectOfType<engine::Text>();
  EXPECT_EQ(label->text(), "Clicks: 2");

  // The slider spans 800 screen pixels centred at y = 1160: drag its value from 0 up to 7, then 3.
  input().Drag(Vector2(140, 1160), Vector2(140 + 560, 1160), 2);
  StepFrames(4);
  auto* slider = engine::FindObjectOfType<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 7);
  Tap(Vector2(140 + 240, 1160));
  EXPECT_FLOAT_EQ(slider->value(), 3);
  EXPECT_NEAR(slider->handleRect()->position().x, 140 + 240, 1e-3f);
  EXPECT_EQ(TraceText(), "click click volume 4 volume 7 volume 3");
  EXPECT_EQ(Problems(), "");
}

TEST_F(InterfaceSceneTest, PointerOverTheInterfaceIsReportedToGameCode) {
  input().Press(Vector2(540, 760));
  Step();
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject());
  input().Release();
  input().PressAt(input().Now() + 2, Vector2(100, 100));
  StepFrames(2);
  EXPECT_FALSE(engine::EventSystem::IsPointerOverGameObject());
}

}  // namespace

ENGINE_REGISTER_TYPE(MenuView) {
  type.Base<engine::Behaviour>();
  type.Field("play", &MenuView::play);
  type.Field("volume", &MenuView::volume);
  type.Field("label", &MenuView::label);
}
