// The burst emitter: instance and by-ID emits with their positions and counts, the program-wide
// registry (enable, disable, duplicates, destruction, scene unload) and start colours by ID.
#include "components/particles/ParticleSystemEmit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/particles/tests/EmitterTest.h"
#include "core/utilities/RenderUtilityZyr.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Exercises ParticleSystemEmit both through instances and through its static by-ID calls, which
// look the emitter up in the shared IDToEmitDict and then fire it. A positioned emit first moves
// PSTransform and leaves it there, so the tables reset the emitter before each case. Entries
// follow the enabled state of the emitter: disabling, deactivating, destroying or unloading
// removes them. The first emitter to claim an ID keeps it until it leaves.
class ParticleSystemEmitTest : public EmitterTest {};

TEST_F(ParticleSystemEmitTest, FirstPlacementTakesTheOwnSystemAndTransform) {
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  EXPECT_EQ(e->PS.get(), e->GetComponent<engine::ParticleSystem>());
  EXPECT_EQ(e->PSTransform.get(), e->transform());
  EXPECT_EQ(e->DefaultEmitCount, 20);
  // Bare instances show the defaults of the class itself, because MakeEmitter sets the ID on the
  // emitters it builds.
  EXPECT_EQ(ParticleSystemEmit().ID, "EmitID");
  EXPECT_TRUE(ParticleSystemEmit().AddToDictionary);
}

TEST_F(ParticleSystemEmitTest, InstanceEmitsCountAndPlaceTheBurst) {
  const Vector3 home(1, 2, 3), there(-4, 5, 6);
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  struct Case {
    const char* name;
    std::function<void(ParticleSystemEmit*)> emit;
    int count;
    bool moved;
    bool rotated;
  };
  // Calls without a count expect 7, the DefaultEmitCount set below, and calls with one expect 5.
  // Zero and negative counts both emit nothing: -3 gives 0 particles, not an error.
  const Case cases[] = {
      {"Emit()", [](ParticleSystemEmit* e) { e->Emit(); }, 7, false, false},
      {"Emit(5)", [](ParticleSystemEmit* e) { e->Emit(5); }, 5, false, false},
      {"Emit(0)", [](ParticleSystemEmit* e) { e->Emit(0); }, 0, false, false},
      {"Emit(-3)", [](ParticleSystemEmit* e) { e->Emit(-3); }, 0, false, false},
      {"Emit(position)", [&](ParticleSystemEmit* e) { e->Emit(there); }, 7, true, false},
      {"Emit(position, rotation)", [&](ParticleSystemEmit* e) { e->Emit(there, turned); }, 7, true, true},
      {"Emit(5, position)", [&](ParticleSystemEmit* e) { e->Emit(5, there); }, 5, true, false},
      {"Emit(5, position, rotation)", [&](ParticleSystemEmit* e) { e->Emit(5, there, turned); }, 5, true,
       true},
  };
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  e->DefaultEmitCount = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e->PS->Clear();
    // Positioned cases leave the emitter at its new place, so without this reset a later case
    // could pass or fail because of an earlier one.
    e->transform()->SetPositionAndRotation(home, Quaternion::identity());
    c.emit(e);
    ASSERT_EQ(Count(e), c.count);
    const Vector3 expected = c.moved ? there : home;
    EXPECT_EQ(e->transform()->position(), expected);
    // With a count of 0 there is no last particle to read, so only the transform is checked.
    if (c.count > 0) {
      EXPECT_EQ(LastParticle(e), expected);
    }
    EXPECT_EQ(e->transform()->rotation(), c.rotated ? turned : Quaternion::identity());
  }
  EXPECT_EQ(Problems(), "");
}

TEST_F(ParticleSystemEmitTest, ByIdEmitsUseTheEmittersOwnCountAndUnknownIdsLogOnce) {
  const Vector3 home(1, 2, 3), there(-4, 5, 6);
  const Quaternion turned = Quaternion::Euler(30, 0, 0);
  struct Case {
    const char* name;
    std::function<void()> emit;
    int count;
    bool moved;
    bool rotated;
    const char* error;
  };
  // The failing IDs include near misses: \"bursts\" has one letter more and \"Burst\" differs only
  // in case, so the lookup has to match the whole ID exactly.
  const Case cases[] = {
      {"Emit(id)", [] { ParticleSystemEmit::Emit("burst"); }, 7, false, false, ""},
      {"Emit(id, position)", [&] { ParticleSystemEmit::Emit("burst", there); }, 7, true, false, ""},
      {"Emit(id, position, rotation)", [&] { ParticleSystemEmit::Emit("burst", there, turned); }, 7, true,
       true, ""},
      {"unknown Emit(id)", [] { ParticleSystemEmit::Emit("bursts"); }, 0, false, false,
       "No ParticleSystemEmit with ID \"bursts\"\n"},
      {"unknown Emit(id, position)", [&] { ParticleSystemEmit::Emit("", there); }, 0, false, false,
       "No ParticleSystemEmit with ID \"\"\n"},
      {"unknown Emit(id, position, rotation)", [&] { ParticleSystemEmit::Emit("Burst", there, turned); }, 0,
       false, false, "No ParticleSystemEmit with ID \"Burst\"\n"},
  };
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  // A second registered emitter shows that a by-ID emit reaches only the one asked for; its count
  // must stay 0 in each case.
  ParticleSystemEmit* bystander = MakeEmitter("Other", "other");
  e->DefaultEmitCount = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    e->PS->Clear();
    e->transform()->SetPositionAndRotation(home, Quaternion::identity());
    c.emit();
    EXPECT_EQ(Errors(), c.error);
    // Comparing both reads of the log with the same text shows that a miss is reported once, as an
    // error, with no other message beside it.
    EXPECT_EQ(Problems(), c.error);
    EXPECT_EQ(Count(e), c.count);
    EXPECT_EQ(Count(bystander), 0);
    // A failed lookup must not move anything, so the unknown-ID cases expect home even when they
    // pass a position.
    EXPECT_EQ(e->transform()->position(), c.moved ? there : home);
    EXPECT_EQ(e->transform()->rotation(), c.rotated ? turned : Quaternion::identity());
  }
}

