// Retuning a registered emitter's default count by ID.
#include "components/particles/ParticleSystemEmitChangeAmount.h"

#include <gtest/gtest.h>

#include "components/particles/tests/EmitterTest.h"

namespace {

// Checks that Apply() rewrites DefaultEmitCount on the emitter found under the component's ID.
// By-ID emits made afterwards use the new count, while an emit with an explicit count ignores it.
class ParticleSystemEmitChangeAmountTest : public EmitterTest {};

TEST_F(ParticleSystemEmitChangeAmountTest, LaterByIdEmitsUseTheNewCountAndExplicitCountsStay) {
  ParticleSystemEmit* emitter = MakeEmitter("Burst", "burst");
  auto* change = Make("Change")->AddComponent<ParticleSystemEmitChangeAmount>();
  EXPECT_EQ(change->ID, "");
  change->ID = "burst";
  change->Apply(5);
  EXPECT_EQ(emitter->DefaultEmitCount, 5);
  ParticleSystemEmit::Emit("burst");
  EXPECT_EQ(Count(emitter), 5);
  // Particles accumulate because nothing is cleared between emits: 5, then 5 + 5 = 10, then 10 + 3
  // = 13.
  ParticleSystemEmit::Emit("burst", engine::Vector3(0, 1, 0));
  EXPECT_EQ(Count(emitter), 10);
  emitter->Emit(3);
  EXPECT_EQ(Count(emitter), 13);
  EXPECT_EQ(Problems(), "");
}

TEST_F(ParticleSystemEmitChangeAmountTest, AnUnknownIdChangesNothingSilently) {
  ParticleSystemEmit* emitter = MakeEmitter("Burst", "burst");
  auto* change = Make("Change")->AddComponent<ParticleSystemEmitChangeAmount>();
  // The first Apply() runs with the default ID and the second with \"other\"; neither matches
  // \"burst\", so the count keeps its initial 20.
  change->Apply(5);
  change->ID = "other";
  change->Apply(6);
  EXPECT_EQ(emitter->DefaultEmitCount, 20);
  EXPECT_EQ(Problems(), "");
}

}  // namespace
