// The pop-up facade: created on first use, forwarding to the instantiating service, falling back
// to the pooled controller, and refusing with one error when the scene holds neither.
#include "interface/texts/FloatingTextProxy.h"

#include <gtest/gtest.h>

#include "interface/texts/FloatingTextController.h"
#include "interface/texts/FloatingTextUI.h"
#include "interface/texts/tests/PopUpTestSupport.h"

namespace {

using engine::Vector3;

// Builds scenes that hold the instantiating service, the pooled controller, both or neither, asks
// the proxy for pop-ups and tells from the name of the returned object who made it: FloatingTextUI
// yields "Word(Clone)", the controller "Pooled". SetUp lays out a canvas, a root and a target; the
// tests add the services themselves, because their order relative to the first Instance() call is
// part of what is checked. Pooled moves are finished with Complete() on their mover, so end
// positions can be read without stepping frames.
class FloatingTextProxyTest : public PopUpTest {
 protected:
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* root = nullptr;
  engine::RectTransform* target = nullptr;

  void SetUp() override {
    canvas = MakeCanvas();
    Step();
    root = MakeRect("Score root", canvas, {0.0f, 0.0f, 0.0f});
    // Replaces the world origin passed to MakeRect. With the root at anchored (200, 300), a start
    // taken from it cannot be confused with one at (0, 0).
    root->set_anchoredPosition({200.0f, 300.0f});
    target = MakeRect("Counter", canvas, {800.0f, 1700.0f, 0.0f});
  }
  FloatingTextUI* AddService() {
    auto* s = Make("FloatingTextUI")->AddComponent<FloatingTextUI>();
    s->FloatingTextWordPrefab = engine::Ref<engine::GameObject>(MakeWordTemplate("Word"));
    return s;
  }
  FloatingTextController* AddPooled() {
    auto* c = Make("FloatingTextController")->AddComponent<FloatingTextController>();
    c->ScreenSpaceCanvasRectTransform = engine::Ref<engine::RectTransform>(canvas);
    c->DefaultScreenSpaceFloatingTextPrefab = engine::Ref<engine::GameObject>(MakePooledTemplate("Pooled"));
    // Both defaults share one template, so the name "Pooled" identifies the controller for world
    // and screen requests alike.
    c->DefaultWorldSpaceFloatingTextPrefab = c->DefaultScreenSpaceFloatingTextPrefab;
    return c;
  }
};

TEST_F(FloatingTextProxyTest, FirstUseCreatesTheProxyAndCapturesTheServices) {
  FloatingTextUI* service = AddService();
  engine::Ref<FloatingTextProxy> proxy = FloatingTextProxy::Instance();
  ASSERT_TRUE(proxy);
  EXPECT_EQ(proxy->gameObject()->name(), "FloatingTextProxy");
  EXPECT_EQ(proxy->_floatingTextUI.get(), service);
  EXPECT_FALSE(proxy->_floatingTextController);
  // A second request must hand back the same object; a fresh proxy would lose the captured
  // references and its record of errors already logged.
  EXPECT_EQ(FloatingTextProxy::Instance(), proxy);
}

TEST_F(FloatingTextProxyTest, WithTheServiceEveryFormInstantiates) {
  AddService();
  // The controller is present as well, so the names below also prove that the service takes
  // precedence over it.
  AddPooled();
  FloatingTextProxy& proxy = *FloatingTextProxy::Instance();
  engine::GameObject* world = proxy.SpawnWorldSpaceFloatingText("+1", Vector3{1, 2, 3});
  engine::GameObject* screen = proxy.SpawnScreenSpaceFloatingText("+2", root);
  engine::GameObject* flight = proxy.SpawnScreenSpaceFloatingText("+3", root, nullptr, Vector3{10, 10, 0},
                                                                  Vector3{}, Vector3{}, target);
  for (engine::GameObject* go : {world, screen, flight}) {
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Word(Clone)");
  }
  // The end is the target's world position plus the end offset, here (800, 1700, 0) plus zero.
  EXPECT_EQ(Vec(flight->GetComponent<FloatingText>()->OverrideEndPosition), "(800,1700,0)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(FloatingTextProxyTest, WithOnlyThePooledControllerEveryFormIsPooled) {
  AddPooled();
  FloatingTextProxy& proxy = *FloatingTextProxy::Instance();
  engine::GameObject* world = proxy.SpawnWorldSpaceFloatingText("+1", Vector3{1, 2, 3});
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->name(), "Pooled");
  EXPECT_EQ(Vec(world->transform()->position()), "(1,2,3)");

  // The three-argument form starts at the root's anchored position and rises by the default delta
  // (a quarter of 1920 pixels) instead of heading for the world origin.
  engine::GameObject* rising = proxy.SpawnScreenSpaceFloatingText("+2", root);
  ASSERT_NE(rising, nullptr);
  EXPECT_EQ(rising->transform()->parent(), root);
  EXPECT_EQ(LabelOf(rising), "+2");
  auto* mover = rising->GetComponent<GenericPositioningController>();
  EXPECT_EQ(Vec(mover->StartPosition), "(200,300,0)");
  // Complete() jumps to the end of the move: x stays 200 and y becomes 300 + 480 = 780.
  mover->Complete();
  EXPECT_EQ(Vec(rising->transform()->position()), "(200,780,0)");

  engine::GameObject* flight = proxy.SpawnScreenSpaceFloatingText("+3", root, nullptr, Vector3{10, 10, 0},
                                                                  Vector3{5, 0, 0}, Vector3{0, 5, 0}, target);
  ASSERT_NE(flight, nullptr);
  auto* flightMover = flight->GetComponent<GenericPositioningController>();
  flightMover->Complete();
  // The target's (800, 1700) plus the end offset (0, 5). The start offset (5, 0) must leave no
  // trace in x.
  EXPECT_EQ(Vec(flight->transform()->position()), "(800,1705,0)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(FloatingTextProxyTest, WithNeitherServiceEachFormLogsOnceAndReturnsNone) {
  FloatingTextProxy& proxy = *FloatingTextProxy::Instance();
  EXPECT_EQ(proxy.SpawnWorldSpaceFloatingText("+1", Vector3{}), nullptr);
  EXPECT_EQ(proxy.SpawnWorldSpaceFloatingText("+1", Vector3{}), nullptr);
  EXPECT_EQ(proxy.SpawnScreenSpaceFloatingText("+2", root), nullptr);
  // Three calls give two lines: the repeated world request is silent, while the screen request has
  // its own first report. The record is therefore kept per form, not once for the whole proxy.
  EXPECT_EQ(Problems(),
            "No FloatingTextUI or FloatingTextController in the scene; "
            "FloatingTextProxy.SpawnWorldSpaceFloatingText "
            "skipped\n"
            "No FloatingTextUI or FloatingTextController in the scene; "
            "FloatingTextProxy.SpawnScreenSpaceFloatingText "
            "skipped\n");
}

TEST_F(FloatingTextProxyTest, AServiceAddedAfterTheProxyIsFoundAtTheNextRequest) {
  // The proxy exists before the service, so what it captured on creation is empty and the request
  // has to search the scene again.
  FloatingTextProxy& proxy = *FloatingTextProxy::Instance();
  AddService();
  engine::GameObject* go = proxy.SpawnWorldSpaceFloatingText("+1", Vector3{});
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Word(Clone)");
}

}  // namespace
