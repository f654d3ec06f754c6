// The client ad-event bus: registration, order, removal during dispatch, destroyed listeners,
// the global-object registry, the placeholder ad display and the facade's forwarding.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "shipped/release/ADManager.h"
#include "shipped/release/ClientEvents.h"
#include "shipped/release/SDKManager.h"

namespace {

using Pravik::ClientEventType;
using Pravik::EventManager;

/// A plain listener that traces what it hears and may unregister itself.
class Probe : public Pravik::IClientEventListener {
 public:
  explicit Probe(std::string n) : name(std::move(n)) {}
  std::string name;
  // Applies only to the type just heard; registrations of this probe for other types stay.
  bool leaveOnEvent = false;
  // Traces as name:event, for example p:ShowBanner, and does so before the removal, so the last
  // event a leaving probe hears is still recorded.
  void OnClientEventHandler(ClientEventType type, const std::vector<engine::Value>& param) override {
    engine::testing::Trace(name + ":" + Pravik::ClientEventTypeName(type));
    if (leaveOnEvent) EventManager::Instance()->UnRegisterClientEventListener(type, this);
  }
};

/// A listener that is a scene component.
class ProbeComponent : public engine::Behaviour, public Pravik::IClientEventListener {
 public:
  void OnClientEventHandler(ClientEventType type, const std::vector<engine::Value>& param) override {
    engine::testing::Trace("component");
  }
};

class ClientEventBusTest : public engine::testing::EngineTest {};

// The second call must leave the list as it was: the count stays 1 and one dispatch traces once. A
// plain listener is named in the log by its interface, a component by its game object.
TEST_F(ClientEventBusTest, ADuplicateRegistrationIsRefusedWithOneLogLine) {
  Probe p("p");
  auto* bus = EventManager::Instance();
  bus->RegisterClientEventListener(ClientEventType::ShowBanner, &p);
  bus->RegisterClientEventListener(ClientEventType::ShowBanner, &p);
  EXPECT_EQ(bus->ListenerCount(ClientEventType::ShowBanner), 1);
  EXPECT_EQ(
      log->Texts(engine::LogLevel::Info),
      (std::vector<std::string>{
          "The listener(Pravik.IClientEventListener) has been registered for Client Event(ShowBanner)."}));
  bus->DispatchClientEvent(ClientEventType::ShowBanner);
  EXPECT_EQ(engine::testing::TraceText(), "p:ShowBanner");
}

TEST_F(ClientEventBusTest, ADuplicateComponentIsNamedInTheLogLine) {
  auto* c = Make("Ads")->AddComponent<ProbeComponent>();
  auto* bus = EventManager::Instance();
  bus->RegisterClientEventListener(ClientEventType::HideBanner, c);
  bus->RegisterClientEventListener(ClientEventType::HideBanner, c);
  ASSERT_EQ(log->Texts(engine::LogLevel::Info).size(), 1u);
  EXPECT_NE(log->Texts(engine::LogLevel::Info)[0].find("The listener(Ads"), std::string::npos);
}

TEST_F(ClientEventBusTest, ListenersAreCalledFromTheLastRegisteredToTheFirst) {
  Probe a("a"), b("b"), c("c");
  auto* bus = EventManager::Instance();
  for (Probe* p : {&a, &b, &c}) bus->RegisterClientEventListener(ClientEventType::ShowInter, p);
  bus->DispatchClientEvent(ClientEventType::ShowInter);
  EXPECT_EQ(engine::testing::TraceText(), "c:ShowInter b:ShowInter a:ShowInter");
}

// With the list a, b, c called from the end, b removes itself while it runs. Only c, already
// called, comes after it, so a keeps its place and is not skipped.
TEST_F(ClientEventBusTest, AListenerMayUnregisterItselfWhileItRuns) {
  Probe a("a"), b("b"), c("c");
  b.leaveOnEvent = true;
  auto* bus = EventManager::Instance();
  for (Probe* p : {&a, &b, &c}) bus->RegisterClientEventListener(ClientEventType::ShowVideo, p);
  bus->DispatchClientEvent(ClientEventType::ShowVideo);
  // Passing true empties the trace after reading it, so the next check sees the second dispatch
  // alone, where b is gone.
  EXPECT_EQ(engine::testing::TraceText(true), "c:ShowVideo b:ShowVideo a:ShowVideo");
  bus->DispatchClientEvent(ClientEventType::ShowVideo);
  EXPECT_EQ(engine::testing::TraceText(), "c:ShowVideo a:ShowVideo");
}

// A removal needs both the type and the listener to match. The three calls that match nothing must
// leave the bus as it was and report no problem.
TEST_F(ClientEventBusTest, UnregisteringRemovesTheFirstOccurrenceAndUnknownsChangeNothing) {
  Probe a("a"), b("b");
  auto* bus = EventManager::Instance();
  bus->UnRegisterClientEventListener(ClientEventType::ShowBanner, &a);  // no list yet
  bus->RegisterClientEventListener(ClientEventType::ShowBanner, &a);
  bus->UnRegisterClientEventListener(ClientEventType::ShowBanner, &b);  // not in the list
  bus->UnRegisterClientEventListener(ClientEventType::HideBanner, &a);  // other type
  EXPECT_EQ(bus->ListenerCount(ClientEventType::ShowBanner), 1);
  bus->UnRegisterClientEventListener(ClientEventType::ShowBanner, &a);
  EXPECT_EQ(bus->ListenerCount(ClientEventType::ShowBanner), 0);
  bus->DispatchClientEvent(ClientEventType::ShowBanner);
  bus->DispatchClientEvent(ClientEventType::ShowBigNative);  // never registered
  EXPECT_EQ(engine::testing::TraceText(), "");
  EXPECT_EQ(Problems(), "");
}

// The component never unregisters itself, so the bus has to notice that it is gone. The count is
// read after the dispatch, so the test leaves open whether the entry goes at destruction or during
// the dispatch.
TEST_F(ClientEventBusTest, ADestroyedComponentListenerIsNeverCalled) {
  auto* c = Make("Ads")->AddComponent<ProbeComponent>();
  auto* bus = EventManager::Instance();
  bus->RegisterClientEventListener(ClientEventType::ShowBanner, c);
  engine::DestroyImmediate(c->gameObject());
  bus->DispatchClientEvent(ClientEventType::ShowBanner);
  EXPECT_EQ(engine::testing::TraceText(), "");
  EXPECT_EQ(bus->ListenerCount(ClientEventType::ShowBanner), 0);
  EXPECT_EQ(Problems(), "");
}

// Instance makes the bus on first use and enters it in the registry once, however often it is
// called. Release drops it with its listeners, so the next Instance starts empty and the probe
// hears nothing.
TEST_F(ClientEventBusTest, TheBusIsPerRuntimeAndReleasedThroughTheRegistry) {
  auto* first = EventManager::Instance();
  EXPECT_EQ(first, EventManager::Instance());
  EXPECT_EQ(Fennor::Kolbrin::GlobalObjectManager::GlobalObjectCount(), 1);
  Probe a("a");
  first->RegisterClientEventListener(ClientEventType::ShowBanner, &a);
  // The pointer in first must not be used after this, since the registry has let go of the bus
  // behind it.
  Fennor::Kolbrin::GlobalObjectManager::Release();
  EXPECT_FALSE(EventManager::HasInstance());
  EXPECT_EQ(Fennor::Kolbrin::GlobalObjectManager::GlobalObjectCount(), 0);
  EventManager::Instance()->DispatchClientEvent(ClientEventType::ShowBanner);  // a fresh bus
  EXPECT_EQ(engine::testing::TraceText(), "");
  // The dispatch above made a new bus, so this shows that a restart of the runtime drops it as
  // well.
  Restart();
  EXPECT_FALSE(EventManager::HasInstance());
}

TEST_F(ClientEventBusTest, RetainedSceneObjectsAreKeptAndDestroyedOnRelease) {
  engine::GameObject* kept = Make("Kept");
  Fennor::Kolbrin::GlobalObjectManager::Retain(kept);
  engine::SceneManager::SetBuildList({{"A", [] {}, ""}});
  engine::SceneManager::LoadScene(0);
  StepFrames(2);
  // The Ref turns false once its object is destroyed, so it can be tested after Release, when the
  // raw pointer can no longer be used.
  engine::Ref<engine::GameObject> ref(kept);
  EXPECT_TRUE(ref);
  Fennor::Kolbrin::GlobalObjectManager::Release();
  Step();
  EXPECT_FALSE(ref);
}

// Gives an ADManager a separate object for each of its four slots and runs a frame, so that it is
// on the bus before a test body dispatches anything.
class ClientEventBusAdManagerTest : public engine::testing::EngineTest {
 protected:
  ClientEventBusAdManagerTest() {
    ads = Make("ADManager")->AddComponent<ADManager>();
    for (auto* slot : {&ads->banner, &ads->inter, &ads->video, &ads->bigNative}) {
      engine::GameObject* go = Make("Placeholder");
      // Starts hidden, so a letter in Visible can only come from an event.
      go->SetActive(false);
      *slot = engine::Ref<engine::GameObject>(go);
    }
    Step();  // registers when it starts
  }
  // One character per slot in the fixed order banner, inter, video, big native, with a dash for
  // inactive. Banner and video together read B-V-.
  std::string Visible() {
    std::string s;
    s += ads->banner->activeSelf() ? "B" : "-";
    s += ads->inter->activeSelf() ? "I" : "-";
    s += ads->video->activeSelf() ? "V" : "-";
    s += ads->bigNative->activeSelf() ? "N" : "-";
    return s;
  }
  ADManager* ads = nullptr;
};

struct PlaceholderCase {
  const char* name;
  std::vector<ClientEventType> events;
  const char* visible;
};

class ClientEventBusPlaceholderTest : public ClientEventBusAdManagerTest,
                                      public ::testing::WithParamInterface<PlaceholderCase> {};

TEST_P(ClientEventBusPlaceholderTest, EventsShowThePlaceholders) {
  for (auto e : GetParam().events) EventManager::Instance()->DispatchClientEvent(e);
  EXPECT_EQ(Visible(), GetParam().visible);
}

// A repeated show leaves the slot on; it does not toggle it. The number 42 is cast to the enum to
// show that such a type changes no slot.
INSTANTIATE_TEST_SUITE_P(
    Events, ClientEventBusPlaceholderTest,
    ::testing::Values(
        PlaceholderCase{"ReturnGameChangesNothing", {ClientEventType::ReturnGame}, "----"},
        PlaceholderCase{"Banner", {ClientEventType::ShowBanner}, "B---"},
        PlaceholderCase{
            "BannerThenHidden", {ClientEventType::ShowBanner, ClientEventType::HideBanner}, "----"},
        PlaceholderCase{"InterTwice", {ClientEventType::ShowInter, ClientEventType::ShowInter}, "-I--"},
        PlaceholderCase{"Video", {ClientEventType::ShowVideo}, "--V-"},
        PlaceholderCase{"BigNative", {ClientEventType::ShowBigNative}, "---N"},
        PlaceholderCase{"UnknownNumber", {static_cast<ClientEventType>(42)}, "----"}),
    [](const auto& info) { return std::string(info.param.name); });

// The count of 1 beforehand shows that the zeros come from the destruction. Only the component is
// destroyed here, not its game object.
TEST_F(ClientEventBusAdManagerTest, UnregistersWhenDestroyed) {
  auto* bus = EventManager::Instance();
  EXPECT_EQ(bus->ListenerCount(ClientEventType::ShowBanner), 1);
  engine::DestroyImmediate(ads);
  for (auto e : {ClientEventType::ShowBanner, ClientEventType::HideBanner, ClientEventType::ShowInter,
                 ClientEventType::ShowVideo, ClientEventType::ShowBigNative})
    EXPECT_EQ(bus->ListenerCount(e), 0);
}

// A facade request reaches the scripted SDK, the ad event goes onto the bus, and ADManager
// switches the slot. Visible is read with no frame in between, so all of this must finish inside
// the call. No readiness flag is set, so the test relies on ads being ready by default.
TEST_F(ClientEventBusAdManagerTest, TheFacadeForwardsTheSdksAdEventsOntoTheBus) {
  auto facade = SDKManager::Instance();
  Step();
  facade->ShowBanner("0");
  facade->ShowInters();
  facade->ShowBigNative();
  facade->ShowReward();
  EXPECT_EQ(Visible(), "BIVN");
  facade->HidenBanner();
  EXPECT_EQ(Visible(), "-IVN");
}

// One probe on both types makes the trace show their relative order. With no rewarded ad ready,
// the request must raise neither event, not even ReturnGame.
TEST_F(ClientEventBusAdManagerTest, ShowRewardRaisesReturnGameBeforeTheVideo) {
  Probe p("p");
  auto* bus = EventManager::Instance();
  bus->RegisterClientEventListener(ClientEventType::ReturnGame, &p);
  bus->RegisterClientEventListener(ClientEventType::ShowVideo, &p);
  auto facade = SDKManager::Instance();
  Step();
  facade->ShowReward();
  EXPECT_EQ(engine::testing::TraceText(true), "p:ReturnGame p:ShowVideo");
  sdk().rewardedReady = false;
  facade->ShowReward();
  EXPECT_EQ(engine::testing::TraceText(), "");
}

}  // namespace