TEST_F(ParticleSystemEmitTest, APositionedEmitLeavesTheEmitterWhereLaterEmitsGoOff) {
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  const Vector3 there(3, 0, -2);
  ParticleSystemEmit::Emit("burst", there, Quaternion::Euler(0, 45, 0));
  // Removes the first burst but not the move, so the 20 particles counted below belong to the
  // second emit alone.
  e->PS->Clear();
  ParticleSystemEmit::Emit("burst");
  ASSERT_EQ(Count(e), 20);
  EXPECT_EQ(LastParticle(e), there);
  EXPECT_EQ(e->transform()->rotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(ParticleSystemEmitTest, PositionedEmitsMovePSTransformNotTheEmittersObject) {
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  engine::GameObject* mover = Make("Mover");
  // With PSTransform pointing at another object, that object moves to (0, 9, 0) while the emitter
  // stays at the origin.
  e->PSTransform = mover->transform();
  e->Emit(1, Vector3(0, 9, 0));
  EXPECT_EQ(mover->transform()->position(), Vector3(0, 9, 0));
  EXPECT_EQ(e->transform()->position(), Vector3::zero());
}

TEST_F(ParticleSystemEmitTest, RegistryHoldsEnabledEmittersOnly) {
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  // The last argument turns AddToDictionary off, so the registry size below is 1 although two
  // emitters exist.
  ParticleSystemEmit* unlisted = MakeEmitter("Unlisted", "quiet", false);
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), e);
  EXPECT_EQ(ParticleSystemEmit::IDToEmitDict.size(), 1u);

  // Disabling the component and deactivating its object are tried separately; both take the entry
  // out, and undoing either puts it back.
  e->set_enabled(false);
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), nullptr);
  e->set_enabled(true);
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), e);
  e->gameObject()->SetActive(false);
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), nullptr);
  e->gameObject()->SetActive(true);
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), e);

  // Never registered, yet its own operations work.
  EXPECT_EQ(ParticleSystemEmit::Find("quiet"), nullptr);
  unlisted->Emit(3);
  EXPECT_EQ(Count(unlisted), 3);
  // The emitter exists, but a by-ID call sees only the registry, so this logs a miss and the count
  // stays at 3.
  ParticleSystemEmit::Emit("quiet");
  EXPECT_EQ(Count(unlisted), 3);
  EXPECT_EQ(Problems(), "No ParticleSystemEmit with ID \"quiet\"\n");

  // Immediate destruction removes the entry before the call returns, with no frame step in
  // between.
  engine::DestroyImmediate(e->gameObject());
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), nullptr);
  EXPECT_TRUE(ParticleSystemEmit::IDToEmitDict.empty());
}

TEST_F(ParticleSystemEmitTest, DestroyedAtTheEndOfTheFrameTheEmitterLeavesTheRegistry) {
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  // Destruction is deferred here, so the entry is checked only after Step() has run the frame to
  // its end.
  engine::Destroy(e->gameObject());
  Step();
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), nullptr);
  EXPECT_TRUE(ParticleSystemEmit::IDToEmitDict.empty());
}

