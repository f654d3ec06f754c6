// CompletionStarsController and CompletionStarsView: the count, the images it enables, and a
// view without a controller.
#include "interface/progression/CompletionStarsView.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "interface/progression/CompletionStarsController.h"

namespace {

class CompletionStarsViewTest : public engine::testing::EngineTest {
 protected:
  // "1 1 0" for the images' enabled flags.
  std::string Stars() const {
    std::string out;
    for (engine::Image* image : images)
      out += std::string(out.empty() ? "" : " ") + (image->enabled() ? "1" : "0");
    return out;
  }
  // A view over three images and, unless told otherwise, a controller.
  CompletionStarsView* Build(bool withController = true) {
    if (withController) stars = Make("Stars")->AddComponent<CompletionStarsController>();
    engine::GameObject* go = Make("StarsView");
    go->SetActive(false);  // the images are listed before the view wakes
    auto* view = go->AddComponent<CompletionStarsView>();
    for (int i = 0; i < 3; ++i) {
      images.push_back(Make("Star" + std::to_string(i), go->transform())->AddComponent<engine::Image>());
      view->StarImageList.push_back(engine::Ref<engine::Image>(images.back()));
    }
    go->SetActive(true);
    return view;
  }
  CompletionStarsController* stars = nullptr;
  std::vector<engine::Image*> images;
};

struct CountCase {
  int count;
  const char* stars;
};

const CountCase kCountCases[] = {{2, "1 1 0"}, {0, "0 0 0"},  {3, "1 1 1"},
                                 {5, "1 1 1"}, {-1, "0 0 0"}, {1, "1 0 0"}};

TEST_F(CompletionStarsViewTest, ImageIIsEnabledExactlyWhenIIsBelowTheCount) {
  Build();
  for (const CountCase& c : kCountCases) {
    SCOPED_TRACE(c.count);
    stars->SetStarCount(c.count);
    EXPECT_EQ(stars->CurrentStarCount, c.count);
    EXPECT_EQ(Stars(), c.stars);
  }
}

TEST_F(CompletionStarsViewTest, ViewWithoutControllerDisablesItselfWhenItWakes) {
  CompletionStarsView* view = Build(false);
  EXPECT_FALSE(view->enabled());
  EXPECT_EQ(Stars(), "1 1 1");  // left as the scene has them
  EXPECT_EQ(Problems(), "");
}

}  // namespace
