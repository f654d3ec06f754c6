// Wired events: bound calls by name (no argument, the event's argument, a constant), code
// listeners after them, dead targets, failures, replacement during an invoke, and copies.
#include "engine/reflect/WiredEvent.h"

#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Value;
using engine::WiredEvent;
using engine::testing::Trace;
using engine::testing::TraceText;

// Exercises named calls and code listeners on events by comparing an execution trace and the
// collected problem text with exact strings. The receiver methods append the owning object's name
// and any argument to the trace, so order, target and argument can be checked together. Both
// component types are registered, which lets bound calls find methods by string and lets
// instantiation copy the event fields. TraceText(true) also empties the trace, so a later check in
// the same test sees just what ran since.
class Receiver : public engine::Behaviour {
 public:
  void Ping() { Trace(name() + ".Ping"); }
  void Score(int points) { Trace(name() + ".Score(" + std::to_string(points) + ")"); }
  void Say(std::string text) { Trace(name() + ".Say(" + text + ")"); }
  void Boom() { throw std::runtime_error("boom"); }
};

// Holding the event in a component ties its lifetime to the object: destroying the object destroys
// the event, even while it is being invoked.
class Clicker : public engine::Behaviour {
 public:
  WiredEvent<> onClick;
  WiredEvent<int> onScore;
};

}  // namespace

// The strings here are the ones bound calls look up, so renaming one breaks the tests that use it
// and the expected messages.
ENGINE_REGISTER_TYPE(Receiver) {
  type.Base<engine::Behaviour>();
  type.Method("Ping", &Receiver::Ping);
  type.Method("Score", &Receiver::Score);
  type.Method("Say", &Receiver::Say);
  type.Method("Boom", &Receiver::Boom);
}
ENGINE_REGISTER_TYPE(Clicker) {
  type.Base<engine::Behaviour>();
  type.Field("onClick", &Clicker::onClick);
  type.Field("onScore", &Clicker::onScore);
}

