// The coin counter: the credit modes a coin's flags choose (pop-up, label, the frame the balance
// moves), the counter label and bounce in either wake order, and the credits whose pop-up cannot
// be made.
#include "interface/progression/CurrencyVisualController.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>

#include "engine/prefs/Prefs.h"
#include "engine/ui/RichText.h"
#include "interface/progression/tests/CurrencyTestSupport.h"

namespace {

using namespace progression_testing;

// Credits coins in a small counter scene and checks the pop-up that appears, the frame the balance
// moves and the label afterwards. A floating credit travels from the coin through the visual
// controller to a pop-up, and the balance takes the amount only when that pop-up lands. Instant
// credits, and credits whose pop-up cannot be made, reach the balance inside the call. Tests on
// the shared scene call BuildScene before touching `visual`, `currency` or `label`; the wake-order
// test assembles its own objects because the order of adding them is what it varies.
class CurrencyVisualControllerTest : public CurrencyTest {};

struct ModeCase {
  const char* name;
  // The cases fill these five switches by position, so reordering them would still compile and
  // silently change what each case tests.
  bool useFloatingText, instantly, displayIfSingle, flyToUI, customOffset;
  int amount;
  // The label and the screen point, as in "+5@540,900". "-" stands for a pop-up without a number,
  // and an empty string means that no pop-up exists.
  std::string popUps;  // right after the call
  int frame;           // the frame the balance moves (0: at once, -1: never)
  int balance;         // afterwards
};
// GoogleTest finds this overload by argument lookup and prints the case name on a failure instead
// of the bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
class CurrencyModes : public CurrencyVisualControllerTest, public ::testing::WithParamInterface<ModeCase> {};

// The coin stands at (0, 0, 10), straight in front of the camera: screen point (540, 960).
TEST_P(CurrencyModes, FlagsAndAmountChooseThePopUpAndWhenTheBalanceMoves) {
  const ModeCase& c = GetParam();
  BuildScene();
  Step();
  auto* coin = Coin("Gold", {0.0f, 0.0f, 10.0f}, c.amount);
  coin->UseFloatingText = c.useFloatingText;
  coin->InstantlyAddCurrency = c.instantly;
  coin->DisplayCurrencyAmountTextIfSingle = c.displayIfSingle;
  coin->FlyToUI = c.flyToUI;
  coin->UseCustomCurrencySpawnOffset = c.customOffset;
  // Both offsets are set in every case so that the pop-up's position shows which one was used: the
  // default gives 960 - 60 = 900 at x 540, the custom one gives (540 + 10, 960 + 20) = (550, 980).
  // They replace each other and are not summed.
  coin->CustomCurrencySpawnOffset = {10.0f, 20.0f, 0.0f};
  visual->DefaultSourcePositionOffset = {0.0f, -60.0f, 0.0f};
  coin->SpawnCurrency(coin->transform()->position());
  EXPECT_EQ(PopUps(), c.popUps);
  EXPECT_EQ(FrameBalanceMoves(0), c.frame);
  // Twelve frames are well past the landing in frame 4, so a late second credit would show up in
  // the balance, and the case that credits nothing is proved to stay at 0.
  StepFrames(12);
  EXPECT_EQ(currency->CurrentCurrency(), c.balance);
  EXPECT_EQ(label->text(), std::to_string(c.balance));
  EXPECT_EQ(Problems(), "");
}

// The first rows have InstantlyAddCurrency on as well, yet their balance waits for frame 4:
// floating text wins over the instant credit. The instant credit in turn wins over FlyToUI, as its
// row makes no pop-up and pays in frame 0. With all three off the 5 coins are dropped without a
// log line. The plus sign is a fixed prefix, which is why -3 reads "+-3".
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyModes,
    ::testing::Values(
        // Pop-ups of 0.25 s land in the fourth frame of 1/16 s.
        ModeCase{"SingleCoinWithoutNumberCreditsOnArrival", true, true, false, false, false, 1, "-@540,900",
                 4, 1},
        ModeCase{"SingleCoinShowsPlusOneByDefault", true, true, true, false, false, 1, "+1@540,900", 4, 1},
        ModeCase{"FiveCoinsShowTheirNumber", true, false, false, false, false, 5, "+5@540,900", 4, 5},
        ModeCase{"NegativeAmountKeepsItsSignBehindThePlus", true, true, true, false, false, -3, "+-3@540,900",
                 4, -3},
        ModeCase{"CustomOffsetReplacesTheDefault", true, true, true, false, true, 2, "+2@550,980", 4, 2},
        ModeCase{"InstantCreditsInTheCall", false, true, true, true, false, 5, "", 0, 5},
        ModeCase{"NoModeCreditsNothing", false, false, true, false, false, 5, "", -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The start is the camera's screen point, its depth included.
TEST_F(CurrencyVisualControllerTest, PopUpStartsAtTheScreenPointAndEndsAtTheCounter) {
  BuildScene();
  // Shifts the landing point, not the start: the expected end y of 1810 already contains these 10
  // units.
  visual->DefaultTargetPositionOffset = {0.0f, 10.0f, 0.0f};
  Step();
  engine::GameObject* go = visual->SpawnCurrencyCustomAmountAtPosition({0.0f, 0.0f, 10.0f}, 7);
  ASSERT_NE(go, nullptr);
  auto* popUp = go->GetComponent<FloatingText>();
  EXPECT_TRUE(popUp->ShouldOverrideEndPosition);
  EXPECT_EQ(Vec(popUp->OverrideEndPosition), "(1000,1810,0)");
  EXPECT_EQ(popUp->Amount, 7);
  EXPECT_EQ(go->transform()->parent(), canvas);
  EXPECT_EQ(LabelOf(go), "+7");
  // The offset passed here is added to the screen point, (540 + 1, 960 + 2), while the depth of 10
  // is kept. The amount is 1 although the call names none.
  engine::GameObject* one = visual->SpawnCurrencySingleAtPosition({0.0f, 0.0f, 10.0f}, {1.0f, 2.0f, 0.0f});
  EXPECT_EQ(one->GetComponent<FloatingText>()->Amount, 1);
  EXPECT_EQ(Vec(one->transform()->position()), "(541,962,10)");
  // Spawning must leave the FloatingText of `single` itself switched off; only the spawned objects
  // may run.
  EXPECT_FALSE(single->GetComponent<FloatingText>()->enabled());
}

TEST_F(CurrencyVisualControllerTest, PopUpDestroyedBeforeLandingCreditsNothing) {
  BuildScene();
  Step();
  engine::GameObject* go = visual->SpawnCurrencyCustomAmountAtPosition({0.0f, 0.0f, 10.0f}, 5);
  Step();
  // One frame has passed, so the pop-up is still on its way when it goes. The 5 coins belong to
  // the landing and are lost with it; the ten frames that follow would reveal a credit made by any
  // other path.
  engine::Destroy(go);
  StepFrames(10);
  EXPECT_EQ(currency->CurrentCurrency(), 0);
}

TEST_F(CurrencyVisualControllerTest, ArrivalsSaturateAtTheUpperLimit) {
  BuildScene();
  Step();
  // Two below the limit, so the first arrival of 5 already passes it by 3 and the second meets a
  // full balance. Both must clamp, because a plain int addition here would overflow, which is
  // undefined behaviour in C++.
  currency->set_CurrentCurrency(INT_MAX - 2);
  visual->SpawnCurrencyCustomAmountAtPosition({0.0f, 0.0f, 10.0f}, 5);
  visual->SpawnCurrencyCustomAmountAtPosition({0.0f, 0.0f, 10.0f}, 5);
  StepFrames(8);
  EXPECT_EQ(currency->CurrentCurrency(), INT_MAX);
}

struct WakeOrderCase {
  const char* name;
  bool counterFirst;
};
void PrintTo(const WakeOrderCase& c, std::ostream* os) { *os << c.name; }
class CurrencyWakeOrder : public CurrencyVisualControllerTest,
                          public ::testing::WithParamInterface<WakeOrderCase> {};

// The scene is built inactive and switched on, so the components wake in the order they were added.
TEST_P(CurrencyWakeOrder, CounterShowsTheLoadedBalanceEitherWay) {
  // Stored before anything wakes, so a label of "12" can only come from the loaded balance and not
  // from a default of 0.
  engine::Prefs::SetInt("PPKey_Currency", 12);
  engine::GameObject* root = Make("Root");
  root->SetActive(false);
  engine::GameObject* a = Make("A", root->transform());
  engine::GameObject* b = Make("B", root->transform());
  auto* text = Make("Label", root->transform())->AddComponent<engine::Text>();
  auto* tween = Make("Icon", root->transform())->AddComponent<RestartableScaleTween>();
  tween->Curve = Linear();
  // A base of 2 with the straight curve gives 2 * 0 = 0 at t = 0. An icon whose tween was never
  // restarted would not be at scale 0, so the check below tells the two apart.
  tween->BaseScale = {2.0f, 2.0f, 2.0f};
  CurrencyVisualController* v = nullptr;
  // Only the order of these AddComponent calls differs between the branches. With the counter
  // first it wakes before a balance exists and has to pick up the 12 later; with the balance first
  // the number is already loaded when the counter wakes.
  if (GetParam().counterFirst) {
    v = a->AddComponent<CurrencyVisualController>();
    b->AddComponent<CurrencyController>();
  } else {
    a->AddComponent<CurrencyController>();
    v = b->AddComponent<CurrencyVisualController>();
  }
  // Assigned while the root is still inactive, so the label and the tween are in place when the
  // counter wakes.
  v->CurrencyAmountText = engine::Ref<engine::Text>(text);
  v->RestartableScaleTweenCurrencyImage = engine::Ref<RestartableScaleTween>(tween);
  root->SetActive(true);
  EXPECT_EQ(text->text(), "12");
  // The bounce restarted from t = 0 with the straight curve: scale 0 now.
  EXPECT_EQ(Vec(tween->transform()->localScale()), "(0,0,0)");
  EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrencyWakeOrder,
                         ::testing::Values(WakeOrderCase{"CounterFirst", true},
                                           WakeOrderCase{"BalanceFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyVisualControllerTest, RichLabelIsUsedWithoutThePlainOne) {
  BuildScene();
  auto* rich = Make("Rich")->AddComponent<engine::RichText>();
  // With the plain label cleared, the number can reach only the rich one. No frame is stepped
  // between setting the balance and reading the text, so the label has to follow within the
  // setter.
  visual->CurrencyAmountText = {};
  visual->CurrencyAmountText_Glyphon = engine::Ref<engine::RichText>(rich);
  currency->set_CurrentCurrency(9);
  EXPECT_EQ(rich->text(), "9");
}

struct MissingCase {
  const char* name;
  // Breaks one part of the finished scene through the fixture's public members. A function that
  // destroys `visual` or `currency` must also null that pointer, since the test body uses both as
  // guards.
  std::function<void(CurrencyVisualControllerTest&)> remove;
  // The complete log text, one newline after each message, compared exactly: an extra or repeated
  // message fails the case.
  std::string problems;
  int balance;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
class CurrencyMissingPieces : public CurrencyVisualControllerTest,
                              public ::testing::WithParamInterface<MissingCase> {};

// A coin worth 4 asks for a numbered pop-up; what cannot be made is logged and credited at once.
TEST_P(CurrencyMissingPieces, CreditWithoutPopUpIsLoggedAndAddedAtOnce) {
  const MissingCase& c = GetParam();
  BuildScene();
  Step();
  // Runs after the first frame, so the parts have woken normally and the loss is met by the credit
  // itself.
  c.remove(*this);
  auto* coin = Coin("Gold", {0.0f, 0.0f, 10.0f}, 4);
  coin->SpawnCurrency(coin->transform()->position());
  // Either pointer may have been nulled by the removal. Without a balance there is nothing to
  // read, and without the visual controller nothing keeps the label up to date.
  if (currency) {
    EXPECT_EQ(currency->CurrentCurrency(), c.balance);
    if (visual) {
      EXPECT_EQ(label->text(), std::to_string(c.balance));
    }
  }
  EXPECT_EQ(Problems(), c.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyMissingPieces,
    ::testing::Values(
        MissingCase{"NoVisualController",
                    [](auto& t) {
                      engine::DestroyImmediate(t.visual->gameObject());
                      t.visual = nullptr;
                    },
                    "No CurrencyVisualController in the scene; 4 coin(s) credited at once\n", 4},
        MissingCase{
            "NoTemplate", [](auto& t) { t.visual->CurrencyWithNumberFloatingPrefab = {}; },
            "CurrencyVisualController - CurrencyWithNumberFloatingPrefab is not set; 4 coin(s) credited at "
            "once\n",
            4},
        MissingCase{
            "TemplateWithoutPopUp",
            [](auto& t) {
              // An object that exists but lacks the component takes a different path from an unset
              // reference, and its name "Plain" appears in the message.
              t.visual->CurrencyWithNumberFloatingPrefab =
                  engine::Ref<engine::GameObject>(engine::CreateTemplate("Plain"));
            },
            "CurrencyVisualController - template Plain has no FloatingText; 4 coin(s) credited at once\n", 4},
        MissingCase{"NoCounter", [](auto& t) { t.visual->TargetRectTransform = {}; },
                    "CurrencyVisualController - TargetRectTransform is not set; 4 coin(s) credited at once\n",
                    4},
        MissingCase{"NoCamera", [](auto& t) { engine::DestroyImmediate(t.camera->gameObject()); },
                    "CurrencyVisualController - no CameraManager with a camera; 4 coin(s) credited at once\n",
                    4},
        MissingCase{"NoBalanceAddsNothing",
                    [](auto& t) {
                      engine::DestroyImmediate(t.currency->gameObject());
                      t.currency = nullptr;
                      // The counter target is cleared too, so that the credit falls back to the
                      // immediate path. With a working pop-up the balance would not be needed
                      // until the landing, and the second message would not appear within the
                      // call.
                      t.visual->TargetRectTransform = {};
                    },
                    "CurrencyVisualController - TargetRectTransform is not set; 4 coin(s) credited at once\n"
                    "No CurrencyController in the scene; crediting coins skipped\n",
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
