// GenericEventController and GenericEventInvoker, and the editor-wired event types: raising by
// ID, the singleton search, and copies that keep bound calls (remapped) but no code listeners.
#include "core/events/GenericEventController.h"

#include <gtest/gtest.h>

#include <string>

#include "core/events/GenericEventInvoker.h"
#include "core/events/OstrelEvents.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::LogLevel;
using engine::testing::Trace;
using engine::testing::TraceText;

// A designer-bound reaction target.
class Receiver : public engine::Behaviour {
 public:
  // The name is that of the scene object, so a receiver on "Door" given "Open" traces "Door got
  // Open".
  void Receive(const std::string& text) { Trace(name() + " got " + text); }
};

}  // namespace

ENGINE_REGISTER_TYPE(Receiver) {
  type.Base<engine::Behaviour>();
  // Bound calls find the method by this text, so it must match the `call.method` set in the tests.
  type.Method("Receive", &Receiver::Receive);
}

namespace {

class GenericEventControllerTest : public engine::testing::EngineTest {};

TEST_F(GenericEventControllerTest, InvokerRaisesTheControllersStringEventWithItsId) {
  auto* controller = Make("Events")->AddComponent<GenericEventController>();
  auto* receiver = Make("Door")->AddComponent<Receiver>();
  engine::BoundCall call;
  call.target = receiver;
  call.method = "Receive";
  // Passes on the text the event is raised with, here the invoker's ID.
  call.argument = engine::BoundArgument::EventArgument;
  controller->StringEvent.AddBoundCall(call);
  controller->StringEvent.AddListener([](std::string id) { Trace("code got " + id); });
  auto* invoker = Make("Button")->AddComponent<GenericEventInvoker>();
  invoker->ID = "Open";
  invoker->Invoke();
  // Reading with true also empties the trace; otherwise the second check below would see this text
  // twice.
  EXPECT_EQ(TraceText(true), "Door got Open code got Open");
  EXPECT_EQ(GenericEventController::Instance(), engine::Ref<GenericEventController>(controller));
  // By name, as a designer binds it.
  ASSERT_TRUE(engine::TypeRegistry::InvokeMethod(invoker, "Invoke"));
  // The same text again shows that the call by name ran the whole path from invoker to both
  // reactions.
  EXPECT_EQ(TraceText(true), "Door got Open code got Open");
}

TEST_F(GenericEventControllerTest, ControllerIsSearchedAgainWhenTheCachedOneDied) {
  auto* first = Make("First")->AddComponent<GenericEventController>();
  // This lookup also fills the cache, so the destruction that follows leaves a cached reference to
  // a dead controller, not merely an unused cache.
  EXPECT_EQ(GenericEventController::Instance(), engine::Ref<GenericEventController>(first));
  engine::DestroyImmediate(first->gameObject());
  auto* invoker = Make("Button")->AddComponent<GenericEventInvoker>();
  invoker->ID = "X";
  // The dead cached controller must count as none: the invoker logs its error and returns without
  // raising anything.
  invoker->Invoke();
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{
                "GenericEventInvoker: no GenericEventController in the loaded scenes for ID \"X\""});
  auto* second = Make("Second")->AddComponent<GenericEventController>();
  second->StringEvent.AddListener([](std::string id) { Trace("second got " + id); });
  // The same invoker reaches the new controller without being reset, since a failed search is not
  // remembered.
  invoker->Invoke();
  EXPECT_EQ(TraceText(true), "second got X");
}

TEST_F(GenericEventControllerTest, CopiesKeepBoundCallsRemappedAndDropCodeListeners) {
  engine::GameObject* root = engine::CreateTemplate("Panel");
  auto* controller = root->AddComponent<GenericEventController>();
  // The receiver sits under the template root and is therefore copied along with it, which gives
  // the bound call a counterpart to be remapped to.
  auto* receiver = engine::GameObject::Create("Inner", root->transform())->AddComponent<Receiver>();
  engine::BoundCall call;
  call.target = receiver;
  call.method = "Receive";
  // With a constant the receiver gets "fixed" whatever the event is raised with, hence the
  // "ignored" passed at the end.
  call.argument = engine::BoundArgument::Constant;
  call.constant = engine::Value(std::string("fixed"));
  controller->StringEvent.AddBoundCall(call);
  // If this listener were copied, its text would show up in the final trace.
  controller->StringEvent.AddListener([](std::string) { Trace("template listener"); });
  engine::GameObject* copy = engine::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<GenericEventController>();
  ASSERT_NE(copied, controller);
  EXPECT_EQ(copied->StringEvent.boundCallCount(), 1);
  EXPECT_EQ(copied->StringEvent.listenerCount(), 0);
  // Both receivers sit on objects named "Inner", so the trace alone could not tell the copy's from
  // the template's; comparing the target itself does.
  EXPECT_EQ(copied->StringEvent.boundCalls()[0].target.get(),
            copy->transform()->GetChild(0)->gameObject()->GetComponent<Receiver>());
  copied->Invoke("ignored");
  EXPECT_EQ(TraceText(true), "Inner got fixed");
}

// Each wired event type carries its argument to code listeners unchanged.
TEST_F(GenericEventControllerTest, WiredEventTypesCarryTheirArgument) {
  // Declared before the events, so it outlives the listeners that refer to it. Each listener
  // appends to it, and the single comparison at the end covers every type as well as the order of
  // raising.
  std::string seen;
  OstrelEventBool b;
  b.AddListener([&](bool v) { seen += v ? "true " : "false "; });
  b.Invoke(true);
  OstrelEventInt i;
  i.AddListener([&](int v) { seen += std::to_string(v) + " "; });
  i.Invoke(-7);
  OstrelEventFloat f;
  // Scaled and cut to an integer to keep float formatting out of the text: 2.5 * 10 gives 25.
  f.AddListener([&](float v) { seen += std::to_string(static_cast<int>(v * 10)) + " "; });
  f.Invoke(2.5f);
  OstrelEventString s;
  s.AddListener([&](std::string v) { seen += v + " "; });
  s.Invoke("text");
  OstrelEventVector3 v3;
  // The sum folds all three components into one number, 1 + 2 + 3 = 6, so a lost component would
  // change it.
  v3.AddListener([&](engine::Vector3 v) { seen += std::to_string(static_cast<int>(v.x + v.y + v.z)) + " "; });
  v3.Invoke(engine::Vector3(1, 2, 3));
  OstrelEventColor c;
  // Green alone is read, 0.5 * 100 = 50; red and blue are 0 and alpha is 1, so a mixed-up channel
  // would give 0 or 100.
  c.AddListener([&](engine::Color v) { seen += std::to_string(static_cast<int>(v.g * 100)) + " "; });
  c.Invoke(engine::Color(0.0f, 0.5f, 0.0f, 1.0f));
  OstrelEventGameObject g;
  engine::GameObject* target = Make("Target");
  // The reference is tested before its name is read, so an empty one would show as "none" in the
  // comparison.
  g.AddListener([&](engine::Ref<engine::GameObject> v) { seen += v ? v->name() : std::string("none"); });
  g.Invoke(engine::Ref<engine::GameObject>(target));
  EXPECT_EQ(seen, "true -7 25 text 6 50 Target");
}

}  // namespace
