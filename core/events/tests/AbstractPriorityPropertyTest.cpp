// AbstractPriorityProperty: the claim sequence with its notifications, defaults, copies and subscribers.
#include "core/events/AbstractPriorityProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/PriorityPropertyBool.h"

namespace {

// Records what the subscriber heard.
struct Heard {
  std::vector<bool> values;
  void On(bool v) { values.push_back(v); }
};

// One row of the table. `notified` holds what was heard during that step alone, and `current` the
// value after it. The rows share one property, so each relies on the claims left by the rows above
// it.
struct Step {
  const char* what;
  enum Op { Add, Remove } op;
  int priority;
  bool value;
  bool returns;
  std::vector<bool> notified;
  bool current;
};

// The sequence on a bool property with default false.
const Step kSequence[] = {
    {"first claim notifies", Step::Add, 5, true, true, {true}, true},
    {"claim below the top is silent", Step::Add, 3, false, true, {}, true},
    {"second claim on a priority is refused", Step::Add, 5, false, false, {}, true},
    {"removing below the top still notifies", Step::Remove, 3, false, true, {true}, true},
    {"removing the last claim notifies the default", Step::Remove, 5, false, true, {false}, false},
    {"removing a missing claim fails silently", Step::Remove, 5, false, false, {}, false},
    {"negative priority on an empty property notifies", Step::Add, -4, true, true, {true}, true},
    {"higher claim notifies", Step::Add, 0, false, true, {false}, false},
    {"removing the top notifies the next", Step::Remove, 0, false, true, {true}, true},
};

TEST(AbstractPriorityPropertyTest, ClaimSequenceNotifiesTopChangesAndEveryRemoval) {
  PriorityPropertyBool p;
  Heard heard;
  ASSERT_TRUE(p.Subscribe(&heard, &Heard::On));
  for (const Step& s : kSequence) {
    SCOPED_TRACE(s.what);
    // Cleared for each step, so an empty `notified` means that this step told nobody.
    heard.values.clear();
    bool r = s.op == Step::Add ? p.AddValue(s.priority, s.value) : p.RemoveValue(s.priority);
    EXPECT_EQ(r, s.returns);
    EXPECT_EQ(heard.values, s.notified);
    EXPECT_EQ(p.GetCurrentValue(), s.current);
  }
}

TEST(AbstractPriorityPropertyTest, DefaultAndClearTellNobody) {
  PriorityPropertyBool p;
  Heard heard;
  p.Subscribe(&heard, &Heard::On);
  p.SetDefault(true);
  EXPECT_TRUE(p.GetCurrentValue());
  // Both claims are false, the opposite of the default, so the true read at the end must come from
  // the default and not from a claim left behind.
  p.AddValue(1, false);
  p.AddValue(2, false);
  // Drops what the claims reported, leaving only `ClearValues` to be judged by the empty check.
  heard.values.clear();
  p.ClearValues();
  EXPECT_TRUE(heard.values.empty());
  EXPECT_EQ(p.GetPriorityCount(), 0);
  EXPECT_TRUE(p.GetCurrentValue());
}

// A property of a reference-like type, to show the generic body.
class PriorityPropertyString : public AbstractPriorityProperty<std::string> {};

TEST(AbstractPriorityPropertyTest, CopiesAreOrderedAndIndependent) {
  PriorityPropertyString p;
  // Added as 10, -2, 3, so the ascending lists below show sorting by priority and not by
  // insertion. Values match priorities index by index, which puts the winning claim last.
  p.AddValue(10, "ten");
  p.AddValue(-2, "minus two");
  p.AddValue(3, "three");
  EXPECT_EQ(p.GetPriorities(), (std::vector<int>{-2, 3, 10}));
  EXPECT_EQ(p.GetValues(), (std::vector<std::string>{"minus two", "three", "ten"}));
  // Emptying this copy and growing the priority list must both leave the property with three
  // claims and "ten" on top.
  auto copy = p.GetCopy();
  copy.clear();
  auto priorities = p.GetPriorities();
  priorities.push_back(99);
  EXPECT_EQ(p.GetPriorityCount(), 3);
  EXPECT_EQ(p.GetCurrentValue(), "ten");
  EXPECT_EQ(PriorityPropertyString().GetCurrentValue(), "");
}

TEST(AbstractPriorityPropertyTest, SubscribersAreUniqueAndRemovable) {
  PriorityPropertyBool p;
  Heard a, b;
  EXPECT_TRUE(p.Subscribe(&a, &Heard::On));
  // Same object and same method make the same subscriber, so this is refused; `b` with that method
  // is a different one.
  EXPECT_FALSE(p.Subscribe(&a, &Heard::On));
  EXPECT_TRUE(p.Subscribe(&b, &Heard::On));
  // The left call takes `b` out, so the right one finds nothing to remove and the whole is false.
  EXPECT_FALSE(p.Unsubscribe(&b, &Heard::On) && p.Unsubscribe(&b, &Heard::On));
  p.InvokeValueChanged(true);
  EXPECT_EQ(a.values, std::vector<bool>{true});
  EXPECT_TRUE(b.values.empty());
  // A subscriber may change the property while it is told.
  int calls = 0;
  // A lambda has no target and method to be known by, so the address of `calls` serves as its key.
  // Adding claim 1 tells `a` true and then this lambda, which removes the claim; the nested
  // notification tells both false before `AddValue` returns. The test on `v` ends the recursion
  // there, at two calls.
  p.Subscribe(
      [&](bool v) {
        ++calls;
        if (v) p.RemoveValue(1);
      },
      ListenerKey::Address(&calls));
  a.values.clear();
  p.AddValue(1, true);
  EXPECT_EQ(a.values, (std::vector<bool>{true, false}));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(p.GetPriorityCount(), 0);
}

}  // namespace
