// Coins on real triggers: who takes a coin and how often it is credited, the collector's own
// count, the pickup events of the code entry points, the flight of a coin object to the counter
// (frozen at time scale 0, following a moving counter, and the default flags that destroyed a
// flying coin), and coins paid by distance.
#include "interface/progression/CurrencyPickupController.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "components/relays/DistancePassedTriggerController.h"
#include "engine/runtime/Time.h"
#include "interface/progression/CurrencyDistancePassedController.h"
#include "interface/progression/tests/CurrencyTestSupport.h"

namespace {

using namespace progression_testing;

class CurrencyPickupControllerTest : public CurrencyTest {
 public:
  /// Fixed steps run inside frames of 1/16 s; two frames are enough for the first contacts.
  std::string Touch(int frames = 2) {
    // The frames must run before the trace and the balance are read, since contacts are found in
    // the fixed steps inside them.
    StepFrames(frames);
    return TraceText(true) + " | " + std::to_string(currency->CurrentCurrency());
  }
};

// build arranges the collectors and may change the coin's flags first. Afterwards Touch runs the
// frames in which the contact is expected.
struct ContactCase {
  const char* name;
  // Builds coins and collectors around the coin "Gold" (instant credit, worth 2) at the origin.
  std::function<void(CurrencyPickupControllerTest&, CurrencyPickupController&)> build;
  std::string expected;  // "trace | balance"
  bool coinAlive;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }
class CurrencyContacts : public CurrencyPickupControllerTest,
                         public ::testing::WithParamInterface<ContactCase> {};

TEST_P(CurrencyContacts, CoinIsTakenOnceByTheCollectorsItAccepts) {
  const ContactCase& c = GetParam();
  BuildScene();
  Step();
  auto* coin = Coin("Gold", {0.0f, 0.0f, 0.0f}, 2);
  // Without a pop-up, the trace and the balance come from the contact alone.
  coin->UseFloatingText = false;
  TraceCoin(*coin);
  TraceAnyCoin();
  // Taken while the coin is alive: the reference turns false once the object is destroyed, whereas
  // the raw pointer would dangle.
  engine::Ref<engine::GameObject> coinObject(coin->gameObject());
  // Runs after the listeners are attached, because a case may step frames itself and its first
  // contact has to be in the trace too.
  c.build(*this, *coin);
  EXPECT_EQ(Touch(), c.expected);
  EXPECT_EQ(static_cast<bool>(coinObject), c.coinAlive);
  EXPECT_EQ(Problems(), "");
}

// The coin's own events come first and the collector's Pickup after them. With two collectors in
// one step, both raise Pickup, but the coin's events appear once and the balance is 2, not 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyContacts,
    ::testing::Values(ContactCase{"OneCollectorTakesAndDestroysTheCoin",
                                  [](auto& t, auto&) {
                                    // Both boxes are one unit wide and their centres are 0.5
                                    // apart, so they overlap from the start.
                                    t.Collector("P1", {0.5f, 0, 0});
                                  },
                                  "Amount(2) Position Picked(Gold) Any Pickup(P1) | 2", false},
                      ContactCase{"TwoCollectorsInOneStepCreditOnce",
                                  [](auto& t, auto&) {
                                    t.Collector("P1", {0.5f, 0, 0});
                                    t.Collector("P2", {-0.5f, 0, 0});
                                  },
                                  "Amount(2) Position Picked(Gold) Any Pickup(P1) Pickup(P2) | 2", false},
                      ContactCase{"OneCollectorTwiceCreditsOnce",
                                  [](auto& t, auto& coin) {
                                    // The coin has to outlive the first contact, or there would be
                                    // nothing left to touch a second time.
                                    coin.DestroyOnTriggerEnter = false;
                                    auto* p = t.Collector("P1", {0.5f, 0, 0});
                                    t.StepFrames(2);
                                    // Five units away the boxes no longer overlap, so coming back
                                    // counts as a new contact. It raises Pickup again but credits
                                    // nothing more; the frames for this last contact are those of
                                    // Touch.
                                    p->transform()->set_position({5.0f, 0, 0});
                                    t.StepFrames(2);
                                    p->transform()->set_position({0.5f, 0, 0});
                                  },
                                  "Amount(2) Position Picked(Gold) Any Pickup(P1) Pickup(P1) | 2", true},
                      ContactCase{"IdDifferingInCaseIsIgnoredButTheCollectorStillCounts",
                                  [](auto& t, auto& coin) {
                                    coin.UsePickupID = true;
                                    coin.PickupID = "Gold";
                                    auto* p = t.Collector("P1", {0.5f, 0, 0});
                                    // Differs from the coin's ID in case only, and the coin
                                    // refuses it: no coin events, no credit, coin still there. The
                                    // collector raises its own Pickup and adds the 2 to its local
                                    // count all the same.
                                    p->PickupID = "gold";
                                    p->CountLocally = true;
                                  },
                                  "Pickup(P1) Count(P1=2) | 0", true},
                      ContactCase{"EqualIdIsTaken",
                                  [](auto& t, auto& coin) {
                                    coin.UsePickupID = true;
                                    coin.PickupID = "Gold";
                                    t.Collector("P1", {0.5f, 0, 0})->PickupID = "Gold";
                                  },
                                  "Amount(2) Position Picked(Gold) Any Pickup(P1) | 2", false},
                      ContactCase{"CollectorThatDoesNotCollectTakesWithoutCredit",
                                  [](auto& t, auto&) {
                                    // The coin is still taken, with all its events and its
                                    // destruction; just the balance stays at 0.
                                    t.Collector("P1", {0.5f, 0, 0})->CollectOnPickup = false;
                                  },
                                  "Amount(2) Position Picked(Gold) Any Pickup(P1) | 0", false},
                      ContactCase{"CollectorOnAParentOfTheTouchingCollider",
                                  [](auto& t, auto&) {
                                    // Body and collector sit on the parent and the only collider
                                    // on the child, so the coin has to find the collector from the
                                    // touching collider. Collector() is not used because it would
                                    // put a box on the parent itself.
                                    engine::GameObject* parent = t.Make("Player");
                                    parent->transform()->set_position({0.5f, 0, 0});
                                    parent->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
                                    auto* trigger = parent->AddComponent<CurrencyPickupTrigger>();
                                    CurrencyTest::TraceCollector(*trigger, "Player");
                                    engine::GameObject* hand = t.Make("Hand", parent->transform());
                                    hand->AddComponent<engine::BoxCollider>();
                                  },
                                  "Amount(2) Position Picked(Gold) Any Pickup(Player) | 2", false},
                      ContactCase{"CountLocallyAddsTheCoinsAmount",
                                  [](auto& t, auto&) {
                                    t.Collector("P1", {0.5f, 0, 0})->CountLocally = true;
                                  },
                                  "Amount(2) Position Picked(Gold) Any Pickup(P1) Count(P1=2) | 2", false},
                      ContactCase{"ColliderWithoutCollectorTakesNothing",
                                  [](auto& t, auto&) {
                                    // Has the same collider and kinematic body as a collector and
                                    // lacks only the CurrencyPickupTrigger, so the missing
                                    // component is what leaves the coin untouched.
                                    engine::GameObject* go = t.Make("Wall");
                                    go->transform()->set_position({0.5f, 0, 0});
                                    go->AddComponent<engine::BoxCollider>();
                                    go->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
                                  },
                                  " | 0", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyPickupControllerTest, PositionComesFromTheCollectorWhenAsked) {
  BuildScene();
  Step();
  auto* coin = Coin("Gold", {0.0f, 0.0f, 10.0f}, 3);
  coin->UsePickupTriggerPosition = true;
  coin->OnPickedUpPosition.AddListener([](engine::Vector3 p) { Trace("At" + Vec(p)); });
  // Half a unit above the coin, so the traced position tells the two apart: the coin's own would
  // be (0,0,10).
  Collector("P1", {0.0f, 0.5f, 10.0f});
  StepFrames(1);
  // The collector at (0, 0.5, 10) is on screen a little above the middle.
  const std::string popUps = PopUps();
  EXPECT_EQ(TraceText(true), "At(0,0.5,10) Pickup(P1)");
  EXPECT_EQ(popUps.substr(0, 7), "+3@540,");
  // The collector shares the coin's x, so 540 holds for both. Only the height shows which position
  // was used: 960 is the middle, where the coin itself would appear.
  EXPECT_NE(popUps.substr(7), "960");
}

TEST_F(CurrencyPickupControllerTest, CodeEntryPointsRaiseTheEventsWithoutTakingTheCoin) {
  BuildScene();
  Step();
  auto* coin = Coin("Gold", {0.0f, 0.0f, 10.0f});
  coin->UseFloatingText = false;
  coin->InstantlyAddCurrency = false;  // no mode: Invoke credits nothing, the direct add still does
  TraceCoin(*coin);
  TraceAnyCoin();
  coin->Invoke(4);
  EXPECT_EQ(TraceText(true) + " | " + std::to_string(currency->CurrentCurrency()),
            "Amount(4) Position Picked(Gold) Any | 0");
  // Two calls give 6 + 6 = 12: the rule that a coin is credited once per pickup does not limit
  // this entry point.
  coin->DirectlyAddCurrencyAmount(6);
  coin->DirectlyAddCurrencyAmount(6);
  EXPECT_EQ(TraceText(true) + " | " + std::to_string(currency->CurrentCurrency()),
            "Amount(6) Position Picked(Gold) Any Amount(6) Position Picked(Gold) Any | 12");
  coin->InvokeOnPickedUpPosition();
  EXPECT_EQ(TraceText(true), "Position");
  StepFrames(2);
  EXPECT_FALSE(coin->IsPickedUp);
  EXPECT_TRUE(engine::Ref<CurrencyPickupController>(coin));
}

TEST_F(CurrencyPickupControllerTest, SharedPickupEventStartsEmptyInEveryRuntime) {
  EXPECT_EQ(CurrencyPickupController::OnCurrencyPickedUp().GetListenerCount(), 0);
  TraceAnyCoin();
  EXPECT_EQ(CurrencyPickupController::OnCurrencyPickedUp().GetListenerCount(), 1);
  // The event is shared by all coins, so a listener that outlived the restart would be called by
  // the coins of the next runtime.
  Restart();
  EXPECT_EQ(CurrencyPickupController::OnCurrencyPickedUp().GetListenerCount(), 0);
}

/// A fly-to-counter coin at (0, 0, 10): neither pop-up nor instant credit.
class CurrencyFlightTest : public CurrencyPickupControllerTest {
 public:
  CurrencyPickupController* coin = nullptr;
  engine::Ref<engine::GameObject> coinObject;
  void Build(bool destroyOnTriggerEnter, float flyTime = 0.5f) {
    BuildScene();
    Step();
    engine::GameObject* go = Make("Gold");
    // The coin wakes only after its flags are set, so a report about their combination is already
    // there when Build returns.
    go->SetActive(false);
    go->transform()->set_position({0.0f, 0.0f, 10.0f});
    go->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
    coin = go->AddComponent<CurrencyPickupController>();
    coin->CurrencyAmount = 2;
    coin->UseFloatingText = false;
    coin->InstantlyAddCurrency = false;
    coin->FlyToUI = true;
    coin->FlyToUITime = flyTime;
    // With a linear curve the covered share equals the elapsed share of the time: at 0.5 s and
    // 1/16 s per frame, each frame adds 1/8 of the way.
    coin->FlyToUICurve = Linear();
    coin->DestroyOnTriggerEnter = destroyOnTriggerEnter;
    coinObject = engine::Ref<engine::GameObject>(go);
    go->SetActive(true);
  }
  // Goes through the reference, so it may be called after the coin is destroyed, when the coin
  // pointer may not.
  std::string Where() const { return coinObject ? Vec(coinObject->transform()->position()) : "gone"; }
};

// The contact's frame destroyed such a coin before it could land; now the flight credits and ends it.
TEST_F(CurrencyFlightTest, DefaultDestroyFlagNoLongerLosesTheFlyingCoin) {
  Build(true);
  EXPECT_EQ(Problems(),
            "CurrencyPickupController - FlyToUI is chosen while DestroyOnTriggerEnter is set; the coin is "
            "destroyed "
            "when its flight lands, not at the contact\n");
  Collector("P1", {0.0f, 0.5f, 10.0f});
  // Two frames are at most 0.125 s of a 0.5 s flight, so the coin must still exist and nothing may
  // be credited yet.
  StepFrames(2);
  EXPECT_TRUE(coin->IsFlyingToUI);
  EXPECT_TRUE(coinObject);
  EXPECT_EQ(currency->CurrentCurrency(), 0);
  // Ten frames since the collector appeared make 0.625 s, enough for the contact and the whole
  // flight.
  StepFrames(8);
  EXPECT_EQ(currency->CurrentCurrency(), 2);
  EXPECT_EQ(Where(), "gone");
}

TEST_F(CurrencyFlightTest, FlightFollowsTheCounterAndLandsAtTheEnd) {
  Build(false);
  EXPECT_EQ(Problems(), "");
  // Starts the flight without a contact, so the frames can be counted exactly from here.
  coin->SpawnCurrency(coin->transform()->position());
  // The counter's screen point (1000, 1800) at depth 10, read every frame.
  const engine::Vector3 first = camera->ScreenPointToRay(counter->position()).GetPoint(10.0f);
  Step();
  const engine::Vector3 a = coinObject->transform()->position();
  EXPECT_EQ(Vec(a), Vec(engine::Vector3::Lerp({0.0f, 0.0f, 10.0f}, first, 0.125f)));
  // Moved in mid-flight: the second frame is expected at 0.25 of the line from the unchanged start
  // to the new target, not on a line from where the first frame left the coin.
  counter->set_position({100.0f, 1800.0f, 0.0f});
  const engine::Vector3 moved = camera->ScreenPointToRay(counter->position()).GetPoint(10.0f);
  Step();
  EXPECT_EQ(Vec(coinObject->transform()->position()),
            Vec(engine::Vector3::Lerp({0.0f, 0.0f, 10.0f}, moved, 0.25f)));
  // Seven frames in all, 0.4375 s of 0.5 s: the credit must not come before the landing.
  StepFrames(5);
  EXPECT_EQ(currency->CurrentCurrency(), 0);
  Step();  // 8 frames of 1/16 s: the flight is complete
  EXPECT_EQ(currency->CurrentCurrency(), 2);
  StepFrames(1);
  EXPECT_EQ(Where(), "gone");
}

TEST_F(CurrencyFlightTest, FlightStandsStillAtTimeScaleZero) {
  Build(false);
  coin->SpawnCurrency(coin->transform()->position());
  Step();
  const std::string before = Where();
  engine::Time::set_timeScale(0.0f);
  // Twenty frames would be 1.25 s at normal speed, more than twice the flight, so a flight that
  // ignored the time scale would have landed.
  StepFrames(20);
  EXPECT_EQ(Where(), before);
  EXPECT_EQ(currency->CurrentCurrency(), 0);
  engine::Time::set_timeScale(1.0f);
  // One frame of the flight has passed and seven remain, so eight are enough to land it.
  StepFrames(8);
  EXPECT_EQ(currency->CurrentCurrency(), 2);
}

struct FlightEndCase {
  const char* name;
  float flyTime;
  std::function<void(CurrencyFlightTest&)> remove;
  std::string problems;
};
void PrintTo(const FlightEndCase& c, std::ostream* os) { *os << c.name; }
class CurrencyFlightEnds : public CurrencyFlightTest, public ::testing::WithParamInterface<FlightEndCase> {};

TEST_P(CurrencyFlightEnds, FlightThatCannotRunCreditsThenDestroysAtOnce) {
  const FlightEndCase& c = GetParam();
  Build(false, c.flyTime);
  // Runs after Build, which needs the full scene, and before the spawn, which has to meet the
  // missing part.
  c.remove(*this);
  coin->SpawnCurrency(coin->transform()->position());
  // No frame has run since the spawn, so the credit was made inside that call. The coin can still
  // be read on the next line; its object is expected to be gone after the step.
  EXPECT_EQ(currency->CurrentCurrency(), 2);
  EXPECT_FALSE(coin->IsFlyingToUI);
  Step();
  EXPECT_EQ(Where(), "gone");
  EXPECT_EQ(Problems(), c.problems);
}

// A time of zero or below lands the coin silently, while a missing camera or counter is reported.
// In all four cases the amount is credited and not lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyFlightEnds,
    ::testing::Values(FlightEndCase{"ZeroTime", 0.0f, [](auto&) {}, ""},
                      FlightEndCase{"NegativeTime", -1.0f, [](auto&) {}, ""},
                      FlightEndCase{
                          "NoCamera", 0.5f, [](auto& t) { engine::DestroyImmediate(t.camera->gameObject()); },
                          "CurrencyPickupController - no CameraManager with a camera; the flying coin "
                          "lands at once\n"},
                      FlightEndCase{"NoCounter", 0.5f, [](auto& t) { t.visual->TargetRectTransform = {}; },
                                    "CurrencyPickupController - no CurrencyVisualController with a "
                                    "TargetRectTransform; the flying coin lands at once\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyPickupControllerTest, DistanceStepsPayTheirCoinsThroughPopUps) {
  BuildScene();
  Step();
  engine::GameObject* runner = Make("Runner");
  runner->transform()->set_position({0.0f, 0.0f, 10.0f});
  engine::GameObject* reward = Make("Reward");
  // Kept inactive while the reward and its distance child are configured, so neither wakes with
  // its target or amount unset.
  reward->SetActive(false);
  auto* distance = Make("Distance", reward->transform())->AddComponent<DistancePassedTriggerController>();
  distance->TargetTransform = engine::Ref<engine::Transform>(runner->transform());
  distance->TargetDistance = 2.0f;
  auto* pay = reward->AddComponent<CurrencyDistancePassedController>();
  EXPECT_EQ(pay->DistanceController.get(), distance);  // found among the children by the reset
  pay->CurrencyAmountPerDistance = 3;
  reward->SetActive(true);
  Step();
  // 4.5 units at 2 per step pass two steps, with 0.5 left over. Each step pays 3, which gives 6 in
  // the end.
  runner->transform()->set_position({0.0f, 4.5f, 10.0f});
  Step();
  // The canvas has three children: the counter and one pop-up for each of the two steps.
  EXPECT_EQ(PopUps().substr(0, 2) + "|" + std::to_string(canvas->childCount()), "+3|3");
  // A pop-up takes 0.25 s, four frames of 1/16 s, so six frames are enough for both to finish and
  // their amounts to arrive.
  StepFrames(6);
  EXPECT_EQ(currency->CurrentCurrency(), 6);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
