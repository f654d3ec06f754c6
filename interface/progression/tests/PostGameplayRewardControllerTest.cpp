// The reward progress bar over won and lost levels: the fill per won level, the label, the
// picture revealed at a full bar, the step to the next reward, and the bar switched off.
#include "interface/progression/PostGameplayRewardController.h"

#include <gtest/gtest.h>

#include <string>

#include "core/testing/GameSceneTest.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "interface/progression/tests/ProgressionTestKit.h"

namespace {

using engine::testing::Trace;
using engine::testing::TraceText;
using progression_kit::Logged;
using progression_kit::Num;

class PostGameplayRewardControllerTest : public core_testing::GameSceneTest {
 protected:
  PostGameplayRewardController* bar = nullptr;
  PostGameplayRewardView* view = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Image* fill = nullptr;
  engine::Image* outline = nullptr;
  engine::Image* picture = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::RichText* label = nullptr;
  engine::Sprite* firstReward = nullptr;

  // The name is what Screen prints for an image, so each sprite needs its own name to be told
  // apart in the expected strings.
  static engine::Sprite* SpriteNamed(const std::string& name) {
    auto* s = engine::CreateAsset<engine::Sprite>(name);
    return s;
  }

  /// A game at level `start` whose behaviours are the bar and its view (in that order).
  void LoadBar(int start, const std::function<void()>& setUp) {
    savedIndex = start;
    // With no behaviours and no event traces from the base scene, the trace holds just what the
    // two listeners below write.
    behaviourCount = 0;
    traceEvents = false;
    // The scene objects are created while Load runs, so bar, view and the widgets cannot be used
    // before it. Settings that must be in place during loading go into setUp, which runs last and
    // can overwrite the values given here.
    configure = [this, setUp] {
      bar = engine::GameObject::Create("Bar")->AddComponent<PostGameplayRewardController>();
      bar->OverrideHasRewardToFalse = false;
      firstReward = SpriteNamed("Reward 0");
      PostGameplayReward r0, r1;
      r0.RewardSprite = engine::Ref<engine::Sprite>(firstReward);
      r0.OutlineSprite = engine::Ref<engine::Sprite>(SpriteNamed("Outline 0"));
      // This reward gets no outline on purpose: when it is revealed, the outline image must be
      // switched off and not keep the default sprite.
      r1.RewardSprite = engine::Ref<engine::Sprite>(SpriteNamed("Reward 1"));
      bar->RewardList = {r0, r1};
      bar->OnStopNoMoreRewards.AddListener([] { Trace("NoMoreRewards"); });
      bar->OnContinue.AddListener([] { Trace("Continue"); });
      engine::GameObject* screen = engine::GameObject::Create("BarScreen");
      canvas = screen->AddComponent<engine::Canvas>();
      view = screen->AddComponent<PostGameplayRewardView>();
      view->Controller = engine::Ref<PostGameplayRewardController>(bar);
      view->Canvas = engine::Ref<engine::Canvas>(canvas);
      auto image = [screen](const char* name) {
        return engine::GameObject::Create(name, screen->transform())->AddComponent<engine::Image>();
      };
      fill = image("Fill");
      outline = image("Outline");
      picture = image("Picture");
      view->FilledImage = engine::Ref<engine::Image>(fill);
      view->OutlineImage = engine::Ref<engine::Image>(outline);
      view->RewardImage = engine::Ref<engine::Image>(picture);
      view->DefaultRewardSprite = engine::Ref<engine::Sprite>(SpriteNamed("Mystery"));
      view->DefaultOutlineSprite = engine::Ref<engine::Sprite>(SpriteNamed("Mystery outline"));
      group = engine::GameObject::Create("Next", screen->transform())->AddComponent<engine::CanvasGroup>();
      view->ContinueButtonCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
      label = engine::GameObject::Create("Label", screen->transform())->AddComponent<engine::RichText>();
      view->ContinueText = engine::Ref<engine::RichText>(label);
      manager->GameplayBehaviourList.emplace_back(bar);
      manager->GameplayBehaviourList.emplace_back(view);
      if (setUp) setUp();
    };
    Load();
    // Reading with true also empties the trace, so whatever loading wrote does not reach the first
    // expectation of a test.
    TraceText(true);
  }

