// Firing an unregistered particle system of the component's own.
#include "components/particles/ParticleSystemEmitStandalone.h"

#include <gtest/gtest.h>

#include "components/particles/tests/EmitterTest.h"

namespace {

// Checks a component that fires its own particle system directly, without an entry in the registry
// of ParticleSystemEmit. The system must already be on the object when the component is added,
// since that is when the reference is filled.
class ParticleSystemEmitStandaloneTest : public EmitterTest {};

TEST_F(ParticleSystemEmitStandaloneTest, EmitsItsCountOnItsOwnSystemWithoutRegistering) {
  engine::GameObject* go = Make("Sparks");
  engine::ParticleSystem* ps = AddQuietSystem(go);
  auto* standalone = go->AddComponent<ParticleSystemEmitStandalone>();
  EXPECT_EQ(standalone->PS.get(), ps);
  EXPECT_EQ(standalone->EmitCount, 10);
  standalone->Emit();
  EXPECT_EQ(ps->particleCount(), 10);
  // A count of zero adds nothing, so the total stays at 10 from the first emit.
  standalone->EmitCount = 0;
  standalone->Emit();
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ParticleSystemEmit::IDToEmitDict.empty());
  EXPECT_EQ(Problems(), "");
}

TEST_F(ParticleSystemEmitStandaloneTest, WithoutASystemItLogsAndEmitsNothing) {
  // With no system on the object there is nothing to pick up, so the reference stays null and
  // Emit() only logs.
  auto* standalone = Make("Sparks")->AddComponent<ParticleSystemEmitStandalone>();
  EXPECT_EQ(standalone->PS.get(), nullptr);
  standalone->Emit();
  EXPECT_EQ(Problems(), "ParticleSystemEmitStandalone - PS is not set; nothing is emitted\n");
}

}  // namespace
