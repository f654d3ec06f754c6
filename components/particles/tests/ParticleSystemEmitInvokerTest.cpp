// The by-ID emit commands: the single invoker, the rotated (advanced) invoker and the list invoker,
// each against registered and unknown IDs.
#include "components/particles/ParticleSystemEmitInvoker.h"

#include <gtest/gtest.h>

#include <functional>

#include "components/particles/ParticleSystemEmitInvokerAdvanced.h"
#include "components/particles/ParticleSystemEmitInvokerMultiple.h"
#include "components/particles/tests/EmitterTest.h"
#include "engine/math/Quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Drives the three invoker components against emitters registered by ID and checks where the burst
// lands, how the emitter is turned and what is logged. The fixture's emitter starts at home, while
// the tests place their invokers elsewhere, so a wrong source of position shows up at once.
// Positioned emits move the emitter itself, so the table-driven tests call Rewind() before each
// case. The list invoker is also tried while riding on an emitter that it moves.
class ParticleSystemEmitInvokerTest : public EmitterTest {
 protected:
  ParticleSystemEmitInvokerTest() {
    emitter = MakeEmitter("Burst", "burst");
    emitter->transform()->SetPositionAndRotation(home, Quaternion::identity());
  }
  // Puts the emitter back at home with no particles.
  void Rewind() {
    // Clearing matters as much as moving: the counts are compared with exactly 20, so particles
    // left from the previous case would break them.
    emitter->PS->Clear();
    emitter->transform()->SetPositionAndRotation(home, Quaternion::identity());
  }
  // The three positions differ from one another and from zero, so a landing point identifies its
  // source: the emitter, the argument or the invoker.
  const Vector3 home{1, 2, 3};
  const Vector3 given{-6, 0, 2};
  const Vector3 mine{0, 4, 0};
  const Quaternion myRotation = Quaternion::Euler(0, 0, 90);
  ParticleSystemEmit* emitter;
};

