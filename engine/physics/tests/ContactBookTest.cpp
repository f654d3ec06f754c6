// The contact bookkeeping shared by the 3D and 2D worlds, fed by hand: enter, stay and exit
// from the pairs found in each step, a pair switching between trigger and solid, the order of
// the events by creation, normals as each side sees them, sleeping pairs and departed colliders.
#include "engine/physics/core/ContactBook.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/tests/PhysicsTestKit.h"

namespace engine::testing {
namespace {

// Drives the contact book with hand-written touches instead of a simulation. A test registers
// lettered colliders, StepWith records one step's touching pairs and closes the step, and Describe
// turns the resulting events into text to compare. The book is given pointers to the states held
// in states_, so those entries must stay in place while it uses them.
struct FakeState {
  int id = 0;
  std::uint64_t seq = 0;
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
};

// Supplies the types and hooks the book is built on. Velocity is zero since nothing moves, and
// Deliver does nothing because the tests read the events that Close returns.
struct FakeTraits {
  using Collider = engine::Collider;
  using State = FakeState;
  using Point = ContactPoint;
  using Collision = engine::Collision;
  static Vector3 VelocityOf(const FakeState&) { return Vector3::zero(); }
  // Both sides of a pair share one contact, so the other side's view is the same point with its
  // normal reversed.
  static void Flip(ContactPoint& p) { p.normal = -p.normal; }
  static void Deliver(Component*, const physics_core::ContactEvent<FakeTraits>&, Collider*) {}
};

using Book = physics_core::ContactBook<FakeTraits>;

std::string Describe(const std::vector<Book::Event>& events) {
  // Indexed by the phase's number, so the order must match the enum's.
  static const char* phases[] = {"Enter", "Stay", "Exit"};
  std::string out;
  for (const auto& e : events) {
    if (!out.empty()) out += ' ';
    // Gives texts such as "A.CollisionEnter(B)", with the receiving collider first.
    out += e.self->gameObject()->name() + (e.trigger ? ".Trigger" : ".Collision") +
           phases[static_cast<int>(e.phase)] + "(" + e.other->gameObject()->name() + ")";
  }
  return out;
}

class ContactBookTest : public PhysicsTest {
 protected:
  // Colliders named by letter, created (and so ordered) alphabetically, registered in `registration` order.
  void Colliders(const std::string& names, const std::string& registration) {
    std::map<char, Collider*> made;
    float x = 0;
    // Boxes are created in the order of names, which fixes their creation sequence; the spacing of
    // 10 keeps them apart.
    for (char n : names) made[n] = Box(std::string(1, n), {x += 10, 0, 0})->GetComponent<BoxCollider>();
    for (char n : registration) {
      FakeState& s = states_[n];
      s.collider = made[n];
      s.seq = made[n]->creationSeq();
      // Registering an address is fine here because a std::map does not move its elements when
      // others are added.
      s.id = book_.Register(&s);
    }
  }
  // One step: "AB" touching solid, "ab" touching as triggers; returns the events.
  std::string StepWith(const std::vector<std::string>& touches) {
    for (const std::string& t : touches) {
      // The case of the first letter decides for the pair, and both letters are then raised to
      // find their states.
      bool trigger = std::islower(static_cast<unsigned char>(t[0]));
      FakeState* x = &states_[static_cast<char>(std::toupper(t[0]))];
      FakeState* y = &states_[static_cast<char>(std::toupper(t[1]))];
      bool swapped = false;
      auto& touch = book_.Touching(x, y, &swapped);
      touch.trigger = trigger;
      // The normal is stored for the order in which the book holds the pair. Turning it when
      // swapped means the first-named collider sees down either way.
      if (!trigger) touch.points.push_back({Vector3::zero(), swapped ? Vector3::up() : Vector3::down(), 0});
    }
    std::vector<Book::Event> events;
    book_.Close(events, asleep_, asleep_);
    last_ = events;
    return Describe(events);
  }