namespace {

class WiredEventTest : public engine::testing::EngineTest {
 protected:
  // The object's name becomes the prefix in the trace: MakeReceiver("A") leads to "A.Ping".
  Receiver* MakeReceiver(const std::string& name) { return Make(name)->AddComponent<Receiver>(); }
};

TEST_F(WiredEventTest, BoundCallsRunInOrderThenCodeListenersInAddOrder) {
  Receiver* a = MakeReceiver("A");
  Receiver* b = MakeReceiver("B");
  WiredEvent<int> ev;
  // Added before any bound call, yet expected after all four of them: bound calls run first
  // whatever the order of adding.
  ev.AddListener([](int v) { Trace("code1(" + std::to_string(v) + ")"); });
  // Ping takes nothing, so the event's 7 is dropped for this call.
  ev.AddBoundCall(Ref<engine::Object>(a), "Ping");
  // EventArgument forwards the 7 given to Invoke, and the empty Value is not used. The later Score
  // call with the constant 3 ignores the 7 instead.
  ev.AddBoundCall({Ref<engine::Object>(b), "Score", engine::BoundArgument::EventArgument, Value()});
  ev.AddBoundCall(Ref<engine::Object>(a), "Say", Value("hi"));
  ev.AddBoundCall(Ref<engine::Object>(b), "Score", Value(3));
  ev.AddListener([](int v) { Trace("code2(" + std::to_string(v) + ")"); });
  ev.Invoke(7);
  EXPECT_EQ(TraceText(true), "A.Ping B.Score(7) A.Say(hi) B.Score(3) code1(7) code2(7)");
  EXPECT_EQ(Problems(), "");
}

TEST_F(WiredEventTest, TargetsMayBeGameObjectsAndPropertySetters) {
  Receiver* r = MakeReceiver("R");
  GameObject* door = Make("Door");
  WiredEvent<> ev;
  ev.AddBoundCall(Ref<engine::Object>(door), "SetActive", Value(false));
  // "enabled" is a property, not a method; binding its name calls the setter with the constant.
  ev.AddBoundCall(Ref<engine::Object>(r), "enabled", Value(false));
  ev.Invoke();
  EXPECT_FALSE(door->activeSelf());
  EXPECT_FALSE(r->enabled());
  EXPECT_EQ(Problems(), "");
}

TEST_F(WiredEventTest, DeadAndEmptyTargetsAreSkippedSilently) {
  Receiver* a = MakeReceiver("A");
  Receiver* b = MakeReceiver("B");
  WiredEvent<> ev;
  ev.AddBoundCall(Ref<engine::Object>(a), "Ping");
  ev.AddBoundCall(Ref<engine::Object>(), "Ping");
  ev.AddBoundCall(Ref<engine::Object>(b), "Ping");
  // The target dies after it was bound, so the event is left with one dead and one empty reference
  // ahead of the live one.
  engine::DestroyImmediate(a->gameObject());
  ev.Invoke();
  EXPECT_EQ(TraceText(true), "B.Ping");
  EXPECT_EQ(Problems(), "");
}

TEST_F(WiredEventTest, FailingAndThrowingCallsAreLoggedWithTheirTargetAndTheRestStillRun) {
  Receiver* a = MakeReceiver("A");
  WiredEvent<> ev;
  // Each of the next four calls fails in its own way: unknown name, wrong argument type, missing
  // argument, and an exception from the method. Ping then proves that the sequence goes on.
  ev.AddBoundCall(Ref<engine::Object>(a), "Missing");
  ev.AddBoundCall(Ref<engine::Object>(a), "Score", Value("ten"));
  ev.AddBoundCall(Ref<engine::Object>(a), "Score");
  ev.AddBoundCall(Ref<engine::Object>(a), "Boom");
  ev.AddBoundCall(Ref<engine::Object>(a), "Ping");
  ev.AddListener([] { throw std::runtime_error("listener"); });
  ev.AddListener([] { Trace("after"); });
  ev.Invoke();
  EXPECT_EQ(TraceText(true), "A.Ping after");
  EXPECT_EQ(Problems(),
            "Bound call 'Missing' failed: 'Receiver' has no method 'Missing'\n"
            "Bound call 'Score' failed: method 'Score' cannot take a string\n"
            "Bound call 'Score' failed: method 'Score' needs an argument\n"
            "Exception: boom\n"
            "Exception: listener\n");
  ASSERT_EQ(log->entries().size(), 5u);
  // The first four entries come from bound calls and carry the target's name as context. The fifth
  // comes from a code listener, which has no target, and is left out of the loop.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(log->entries()[static_cast<std::size_t>(i)].contextName, "A");
  EXPECT_EQ(log->entries()[3].level, engine::LogLevel::Exception);
}

TEST_F(WiredEventTest, ListenersRemovedByIdStopAtOnceEvenDuringAnInvoke) {
  WiredEvent<> ev;
  // Declared ahead of the first listener because that lambda captures it by reference; the real id
  // is assigned before Invoke runs.
  engine::ListenerId second = 0;
  ev.AddListener([&] {
    Trace("first");
    ev.RemoveListener(second);
    // A listener added during an invoke waits for the next one, so "added" is missing from the
    // trace below.
    ev.AddListener([] { Trace("added"); });
  });
  second = ev.AddListener([] { Trace("second"); });
  ev.Invoke();
  EXPECT_EQ(TraceText(true), "first");
  // Removing an id that is already gone returns false. The two listeners left are "first" and
  // "added".
  EXPECT_FALSE(ev.RemoveListener(second));
  EXPECT_EQ(ev.listenerCount(), 2);
  ev.RemoveAllListeners();
  ev.Invoke();
  EXPECT_EQ(TraceText(true), "");
}

TEST_F(WiredEventTest, ReplacingTheEventDuringAnInvokeStopsTheOldListenersAndKeepsTheCallsSafe) {
  Receiver* a = MakeReceiver("A");
  auto* c = Make("C")->AddComponent<Clicker>();
  c->onClick.AddListener([c] {
    Trace("old1");
    // This assignment replaces the event whose listener is running. The lambda still uses its
    // captured pointer on the next line, so the invoke must keep the running callable alive.
    c->onClick = WiredEvent<>();
    c->onClick.AddListener([] { Trace("new"); });
  });
  c->onClick.AddListener([] { Trace("old2"); });
  c->onClick.AddBoundCall(Ref<engine::Object>(a), "Ping");
  c->onClick.Invoke();
  // The bound call had run before the replacement, and "old2" is dropped. The new event has no
  // bound calls, so the second invoke traces "new" alone.
  EXPECT_EQ(TraceText(true), "A.Ping old1");
  c->onClick.Invoke();
  EXPECT_EQ(TraceText(true), "new");
}

TEST_F(WiredEventTest, ACallDestroyingTheEventsOwnerEndsTheInvokeWithoutHarm) {
  auto* c = Make("C")->AddComponent<Clicker>();
  c->onClick.AddListener([c] {
    Trace("destroying");
    // The component and its event are gone when this returns, so Invoke must not touch the event's
    // members afterwards.
    engine::DestroyImmediate(c->gameObject());
  });
  c->onClick.AddListener([] { Trace("never"); });
  c->onClick.Invoke();
  EXPECT_EQ(TraceText(true), "destroying");
  EXPECT_EQ(Problems(), "");
}

TEST_F(WiredEventTest, CopiesAreIndependentValues) {
  WiredEvent<> ev;
  engine::ListenerId id = ev.AddListener([] { Trace("l"); });
  WiredEvent<> copy = ev;
  // The id stays valid in the copy. Removing it there leaves the original listener in place, so
  // the two invokes trace a single "l".
  EXPECT_TRUE(copy.RemoveListener(id));
  ev.Invoke();
  copy.Invoke();
  EXPECT_EQ(TraceText(true), "l");
}

TEST_F(WiredEventTest, InstantiateCopiesBoundCallsRemappedButNoCodeListeners) {
  GameObject* tpl = engine::CreateTemplate("Button");
  auto* clicker = tpl->AddComponent<Clicker>();
  auto* inner = GameObject::Create("Inner", tpl->transform())->AddComponent<Receiver>();
  Receiver* outside = MakeReceiver("Outside");
  clicker->onClick.AddBoundCall(Ref<engine::Object>(inner), "Ping");
  clicker->onClick.AddBoundCall(Ref<engine::Object>(outside), "Ping");
  // An object held as a constant must be remapped like a target. This call is there for that
  // check, since Say takes a string and fails when invoked.
  clicker->onClick.AddBoundCall(Ref<engine::Object>(outside), "Say",
                                Value(static_cast<engine::Object*>(inner)));
  clicker->onClick.AddListener([] { Trace("code"); });
  GameObject* copy = engine::Instantiate(tpl);
  auto* copied = copy->GetComponent<Clicker>();
  ASSERT_EQ(copied->onClick.boundCallCount(), 3);
  EXPECT_EQ(copied->onClick.listenerCount(), 0);
  // Inner lies inside the template, so the copied reference points to the copy's own child;
  // Outside is not part of it and stays the same object.
  EXPECT_EQ(copied->onClick.boundCalls()[0].target.get(),
            copy->transform()->GetChild(0)->GetComponent<Receiver>());
  EXPECT_EQ(copied->onClick.boundCalls()[1].target.get(), outside);
  EXPECT_EQ(copied->onClick.boundCalls()[2].constant.AsObject().get(),
            copy->transform()->GetChild(0)->GetComponent<Receiver>());
  copied->onClick.Invoke();
  EXPECT_EQ(TraceText(true), "Inner.Ping Outside.Ping");
  EXPECT_EQ(Problems(), "Bound call 'Say' failed: method 'Say' cannot take a object\n");
}

}  // namespace
