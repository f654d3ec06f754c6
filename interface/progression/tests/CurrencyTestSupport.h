// Shared scene of the coin tests: a main camera at the origin looking along +z with its camera
// manager, an overlay canvas with the counter, the balance, the visual controller with its two
// pop-up templates, and trigger builders for coins and collectors.
#pragma once

#include <string>

#include "components/tweens/RestartableScaleTween.h"
#include "core/singletons/CameraManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "interface/progression/CurrencyController.h"
#include "interface/progression/CurrencyPickupController.h"
#include "interface/progression/CurrencyPickupTrigger.h"
#include "interface/progression/CurrencyVisualController.h"
#include "interface/progression/tests/ProgressionTestSupport.h"
#include "interface/texts/tests/PopUpTestSupport.h"

namespace progression_testing {

class CurrencyTest : public PopUpTest {
 public:
  using PopUpTest::Make;
  using PopUpTest::Step;
  using PopUpTest::StepFrames;
  engine::Camera* camera = nullptr;
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* counter = nullptr;
  engine::Text* label = nullptr;
  CurrencyController* currency = nullptr;
  CurrencyVisualController* visual = nullptr;
  engine::GameObject* single = nullptr;
  engine::GameObject* numbered = nullptr;

  /// The camera, the canvas with the counter at (1000, 1800) and its label, the balance and the visual
  /// controller (whose pop-ups take 0.25 s); with `withVisual` false, no visual controller.
  void BuildScene(bool withVisual = true) {
    engine::GameObject* cam = Make("Main Camera");
    cam->set_tag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<CameraManager>();
    canvas = MakeCanvas();
    Step();  // the canvas takes the screen's rectangle
    counter = MakeRect("Counter", canvas, {1000.0f, 1800.0f, 0.0f});
    label = Make("CounterLabel", counter)->AddComponent<engine::Text>();
    currency = Make("Currency")->AddComponent<CurrencyController>();
    if (!withVisual) return;
    single = MakeWordTemplate("Coin");
    numbered = MakeWordTemplate("CoinNumber");
    engine::GameObject* go = Make("CurrencyVisual");
    go->SetActive(false);  // it wakes configured
    visual = go->AddComponent<CurrencyVisualController>();
    visual->RootRectTransform = engine::Ref<engine::RectTransform>(canvas);
    visual->TargetRectTransform = engine::Ref<engine::RectTransform>(counter);
    visual->CurrencyAmountText = engine::Ref<engine::Text>(label);
    visual->CurrencyFloatingPrefab = engine::Ref<engine::GameObject>(single);
    visual->CurrencyWithNumberFloatingPrefab = engine::Ref<engine::GameObject>(numbered);
    go->SetActive(true);
  }
  /// A coin worth `amount` with a unit trigger box at `p`.
  CurrencyPickupController* Coin(const std::string& name, engine::Vector3 p, int amount = 1) {
    engine::GameObject* go = Make(name);
    go->transform()->set_position(p);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->set_isTrigger(true);
    auto* coin = go->AddComponent<CurrencyPickupController>();
    coin->CurrencyAmount = amount;
    return coin;
  }
  /// A collector with a unit box and a kinematic body at `p`, its `OnPickup` and local count traced.
  CurrencyPickupTrigger* Collector(const std::string& name, engine::Vector3 p,
                                   engine::Transform* parent = nullptr) {
    engine::GameObject* go = Make(name, parent);
    go->transform()->set_position(p);
    go->AddComponent<engine::BoxCollider>();
    go->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* trigger = go->AddComponent<CurrencyPickupTrigger>();
    TraceCollector(*trigger, name);
    return trigger;
  }
  static void TraceCollector(CurrencyPickupTrigger& t, const std::string& name) {
    t.OnPickup.AddListener([name](engine::Vector3) { Trace("Pickup(" + name + ")"); });
    CurrencyPickupTrigger* tp = &t;
    t.OnPickupCountLocally.AddListener(
        [name, tp] { Trace("Count(" + name + "=" + std::to_string(tp->LocalCount) + ")"); },
        ListenerKey::Address(tp, 1));
  }
  /// Traces the coin's own pickup events as "Amount(n)", "Position", "Picked(name)".
  static void TraceCoin(CurrencyPickupController& c) {
    const std::string name = c.gameObject()->name();
    c.OnPickedUpAmount.AddListener([](int n) { Trace("Amount(" + std::to_string(n) + ")"); });
    c.OnPickedUpPosition.AddListener([](engine::Vector3) { Trace("Position"); });
    c.OnPickedUp.AddListener([name] { Trace("Picked(" + name + ")"); });
  }
  /// Traces the shared pickup event as "Any".
  static void TraceAnyCoin() {
    CurrencyPickupController::OnCurrencyPickedUp().AddListener([] { Trace("Any"); }, Key(40));
  }
  /// Live pop-ups under the canvas as "label@x,y" (empty label shows as "-").
  std::string PopUps() const {
    std::string out;
    for (int i = 0; i < canvas->childCount(); ++i) {
      engine::GameObject* go = canvas->GetChild(i)->gameObject();
      if (!go->GetComponent<FloatingText>()) continue;
      if (!out.empty()) out += ' ';
      const std::string text = LabelOf(go);
      out += (text.empty() ? "-" : text) + "@" + Num(go->transform()->position().x) + "," +
             Num(go->transform()->position().y);
    }
    return out;
  }
  /// The frame (counted from 1) in which the balance first differs from `before`, within `frames`
  /// frames; 0 when it already differs, -1 when it never does.
  int FrameBalanceMoves(int before, int frames = 12) {
    if (currency->CurrentCurrency() != before) return 0;
    for (int i = 1; i <= frames; ++i) {
      Step();
      if (currency->CurrentCurrency() != before) return i;
    }
    return -1;
  }
};

}  // namespace progression_testing