  Book book_;
  std::map<char, FakeState> states_;
  std::vector<Book::Event> last_;
  std::function<bool(const FakeState&, const FakeState&)> asleep_ = [](const FakeState&, const FakeState&) {
    return false;
  };
};

TEST_F(ContactBookTest, PairsGoThroughEnterStayExit) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> steps;
    std::vector<std::string> expected;
  };
  // The solid pair is named "BA" in its second step to show that the order of naming does not
  // start a new pair. The third step of the trigger case expects no text, so an exit is reported
  // once.
  const Case cases[] = {
      {"solid pair",
       {{"AB"}, {"BA"}, {}},
       {"A.CollisionEnter(B) B.CollisionEnter(A)", "A.CollisionStay(B) B.CollisionStay(A)",
        "A.CollisionExit(B) B.CollisionExit(A)"}},
      {"trigger pair, then nothing more",
       {{"ab"}, {}, {}},
       {"A.TriggerEnter(B) B.TriggerEnter(A)", "A.TriggerExit(B) B.TriggerExit(A)", ""}},
      {"a pair turning from trigger to solid leaves as one and enters as the other",
       {{"ab"}, {"AB"}},
       {"A.TriggerEnter(B) B.TriggerEnter(A)",
        "A.TriggerExit(B) A.CollisionEnter(B) B.TriggerExit(A) B.CollisionEnter(A)"}},
      {"a pair found twice in a step counts once",
       {{"AB", "BA"}},
       {"A.CollisionEnter(B) B.CollisionEnter(A)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The book goes before the states, since it holds pointers to them.
    book_ = Book();
    states_.clear();
    Colliders("AB", "AB");
    for (std::size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(StepWith(c.steps[i]), c.expected[i]) << i;
  }
}

// Registered backwards and touched out of order, yet events sort by the receiver's creation and
// then by the other collider's: C hears of A before B.
TEST_F(ContactBookTest, EventsFollowCreationOrderNotRegistrationOrder) {
  Colliders("ABC", "CBA");
  EXPECT_EQ(StepWith({"CA", "BC"}),
            "A.CollisionEnter(C) B.CollisionEnter(C) C.CollisionEnter(A) C.CollisionEnter(B)");
}

// Registering B first makes creation order and registration order disagree, so the normals must
// come out right whichever way the pair is held.
TEST_F(ContactBookTest, EachSideSeesTheNormalTowardsItself) {
  Colliders("AB", "BA");
  StepWith({"AB"});
  ASSERT_EQ(last_.size(), 2u);
  // The step recorded the normal pointing towards A; B sees it turned round.
  EXPECT_EQ(last_[0].self->gameObject()->name(), "A");
  EXPECT_EQ(last_[0].collision.GetContact(0).normal, Vector3::down());
  EXPECT_EQ(last_[1].collision.GetContact(0).normal, Vector3::up());
}

TEST_F(ContactBookTest, SleepingPairsKeepTheirStateSilently) {
  Colliders("AB", "AB");
  EXPECT_EQ(StepWith({"AB"}), "A.CollisionEnter(B) B.CollisionEnter(A)");
  asleep_ = [](const FakeState&, const FakeState&) { return true; };
  EXPECT_EQ(StepWith({"AB"}), "");
  // While asleep, even a step without the touch gives no exit.
  EXPECT_EQ(StepWith({}), "");
  asleep_ = [](const FakeState&, const FakeState&) { return false; };
  // Stay rather than Enter shows that the pair was remembered through the silent steps.
  EXPECT_EQ(StepWith({"AB"}), "A.CollisionStay(B) B.CollisionStay(A)");
}

TEST_F(ContactBookTest, ADepartedColliderGetsNoExit) {
  Colliders("ABC", "ABC");
  EXPECT_EQ(StepWith({"AB", "AC"}),
            "A.CollisionEnter(B) A.CollisionEnter(C) B.CollisionEnter(A) C.CollisionEnter(A)");
  // Leaving drops the pair of A and B without an event for either side, while A and C still get
  // their exits in the next step.
  book_.Unregister(states_['B'].id);
  EXPECT_EQ(book_.StateById(states_['B'].id), nullptr);
  EXPECT_EQ(StepWith({}), "A.CollisionExit(C) C.CollisionExit(A)");
}

}  // namespace
}  // namespace engine::testing