TEST_F(ParticleSystemEmitTest, ASecondEmitterUnderATakenIdIsRefusedAndCannotUnregisterTheFirst) {
  ParticleSystemEmit* first = MakeEmitter("First", "burst");
  // The refusal is logged when the second emitter is set up, and the message names the holder of
  // the ID.
  ParticleSystemEmit* second = MakeEmitter("Second", "burst");
  EXPECT_EQ(Errors(),
            "ParticleSystemEmit - ID \"burst\" is already registered by 'First'; this emitter is not "
            "registered\n");
  ParticleSystemEmit::Emit("burst");
  EXPECT_EQ(Count(first), 20);
  EXPECT_EQ(Count(second), 0);

  // The refused emitter going away leaves the registered one in place.
  second->set_enabled(false);
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), first);
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), first);

  // Once the first goes, a later emitter takes the free ID without complaint.
  first->set_enabled(false);
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), nullptr);
  log->Clear();
  // Only first held the ID and it has been disabled, so third registers normally; the log was
  // cleared to keep the earlier refusal out of this check.
  ParticleSystemEmit* third = MakeEmitter("Third", "burst");
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), third);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ParticleSystemEmitTest, AnIdChangedWhileEnabledStillUnregistersTheKeyItWasEnteredUnder) {
  ParticleSystemEmit* e = MakeEmitter("Burst", "before");
  // Changing the field does not move the entry, which stays under \"before\". Removal has to use
  // the key from registration, because looking for \"after\" would leave a stale entry behind.
  e->ID = "after";
  e->set_enabled(false);
  EXPECT_TRUE(ParticleSystemEmit::IDToEmitDict.empty());
  // Enabling again registers under the current ID, so this is when the new name takes effect.
  e->set_enabled(true);
  EXPECT_EQ(ParticleSystemEmit::Find("after"), e);
  EXPECT_EQ(ParticleSystemEmit::Find("before"), nullptr);
}

TEST_F(ParticleSystemEmitTest, UnloadingTheSceneEmptiesItsEntriesAndTheRegistryOutlivesIt) {
  MakeEmitter("Burst", "burst");
  engine::Scene* old = engine::SceneManager::GetActiveScene();
  engine::Scene* next = engine::SceneManager::CreateScene("Next");
  // The new scene becomes active before the old one is unloaded, so a scene is in place for the
  // emitter made afterwards.
  engine::SceneManager::SetActiveScene(next);
  engine::SceneManager::UnloadScene(old);
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), nullptr);
  // The ID can be taken again without a duplicate error, which shows that the unload removed the
  // old entry and not just its object.
  ParticleSystemEmit* fresh = MakeEmitter("Fresh", "burst");
  EXPECT_EQ(ParticleSystemEmit::Find("burst"), fresh);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ParticleSystemEmitTest, ChangeStartColorRecoloursTheRegisteredSystemAndLogsAnUnknownId) {
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  ParticleSystemEmit::ChangeStartColor("burst", engine::Color::red());
  EXPECT_EQ(ParticleSystemUtilityZyr::GetStartColor(e->PS.get()), engine::Color::red());
  // The unknown ID is logged and must not fall through to another emitter, so \"burst\" stays red.
  ParticleSystemEmit::ChangeStartColor("missing", engine::Color::blue());
  EXPECT_EQ(ParticleSystemUtilityZyr::GetStartColor(e->PS.get()), engine::Color::red());
  EXPECT_EQ(Problems(), "No ParticleSystemEmit with ID \"missing\"\n");
}

TEST_F(ParticleSystemEmitTest, MissingReferencesLogAndFallBack) {
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst");
  e->PSTransform = nullptr;
  // A missing PSTransform does not stop the burst: the emitter's own object moves instead and both
  // particles are emitted.
  e->Emit(2, Vector3(1, 1, 1));
  EXPECT_EQ(e->transform()->position(), Vector3(1, 1, 1));
  EXPECT_EQ(Count(e), 2);
  EXPECT_EQ(Problems(), "ParticleSystemEmit - PSTransform is not set; the emitter's own object is moved\n");
  log->Clear();
  // The emitter remains registered, so both by-ID calls find it and fail only at the missing
  // system, each with its own message.
  e->PS = nullptr;
  ParticleSystemEmit::Emit("burst");
  ParticleSystemEmit::ChangeStartColor("burst", engine::Color::red());
  EXPECT_EQ(Errors(),
            "ParticleSystemEmit - PS is not set; nothing is emitted\n"
            "ParticleSystemEmit - PS is not set; the start colour is not changed\n");
}

TEST_F(ParticleSystemEmitTest, CopiesKeepTheDesignerFieldsAndPointAtTheirOwnSystem) {
  // Kept out of the registry because the copy carries the same ID and would otherwise be refused
  // as a duplicate.
  ParticleSystemEmit* e = MakeEmitter("Burst", "burst", false);
  e->DefaultEmitCount = 4;
  engine::GameObject* copy = engine::Instantiate(e->gameObject());
  auto* c = copy->GetComponent<ParticleSystemEmit>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ID, "burst");
  EXPECT_EQ(c->DefaultEmitCount, 4);
  EXPECT_FALSE(c->AddToDictionary);
  // References into the copied object must be remapped to the copy; if they still pointed at the
  // source, emitting from the copy would fire and move the original.
  EXPECT_EQ(c->PS.get(), copy->GetComponent<engine::ParticleSystem>());
  EXPECT_EQ(c->PSTransform.get(), copy->transform());
}

}  // namespace
