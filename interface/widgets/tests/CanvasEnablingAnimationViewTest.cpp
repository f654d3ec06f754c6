// The canvas flip-book: page times with the remainder carried, one step per frame, the three
// clocks, empty lists and restarts; and the controller's selection by identifier.
#include "interface/widgets/CanvasEnablingAnimationView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "interface/widgets/CanvasEnablingAnimationController.h"

namespace {

using Sampling = CanvasEnablingAnimationView::TimeSampling;

class CanvasEnablingAnimationViewTest : public engine::testing::EngineTest {
 protected:
  // A view of three page canvases with the given times, built inactive and then activated.
  CanvasEnablingAnimationView* MakeBook(std::vector<float> times, const std::string& id = "",
                                        engine::Transform* parent = nullptr) {
    engine::GameObject* root = Make("Book " + id, parent);
    root->SetActive(false);
    auto* view = root->AddComponent<CanvasEnablingAnimationView>();
    view->ID = id;
    for (std::size_t i = 0; i < times.size(); ++i) {
      auto* canvas = Make("Page " + std::to_string(i + 1), root->transform())->AddComponent<engine::Canvas>();
      view->DataList.push_back({engine::Ref<engine::Canvas>(canvas), times[i]});
    }
    root->SetActive(true);
    return view;
  }

  // The 1-based numbers of the enabled page canvases, "-" when none.
  static std::string Shown(const CanvasEnablingAnimationView* view) {
    std::string out;
    for (std::size_t i = 0; i < view->DataList.size(); ++i)
      if (view->DataList[i].Canvas->enabled()) out += std::to_string(i + 1);
    return out.empty() ? "-" : out;
  }

  // What is shown right after `Show` and after each of `frames` frames of `dt`.
  std::string Play(CanvasEnablingAnimationView* view, int frames, float dt) {
    Step(dt);  // the routine's first step counts the frame time of the frame it starts in
    view->Show();
    std::string trace = Shown(view);
    for (int i = 0; i < frames; ++i) {
      Step(dt);
      trace += " " + Shown(view);
    }
    return trace;
  }
};

TEST_F(CanvasEnablingAnimationViewTest, WakingDisablesEveryPage) {
  CanvasEnablingAnimationView* view = MakeBook({0.1f, 0.2f, 0.1f});
  EXPECT_EQ(Shown(view), "-");
}

TEST_F(CanvasEnablingAnimationViewTest, PagesFollowTheirTimesAndLoop) {
  CanvasEnablingAnimationView* view = MakeBook({0.1f, 0.2f, 0.1f});
  // Frames of 0.035 s: page 1 for 3 frames, page 2 for 6, page 3 for 3, then page 1 again.
  EXPECT_EQ(Play(view, 12, 0.035f), "1 1 2 2 2 2 2 2 3 3 3 1 1");
  EXPECT_EQ(Problems(), "");
}

TEST_F(CanvasEnablingAnimationViewTest, AtMostOneStepPerFrameWithTheRemainderCarried) {
  CanvasEnablingAnimationView* view = MakeBook({0.1f, 0.2f, 0.1f});
  // Each 0.35 s frame exceeds any page, yet the book turns one page per frame.
  EXPECT_EQ(Play(view, 3, 0.35f), "2 3 1 2");
  EXPECT_NEAR(view->CurrentTime, 4 * 0.35f - 0.1f - 0.2f - 0.1f - 0.1f, 1e-5f);
  EXPECT_EQ(view->CurrentIndex, 1);
}

TEST_F(CanvasEnablingAnimationViewTest, TheClockFollowsTheSampling) {
  struct Case {
    Sampling sampling;
    float timeScale;
    const char* trace;
  };
  const Case cases[] = {
      {Sampling::Both, 0.0f, "1 1 2 2"},      // paused: real time
      {Sampling::Both, 0.5f, "1 1 1 1"},      // running: scaled time
      {Sampling::Scaled, 0.0f, "1 1 1 1"},    // stands still in a pause
      {Sampling::Unscaled, 0.0f, "1 1 2 2"},  // plays on in a pause
      {Sampling::Unscaled, 0.5f, "1 1 2 2"},
  };
  for (const Case& c : cases) {
    CanvasEnablingAnimationView* view = MakeBook({0.1f, 0.2f, 0.1f});
    view->CurrentTimeSampling = c.sampling;
    engine::Time::set_timeScale(c.timeScale);
    EXPECT_EQ(Play(view, 3, 0.035f), c.trace) << static_cast<int>(c.sampling) << " at scale " << c.timeScale;
    view->Hide();
  }
}

TEST_F(CanvasEnablingAnimationViewTest, AnEmptyBookWarnsAndShowsNothing) {
  engine::GameObject* root = Make("Empty");
  auto* view = root->AddComponent<CanvasEnablingAnimationView>();
  view->Show();
  StepFrames(3);
  view->Hide();
  EXPECT_EQ(Problems(), "CanvasEnablingAnimationView - DataList is empty on Empty; nothing to show\n");
}

TEST_F(CanvasEnablingAnimationViewTest, ASecondShowRestartsFromTheFirstPage) {
  CanvasEnablingAnimationView* view = MakeBook({0.1f, 0.2f, 0.1f});
  EXPECT_EQ(Play(view, 4, 0.035f), "1 1 2 2 2");
  // One run only afterwards: the same pages at the same pace as a fresh book.
  EXPECT_EQ(Play(view, 12, 0.035f), "1 1 2 2 2 2 2 2 3 3 3 1 1");
}

TEST_F(CanvasEnablingAnimationViewTest, HideStopsTheRunAndDisablesEveryPage) {
  CanvasEnablingAnimationView* view = MakeBook({0.1f, 0.2f, 0.1f});
  Play(view, 3, 0.035f);
  view->Hide();
  StepFrames(20, 0.035f);
  EXPECT_EQ(Shown(view), "-");
}

TEST_F(CanvasEnablingAnimationViewTest, ControllerShowsTheViewsOfOneIdentifierAndHidesTheOthers) {
  engine::GameObject* root = Make("Controller");
  CanvasEnablingAnimationView* a = MakeBook({1.0f}, "a", root->transform());
  CanvasEnablingAnimationView* b = MakeBook({1.0f}, "b", root->transform());
  CanvasEnablingAnimationView* a2 = MakeBook({1.0f}, "a", root->transform());
  CanvasEnablingAnimationView* hidden = MakeBook({1.0f}, "a", root->transform());
  hidden->gameObject()->SetActive(false);
  auto* controller = root->AddComponent<CanvasEnablingAnimationController>();
  ASSERT_EQ(controller->ViewList.size(), 3u);  // the active views below it, in hierarchy order
  Step();

  controller->ShowAnimationWithID("a");
  EXPECT_EQ(Shown(a) + Shown(b) + Shown(a2), "1-1");
  controller->ShowAnimationWithID("b");
  EXPECT_EQ(Shown(a) + Shown(b) + Shown(a2), "-1-");
  controller->ShowAnimationWithID("unknown");
  EXPECT_EQ(Shown(a) + Shown(b) + Shown(a2), "---");
  controller->ShowAnimationWithID("a");
  controller->HideAll();
  EXPECT_EQ(Shown(a) + Shown(b) + Shown(a2), "---");
  EXPECT_EQ(Problems(), "");
}

}  // namespace