TEST_F(ParticleSystemEmitInvokerTest, InvokerFiresItsIdWhereAsked) {
  engine::GameObject* go = Make("Invoker");
  go->transform()->SetPositionAndRotation(mine, myRotation);
  auto* invoker = go->AddComponent<ParticleSystemEmitInvoker>();
  // The reference is filled as soon as the component is added, without any assignment here.
  EXPECT_EQ(invoker->_myTransform.get(), go->transform());
  invoker->ID = "burst";
  struct Case {
    const char* name;
    std::function<void()> emit;
    Vector3 position;
    Quaternion rotation;
  };
  // Only the last entry expects myRotation; the others expect the identity set by Rewind(), which
  // shows that a position alone leaves the rotation untouched.
  const Case cases[] = {
      {"Emit()", [&] { invoker->Emit(); }, home, Quaternion::identity()},
      {"Emit(position)", [&] { invoker->Emit(given); }, given, Quaternion::identity()},
      {"EmitWithMyPosition()", [&] { invoker->EmitWithMyPosition(); }, mine, Quaternion::identity()},
      {"EmitWithMyPositionAndRotation()", [&] { invoker->EmitWithMyPositionAndRotation(); }, mine,
       myRotation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rewind();
    c.emit();
    ASSERT_EQ(Count(emitter), 20);
    // The particle position is checked as well as the transform, because the move has to come
    // before the emission for the burst to appear there.
    EXPECT_EQ(LastParticle(emitter), c.position);
    EXPECT_EQ(emitter->transform()->rotation(), c.rotation);
  }
  EXPECT_EQ(Problems(), "");

  // An emptied own-transform reference is filled again on use.
  invoker->_myTransform = nullptr;
  Rewind();
  invoker->EmitWithMyPosition();
  EXPECT_EQ(invoker->_myTransform.get(), go->transform());
  EXPECT_EQ(LastParticle(emitter), mine);

  // No emitter is registered under this ID, so the lookup fails and logs one message instead of
  // firing.
  invoker->ID = "ID";
  invoker->EmitWithMyPositionAndRotation();
  EXPECT_EQ(Problems(), "No ParticleSystemEmit with ID \"ID\"\n");
}

TEST_F(ParticleSystemEmitInvokerTest, AdvancedInvokerRotatesByTheReferenceOrTheCustomAngles) {
  engine::GameObject* go = Make("Invoker");
  go->transform()->SetPositionAndRotation(mine, myRotation);
  auto* invoker = go->AddComponent<ParticleSystemEmitInvokerAdvanced>();
  // Both references start at the invoker's own transform; the test then redirects only
  // ReferenceTransform, so the two sources can be told apart.
  EXPECT_EQ(invoker->ReferenceTransform.get(), go->transform());
  EXPECT_EQ(invoker->_myTransform.get(), go->transform());
  engine::GameObject* reference = Make("Reference");
  const Vector3 referencePosition(5, 0, 0);
  const Quaternion referenceRotation = Quaternion::Euler(0, 30, 0);
  reference->transform()->SetPositionAndRotation(referencePosition, referenceRotation);
  invoker->ReferenceTransform = reference->transform();
  invoker->ID = "burst";
  invoker->CustomRotation = Vector3(10, 20, 30);
  // The same angles as CustomRotation, in degrees, turned into the quaternion the emitter should
  // end up with.
  const Quaternion custom = Quaternion::Euler(10, 20, 30);

  struct Case {
    const char* name;
    bool useCustom;
    std::function<void()> emit;
    Vector3 position;
    Quaternion rotation;
  };
  // Position and rotation are chosen independently. UseCustomRotation replaces only the rotation:
  // Emit() with custom angles still fires at referencePosition, (5, 0, 0), but turned by (10, 20,
  // 30).
  const Case cases[] = {
      {"Emit() by reference", false, [&] { invoker->Emit(); }, referencePosition, referenceRotation},
      {"Emit() custom", true, [&] { invoker->Emit(); }, referencePosition, custom},
      {"Emit(position) by reference", false, [&] { invoker->Emit(given); }, given, referenceRotation},
      {"Emit(position) custom", true, [&] { invoker->Emit(given); }, given, custom},
      {"EmitWithMyPosition() by reference", false, [&] { invoker->EmitWithMyPosition(); }, mine,
       referenceRotation},
      {"EmitWithMyPosition() custom", true, [&] { invoker->EmitWithMyPosition(); }, mine, custom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rewind();
    // Set before each emit because the invoker is shared by the cases and would otherwise keep the
    // previous choice.
    invoker->UseCustomRotation = c.useCustom;
    c.emit();
    ASSERT_EQ(Count(emitter), 20);
    EXPECT_EQ(LastParticle(emitter), c.position);
    EXPECT_EQ(emitter->transform()->rotation(), c.rotation);
  }
  EXPECT_EQ(Problems(), "");

  // Without a reference the own object stands in, with a warning.
  invoker->ReferenceTransform = nullptr;
  invoker->UseCustomRotation = false;
  Rewind();
  invoker->Emit();
  EXPECT_EQ(LastParticle(emitter), mine);
  EXPECT_EQ(emitter->transform()->rotation(), myRotation);
  // Both lines come from the single Emit() above, as the log was still empty before it; the
  // fallback warns twice in that call.
  EXPECT_EQ(Problems(),
            "ParticleSystemEmitInvokerAdvanced - ReferenceTransform is not set; the own object is used\n"
            "ParticleSystemEmitInvokerAdvanced - ReferenceTransform is not set; the own object is used\n");
}

TEST_F(ParticleSystemEmitInvokerTest, MultipleInvokerFiresEachIdInOrderAndEachFailsAlone) {
  ParticleSystemEmit* second = MakeEmitter("Second", "second");
  engine::GameObject* go = Make("Invoker");
  go->transform()->SetPositionAndRotation(mine, myRotation);
  auto* invoker = go->AddComponent<ParticleSystemEmitInvokerMultiple>();
  // The unknown ID sits in the middle, so \"second\" firing proves that a miss does not end the
  // pass over the list.
  invoker->IDList = {"burst", "missing", "second"};
  struct Case {
    const char* name;
    std::function<void()> emit;
    Vector3 position;  // zero: where each emitter stands
    Quaternion rotation;
  };
  // Zero serves as a marker rather than a target here; it cannot be confused with a real one
  // because given and mine are both non-zero.
  const Case cases[] = {
      {"Emit()", [&] { invoker->Emit(); }, Vector3::zero(), Quaternion::identity()},
      {"Emit(position)", [&] { invoker->Emit(given); }, given, Quaternion::identity()},
      {"EmitWithMyPosition()", [&] { invoker->EmitWithMyPosition(); }, mine, Quaternion::identity()},
      {"EmitWithMyPositionAndRotation()", [&] { invoker->EmitWithMyPositionAndRotation(); }, mine,
       myRotation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rewind();
    second->PS->Clear();
    // Rewind() covers only the fixture's emitter, so the second one has to be cleared and put back
    // separately.
    second->transform()->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    // Each case logs the missing ID once; without clearing, the messages would pile up and the
    // exact comparison would fail from the second case on.
    log->Clear();
    c.emit();
    EXPECT_EQ(Problems(), "No ParticleSystemEmit with ID \"missing\"\n");
    ASSERT_EQ(Count(emitter), 20);
    ASSERT_EQ(Count(second), 20);
    const bool inPlace = c.position == Vector3::zero();
    // For Emit() the two emitters fire from different places, home and the origin; for the other
    // calls both must land on the same point.
    EXPECT_EQ(LastParticle(emitter), inPlace ? home : c.position);
    EXPECT_EQ(LastParticle(second), inPlace ? Vector3::zero() : c.position);
    EXPECT_EQ(second->transform()->rotation(), c.rotation);
  }
}

TEST_F(ParticleSystemEmitInvokerTest, MultipleInvokerReadsItsOwnPlaceOnceBeforeTheFirstEntry) {
  // The invoker rides on the first emitter: moving that emitter moves the invoker too.
  ParticleSystemEmit* second = MakeEmitter("Second", "second");
  engine::GameObject* go = Make("Invoker", emitter->transform());
  // One unit to the side of the emitter at (1, 2, 3) puts the invoker at (2, 2, 3).
  go->transform()->set_localPosition(Vector3(1, 0, 0));
  auto* invoker = go->AddComponent<ParticleSystemEmitInvokerMultiple>();
  invoker->IDList = {"burst", "second"};
  // Copied before the emit, since the invoker's own position no longer gives the starting point
  // afterwards.
  const Vector3 start = go->transform()->position();
  invoker->EmitWithMyPosition();
  EXPECT_EQ(LastParticle(emitter), start);
  // The first entry moves its emitter to (2, 2, 3) and carries the invoker on to (3, 2, 3).
  // Reading the position again for the second entry would put its burst there instead of at start.
  EXPECT_EQ(LastParticle(second), start);
  // Confirms that the invoker really was carried along; otherwise the two checks above would prove
  // nothing about when the position is read.
  EXPECT_NE(go->transform()->position(), start);
}

}  // namespace
