// SafeEvent: the per-form refusal table, listener identity, weak targets, changes during an
// invoke, failures, and the event going away inside its own invoke.
#include "core/events/SafeEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/testing/EngineTest.h"

namespace {

using engine::LogLevel;
using engine::testing::Trace;
using engine::testing::TraceText;

// A plain (non-engine) listener object: identity by address.
struct Counter {
  int calls = 0;
  void On1(int) { ++calls; }
  template <class... A>
  void On(A...) {
    ++calls;
  }
};

// An engine component listener: held weakly.
class Listener : public engine::Behaviour {
 public:
  std::string label = "L";
  void OnInt(int v) { Trace(label + ":" + std::to_string(v)); }
  void OnIntConst(int v) const { Trace(label + " const:" + std::to_string(v)); }
};

class SafeEventTest : public engine::testing::EngineTest {
 protected:
  Listener* MakeListener(const std::string& label) {
    auto* l = Make(label)->AddComponent<Listener>();
    l->label = label;
    return l;
  }
};

// What one form does with a duplicate add, an unregistered removal and an invoke.
struct FormObservation {
  int callsAfterDuplicateAdd = 0;
  int countAfterDuplicateAdd = 0;
  std::size_t duplicateWarnings = 0;
  std::size_t removeWarnings = 0;
  bool duplicateRefused = false;
  bool removeRefused = false;
};

template <class... A>
FormObservation Observe(engine::LogCapture& log) {
  FormObservation o;
  SafeEvent<A...> event;
  Counter c, other;
  event.AddListener(&c, &Counter::template On<A...>);
  log.Clear();
  o.duplicateRefused = !event.AddListener(&c, &Counter::template On<A...>);
  o.duplicateWarnings = log.Texts(LogLevel::Warning).size();
  event.Invoke(A{}...);
  o.callsAfterDuplicateAdd = c.calls;
  o.countAfterDuplicateAdd = event.GetListenerCount();
  log.Clear();
  o.removeRefused = !event.RemoveListener(&other, &Counter::template On<A...>);
  o.removeWarnings = log.Texts(LogLevel::Warning).size();
  return o;
}

struct FormCase {
  const char* form;
  FormObservation (*observe)(engine::LogCapture&);
  bool warnsOnDuplicate;
  bool warnsOnUnregisteredRemove;
};

const FormCase kForms[] = {
    {"SafeEvent<>", &Observe<>, false, false},
    {"SafeEvent<int>", &Observe<int>, true, true},
    {"SafeEvent<bool,bool>", &Observe<bool, bool>, true, false},
    {"SafeEvent<int,int,int>", &Observe<int, int, int>, true, false},
    {"SafeEvent<int,int,int,int>", &Observe<int, int, int, int>, true, false},
};

TEST_F(SafeEventTest, FormTableOfDuplicateAddAndUnregisteredRemove) {
  for (const FormCase& f : kForms) {
    SCOPED_TRACE(f.form);
    FormObservation o = f.observe(*log);
    EXPECT_TRUE(o.duplicateRefused);
    EXPECT_EQ(o.callsAfterDuplicateAdd, 1);
    EXPECT_EQ(o.countAfterDuplicateAdd, 1);
    EXPECT_EQ(o.duplicateWarnings, f.warnsOnDuplicate ? 1u : 0u);
    EXPECT_TRUE(o.removeRefused);
    EXPECT_EQ(o.removeWarnings, f.warnsOnUnregisteredRemove ? 1u : 0u);
  }
  // The exact texts, from the one-argument form.
  SafeEvent<int> e;
  Counter c, unregistered;
  e.AddListener(&c, &Counter::On1);
  log->Clear();
  e.AddListener(&c, &Counter::On1);
  e.RemoveListener(&unregistered, &Counter::On1);
  EXPECT_EQ(log->Texts(LogLevel::Warning),
            (std::vector<std::string>{"Prevented adding duplicate listener.",
                                      "Prevented removing non-existant listener."}));
}

TEST_F(SafeEventTest, ListenersRunInAddOrderWithTheArguments) {
  SafeEvent<int> e;
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  e.AddListener(b, &Listener::OnInt);
  e.AddListener(a, &Listener::OnInt);
  e.AddListener(a, &Listener::OnIntConst);
  e.Invoke(7);
  EXPECT_EQ(TraceText(true), "b:7 a:7 a const:7");
  EXPECT_EQ(e.GetListenerCount(), 3);
  EXPECT_FALSE(e.IsEmpty());
}

TEST_F(SafeEventTest, IdentityIsTargetAndMethodWhateverTheForm) {
  SafeEvent<int> e;
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  EXPECT_TRUE(e.AddListener(a, &Listener::OnInt));
  // The same method of another object, and another method of the same object, are new listeners.
  EXPECT_TRUE(e.AddListener(b, &Listener::OnInt));
  EXPECT_TRUE(e.AddListener(a, &Listener::OnIntConst));
  // A second callback made separately for a's OnInt is the same listener.
  EXPECT_FALSE(e.AddListener(a, &Listener::OnInt));
  EXPECT_EQ(e.GetListenerCount(), 3);
  // Keys: the same owner and tag is one listener; free functions by their address.
  SafeEvent<> plain;
  int calls = 0;
  EXPECT_TRUE(plain.AddListener([&calls] { ++calls; }, ListenerKey::Owned(a, 1)));
  EXPECT_FALSE(plain.AddListener([&calls] { calls += 100; }, ListenerKey::Owned(a, 1)));
  EXPECT_TRUE(plain.AddListener([&calls] { calls += 10; }, ListenerKey::Owned(a, 2)));
  static int freeCalls = 0;
  freeCalls = 0;
  void (*freeFn)() = [] { ++freeCalls; };
  EXPECT_TRUE(plain.AddListener(freeFn));
  EXPECT_FALSE(plain.AddListener(freeFn));
  plain.Invoke();
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(freeCalls, 1);
  EXPECT_TRUE(plain.RemoveListener(ListenerKey::Owned(a, 2)));
  EXPECT_TRUE(plain.RemoveListener(freeFn));
  plain.Invoke();
  EXPECT_EQ(calls, 12);
  EXPECT_EQ(freeCalls, 1);
}

TEST_F(SafeEventTest, DestroyedTargetStaysCountedButIsSkipped) {
  SafeEvent<int> e;
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  e.AddListener(a, &Listener::OnInt);
  e.AddListener(b, &Listener::OnInt);
  e.AddListener([](int v) { Trace("owned:" + std::to_string(v)); }, ListenerKey::Owned(a));
  const ListenerKey aKey = ListenerKey::Method(a, &Listener::OnInt);
  engine::DestroyImmediate(a->gameObject());
  e.Invoke(1);
  EXPECT_EQ(TraceText(true), "b:1");
  EXPECT_EQ(e.GetListenerCount(), 3);
  EXPECT_FALSE(e.IsEmpty());
  // A key taken while it lived still names the dead listener.
  EXPECT_TRUE(e.HasListener(aKey));
  EXPECT_TRUE(e.RemoveListener(aKey));
  EXPECT_EQ(e.GetListenerCount(), 2);
}

TEST_F(SafeEventTest, ClearDelegateKeepsRegistrations) {
  SafeEvent<int> e;
  Listener* a = MakeListener("a");
  e.AddListener(a, &Listener::OnInt);
  e.ClearDelegate();
  e.Invoke(1);
  EXPECT_EQ(TraceText(true), "");
  EXPECT_EQ(e.GetListenerCount(), 1);
  log->Clear();
  EXPECT_FALSE(e.AddListener(a, &Listener::OnInt));
  EXPECT_EQ(log->Texts(LogLevel::Warning), std::vector<std::string>{"Prevented adding duplicate listener."});
  // Removing it frees the identity: added again, it is called.
  EXPECT_TRUE(e.RemoveListener(a, &Listener::OnInt));
  EXPECT_TRUE(e.AddListener(a, &Listener::OnInt));
  e.Invoke(2);
  EXPECT_EQ(TraceText(true), "a:2");
}

// Changes made by listeners during an invoke, against the list as it was when the invoke began.
TEST_F(SafeEventTest, InvokeWorksOnTheListAsItWasWhenItBegan) {
  SafeEvent<int> e;
  const void* k = this;
  auto key = [k](std::uintptr_t t) { return ListenerKey::Address(k, t); };
  e.AddListener(
      [&](int v) {
        Trace("first:" + std::to_string(v));
        if (v != 1) return;
        e.AddListener([](int w) { Trace("added:" + std::to_string(w)); },
                      key(9));     // waits for the next invoke
        e.RemoveListener(key(3));  // later: still called now
        e.RemoveListener(key(2));
        e.AddListener([](int w) { Trace("second again:" + std::to_string(w)); }, key(2));  // moves to the end
      },
      key(1));
  e.AddListener([](int v) { Trace("second:" + std::to_string(v)); }, key(2));
  e.AddListener([](int v) { Trace("third:" + std::to_string(v)); }, key(3));
  e.Invoke(1);
  EXPECT_EQ(TraceText(true), "first:1 second:1 third:1");
  e.Invoke(2);
  EXPECT_EQ(TraceText(true), "first:2 added:2 second again:2");
  EXPECT_EQ(e.GetListenerCount(), 3);
}

TEST_F(SafeEventTest, NestedInvokeSeesChangesMadeBeforeItBegan) {
  SafeEvent<int> e;
  const void* k = this;
  auto key = [k](std::uintptr_t t) { return ListenerKey::Address(k, t); };
  e.AddListener(
      [&](int v) {
        Trace("a" + std::to_string(v));
        if (v == 1) {
          e.RemoveListener(key(2));
          e.AddListener([](int w) { Trace("c" + std::to_string(w)); }, key(3));
          e.Invoke(2);
        }
      },
      key(1));
  e.AddListener([](int v) { Trace("b" + std::to_string(v)); }, key(2));
  e.Invoke(1);
  // The inner invoke skips b (removed before it began) and calls c; the outer one still calls b.
  EXPECT_EQ(TraceText(true), "a1 a2 c2 b1");
}

TEST_F(SafeEventTest, ThrowingListenerAbortsTheRestAndTheEventStaysIntact) {
  SafeEvent<int> e;
  const void* k = this;
  e.AddListener([](int) { Trace("before"); }, ListenerKey::Address(k, 1));
  e.AddListener(
      [](int v) {
        if (v == 1) throw std::runtime_error("listener failed");
        Trace("thrower");
      },
      ListenerKey::Address(k, 2));
  e.AddListener([](int) { Trace("after"); }, ListenerKey::Address(k, 3));
  EXPECT_THROW(e.Invoke(1), std::runtime_error);
  EXPECT_EQ(TraceText(true), "before");
  e.Invoke(2);
  EXPECT_EQ(TraceText(true), "before thrower after");
  // Changes during the failed invoke were settled when it unwound.
  e.AddListener(
      [&](int v) {
        e.RemoveListener(ListenerKey::Address(k, 3));
        if (v == 3) throw std::runtime_error("again");
      },
      ListenerKey::Address(k, 4));
  EXPECT_THROW(e.Invoke(3), std::runtime_error);
  TraceText(true);
  e.Invoke(4);
  EXPECT_EQ(TraceText(true), "before thrower");
  EXPECT_EQ(e.GetListenerCount(), 3);
}

TEST_F(SafeEventTest, OwnerMayDestroyTheEventInsideItsInvoke) {
  auto owner = std::make_unique<SafeEvent<int>>();
  const void* k = this;
  owner->AddListener(
      [&owner](int v) {
        Trace("destroying");
        owner.reset();
      },
      ListenerKey::Address(k, 1));
  owner->AddListener([](int) { Trace("never"); }, ListenerKey::Address(k, 2));
  owner->Invoke(1);
  EXPECT_EQ(TraceText(true), "destroying");
  EXPECT_EQ(owner, nullptr);
}

// An event with a single listener takes a shorter road through `Invoke`; every rule of the longer one holds
// there too. Each row: what the sole listener does on the first invoke, then the trace of two invokes and
// the count left.
TEST_F(SafeEventTest, SoleListenerKeepsEveryRuleOfAChangingList) {
  struct Case {
    const char* name;
    // Receives the event and the key of the sole listener; returns nothing, acts on the first invoke only.
    std::function<void(SafeEvent<int>&, const ListenerKey&, int)> onValue;
    std::string trace;
    int countAfter;
  };
  const void* k = this;
  const ListenerKey other = ListenerKey::Address(k, 2);
  const Case cases[] = {
      {"removes itself", [](SafeEvent<int>& e, const ListenerKey& self, int) { e.RemoveListener(self); },
       "sole:1", 0},
      {"adds another, which waits for the next invoke",
       [other](SafeEvent<int>& e, const ListenerKey&, int v) {
         if (v == 1) e.AddListener([](int w) { Trace("other:" + std::to_string(w)); }, other);
       },
       "sole:1 sole:2 other:2", 2},
      {"removes and adds itself again: called once per invoke",
       [](SafeEvent<int>& e, const ListenerKey& self, int v) {
         if (v != 1) return;
         e.RemoveListener(self);
         e.AddListener([](int w) { Trace("again:" + std::to_string(w)); }, self);
       },
       "sole:1 again:2", 1},
      {"invokes the event again inside",
       [](SafeEvent<int>& e, const ListenerKey&, int v) {
         if (v == 1) e.Invoke(10);
       },
       "sole:1 sole:10 sole:2", 1},
      {"removes itself inside a nested invoke",
       [](SafeEvent<int>& e, const ListenerKey& self, int v) {
         if (v == 1) e.Invoke(10);
         if (v == 10) e.RemoveListener(self);
       },
       "sole:1 sole:10", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SafeEvent<int> e;
    const ListenerKey self = ListenerKey::Address(k, 1);
    e.AddListener(
        [&e, &c, &self](int v) {
          Trace("sole:" + std::to_string(v));
          c.onValue(e, self, v);
        },
        self);
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(TraceText(true), c.trace);
    EXPECT_EQ(e.GetListenerCount(), c.countAfter);
  }
}

TEST_F(SafeEventTest, SoleListenerThrowingDestroyedOrDestroyingTheEvent) {
  const void* k = this;
  {
    SafeEvent<int> e;
    e.AddListener(
        [](int v) {
          Trace("thrower:" + std::to_string(v));
          if (v == 1) throw std::runtime_error("listener failed");
        },
        ListenerKey::Address(k, 1));
    EXPECT_THROW(e.Invoke(1), std::runtime_error);
    // The failed invoke is over: a listener added now is called by the next one.
    e.AddListener([](int v) { Trace("added:" + std::to_string(v)); }, ListenerKey::Address(k, 2));
    e.Invoke(2);
    EXPECT_EQ(TraceText(true), "thrower:1 thrower:2 added:2");
  }
  {
    SafeEvent<int> e;
    Listener* a = MakeListener("a");
    e.AddListener(a, &Listener::OnInt);
    e.Invoke(1);
    engine::DestroyImmediate(a->gameObject());
    e.Invoke(2);
    EXPECT_EQ(TraceText(true), "a:1");
    EXPECT_EQ(e.GetListenerCount(), 1);
  }
  {
    auto owner = std::make_unique<SafeEvent<int>>();
    owner->AddListener(
        [&owner](int) {
          Trace("destroying");
          owner.reset();
        },
        ListenerKey::Address(k, 1));
    owner->Invoke(1);
    EXPECT_EQ(TraceText(true), "destroying");
    EXPECT_EQ(owner, nullptr);
  }
}

// The one-listener road keeps its own copy of the listener's call; every change of the list must reach it,
// or an invoke would call a listener that left or miss the one that is now alone. Callables kept in place
// (pointer captures) and in a std::function (a captured string) take different roads, so both are run.
TEST_F(SafeEventTest, SoleListenerRoadFollowsTheListThroughAddsAndRemoves) {
  const void* k = this;
  const ListenerKey a = ListenerKey::Address(k, 1);
  const ListenerKey b = ListenerKey::Address(k, 2);
  const std::string bigLabel(64, 'b');
  struct Case {
    const char* name;
    std::function<void(SafeEvent<int>&)> addA;
    std::function<void(SafeEvent<int>&)> addB;
  };
  const Case cases[] = {
      {"kept in place",
       [a](SafeEvent<int>& e) { e.AddListener([](int v) { Trace("a:" + std::to_string(v)); }, a); },
       [b](SafeEvent<int>& e) { e.AddListener([](int v) { Trace("b:" + std::to_string(v)); }, b); }},
      {"kept in a std::function",
       [a](SafeEvent<int>& e) {
         const std::string label = "a";
         e.AddListener([label](int v) { Trace(label + ":" + std::to_string(v)); }, a);
       },
       [b, bigLabel](SafeEvent<int>& e) {
         e.AddListener([bigLabel](int v) { Trace(bigLabel.substr(0, 1) + ":" + std::to_string(v)); }, b);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SafeEvent<int> e;
    c.addA(e);
    e.Invoke(1);
    c.addB(e);
    e.Invoke(2);
    e.RemoveListener(a);
    e.Invoke(3);  // b alone now
    e.RemoveListener(b);
    e.Invoke(4);  // nobody
    c.addA(e);
    e.Invoke(5);
    e.ClearDelegate();
    e.Invoke(6);  // registrations kept, nobody called
    EXPECT_EQ(TraceText(true), "a:1 a:2 b:2 b:3 a:5");
    EXPECT_EQ(e.GetListenerCount(), 1);
  }
  {
    // A second listener that removes the first during an invoke leaves it alone for the next one.
    SafeEvent<int> e;
    e.AddListener([](int v) { Trace("a:" + std::to_string(v)); }, a);
    e.AddListener(
        [&e, a](int v) {
          Trace("b:" + std::to_string(v));
          e.RemoveListener(a);
        },
        b);
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(TraceText(true), "a:1 b:1 b:2");
  }
}

TEST_F(SafeEventTest, InvokeWithoutListenersDoesNothing) {
  SafeEvent<int, int> e;
  e.Invoke(1, 2);
  EXPECT_EQ(e.GetListenerCount(), 0);
  SafeEvent<int> one;
  EXPECT_TRUE(one.IsEmpty());
  EXPECT_EQ(log->ExpectNothingUnexpected(), "");
}

}  // namespace