  /// "index/percentage".
  std::string State() const {
    return std::to_string(bar->CurrentRewardIndex) + "/" + Num(bar->CurrentRewardPercentage);
  }
  /// "shown label fill alpha picture outline" of the screen.
  std::string Screen() const {
    // A disabled image reads "off" whatever sprite it holds, and an enabled one without a sprite
    // reads "none". An empty label leaves two spaces in a row, as in "hidden  1 1 none none".
    auto name = [](const engine::Image* i) {
      return !i->enabled() ? std::string("off") : i->sprite() ? i->sprite()->name() : std::string("none");
    };
    return std::string(canvas->enabled() ? "shown" : "hidden") + " " + label->text() + " " +
           Num(fill->fillAmount()) + " " + Num(group->alpha()) + " " + name(picture) + " " + name(outline);
  }
};

TEST_F(PostGameplayRewardControllerTest, FillsTowardsEachRewardAndMovesOnWhenFull) {
  // With the default LevelsPerReward, five levels fill one reward: level 9 gives index 9 / 5 = 1
  // and percentage 4 / 5 = 0.8, and a win adds 0.2. A full bar keeps its index until the
  // post-over, so level 4 goes from 0/0.8 to 0/1 and only then to 1/0.
  struct Case {
    const char* name;
    int level;
    bool win;
    const char* loaded;
    const char* atWin;      // state after the win
    const char* screenAt0;  // right after the win
    const char* screenEnd;  // after the fill
    const char* afterOver;  // state after the post-over
    const char* trace;
  } cases[] = {
      {"level 0 fills from 0 to 0.2 with Claim", 0, true, "0/0", "0/0.2",
       "shown Claim 0 0 Mystery Mystery outline", "shown Claim 0.2 1 Mystery Mystery outline", "0/0.2", ""},
      {"level 4 fills from 0.8 to 1, reveals the first reward, Collect", 4, true, "0/0.8", "0/1",
       "shown Collect 0.8 0 Mystery Mystery outline", "shown Collect 1 1 Reward 0 Outline 0", "1/0", ""},
      {"level 9 completes the second reward, which has no outline", 9, true, "1/0.8", "1/1",
       "shown Collect 0.8 0 Mystery Mystery outline", "shown Collect 1 1 Reward 1 off", "2/0", ""},
      {"level 10 is past both rewards", 10, true, "2/0", "2/0", "hidden  1 1 none none",
       "hidden  1 1 none none", "2/0", "NoMoreRewards"},
      {"a loss shows nothing", 3, false, "0/0.6", "0/0.6", "hidden  1 1 none none", "hidden  1 1 none none",
       "0/0.6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Progress is saved in the preferences, so they are wiped between the restart and the load;
    // otherwise a case could begin with what the one before it had stored.
    engine::Prefs::DeleteAll();
    log->Clear();
    LoadBar(c.level, {});
    EXPECT_EQ(State(), c.loaded);
    manager->GoToSetup();
    if (c.win)
      manager->GameWon();
    else
      manager->GameOver();
    EXPECT_EQ(State(), c.atWin);
    // No time has passed since the win: the state already holds the new percentage while the image
    // still shows the old one, and the continue button is invisible. In the hidden cases the two
    // 1s are the widgets' untouched values.
    EXPECT_EQ(Screen(), c.screenAt0);
    // The fill takes 2 s, so 2.2 s lies just past its end. By then the button has alpha 1, and the
    // reward's own picture has replaced the default one if the bar is full.
    StepSeconds(2.2f);
    EXPECT_EQ(Screen(), c.screenEnd);
    logic->ChangeState<GameStatePostOver>();
    EXPECT_EQ(State(), c.afterOver);
    EXPECT_EQ(TraceText(true), c.trace);
    EXPECT_EQ(Problems(), "");
  }
}

TEST_F(PostGameplayRewardControllerTest, TheFillFollowsTheCurveOverItsTime) {
  LoadBar(4, {});
  manager->GoToSetup();
  manager->GameWon();
  std::string fills;
  // The value is read before time moves on, so the first entry belongs to 0 s and the fifth to 2
  // s. At 0.5 s a quarter of the time is over: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, and 0.8 + 0.2 *
  // 0.15625 = 0.83125, printed as 0.8313.
  for (int i = 0; i < 5; ++i) {
    fills += (fills.empty() ? "" : " ") + Num(fill->fillAmount());
    StepSeconds(0.5f, 0.25f);
  }
  // Ease-in-out from 0.8 to 1 over 2 s, read at 0, 0.5, 1, 1.5 and after the end.
  EXPECT_EQ(fills, "0.8 0.8313 0.9 0.9688 1");
}

TEST_F(PostGameplayRewardControllerTest, CloseHidesTheScreenAndContinues) {
  LoadBar(0, {});
  manager->GoToSetup();
  manager->GameWon();
  // No frame is stepped after the win, so closing must work while the bar is still filling.
  view->Close();
  EXPECT_FALSE(canvas->enabled());
  EXPECT_EQ(TraceText(true), "Continue");
}

TEST_F(PostGameplayRewardControllerTest, ASwitchedOffBarRaisesNoMoreRewardsAtEveryWin) {
  struct Case {
    const char* name;
    bool override;
    int levelsPerReward;
    const char* error;
  } cases[] = {
      {"left switched off", true, 5, ""},
      {"no levels per reward", false, 0,
       "PostGameplayRewardController - LevelsPerReward 0 is not positive; the reward bar is off"},
      {"negative levels per reward", false, -3,
       "PostGameplayRewardController - LevelsPerReward -3 is not positive; the reward bar is off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    engine::Prefs::DeleteAll();
    log->Clear();
    // The case is captured by copy because the function is stored in configure, which outlives
    // this round of the loop.
    LoadBar(2, [this, c] {
      bar->OverrideHasRewardToFalse = c.override;
      bar->LevelsPerReward = c.levelsPerReward;
    });
    // Two wins tell apart what happens once and what repeats: the event is raised at both, but the
    // error about LevelsPerReward is logged a single time.
    for (int i = 0; i < 2; ++i) {
      manager->GoToSetup();
      manager->GameWon();
      StepSeconds(2.2f);
      EXPECT_FALSE(canvas->enabled());
      logic->ChangeState<GameStatePostOver>();
      Step();
    }
    EXPECT_EQ(TraceText(true), "NoMoreRewards NoMoreRewards");
    EXPECT_EQ(Logged(*log, engine::LogLevel::Error), c.error);
  }
}

TEST_F(PostGameplayRewardControllerTest, RewardLookupsByIndex) {
  LoadBar(0, {});
  // The index is set by hand, past the end as well. The reward being achieved stays at the last
  // entry once the index runs over, and the last won one is the entry before the index, limited in
  // the same way: index 7 gives "Reward 1" for both, index 0 has no won reward yet.
  struct Case {
    int index;
    const char* achieving;
    const char* lastWon;
    bool hasReward;
  } cases[] = {
      {0, "Reward 0", "none", true},
      {1, "Reward 1", "Reward 0", true},
      {2, "Reward 1", "Reward 1", false},
      {7, "Reward 1", "Reward 1", false},
  };
  auto name = [](const PostGameplayReward* r) { return r ? r->RewardSprite->name() : std::string("none"); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    bar->CurrentRewardIndex = c.index;
    EXPECT_EQ(name(bar->GetCurrentlyAchievingReward()), c.achieving);
    EXPECT_EQ(name(bar->GetLastWonReward()), c.lastWon);
    EXPECT_EQ(bar->HasReward(), c.hasReward);
  }
  // Without entries there is no last reward to fall back on, so both lookups answer null, here
  // with the index still at 7.
  bar->RewardList.clear();
  EXPECT_EQ(bar->GetCurrentlyAchievingReward(), nullptr);
  EXPECT_EQ(bar->GetLastWonReward(), nullptr);
}

}  // namespace
