// Recolouring a registered emitter's particles by ID.
#include "components/particles/ParticleSystemEmitSetColor.h"

#include <gtest/gtest.h>

#include "components/particles/tests/EmitterTest.h"
#include "core/utilities/RenderUtilityZyr.h"

namespace {

// Checks that SetColor() changes the start colour of the system registered under the component's
// ID, using either the Color field or a colour passed in. The result is read back from the system
// and, in one case, from a particle emitted afterwards. An unknown ID or an emitter without a
// system leaves the colour alone and logs nothing.
class ParticleSystemEmitSetColorTest : public EmitterTest {};

TEST_F(ParticleSystemEmitSetColorTest, SetsTheStartColourOfTheRegisteredSystem) {
  ParticleSystemEmit* emitter = MakeEmitter("Burst", "burst");
  auto* setColor = Make("SetColor")->AddComponent<ParticleSystemEmitSetColor>();
  EXPECT_EQ(setColor->ID, "ID");
  EXPECT_EQ(setColor->Color, engine::Color::white());
  setColor->ID = "burst";
  setColor->Color = engine::Color::green();
  setColor->SetColor();
  EXPECT_EQ(ParticleSystemUtilityZyr::GetStartColor(emitter->PS.get()), engine::Color::green());
  setColor->SetColor(engine::Color(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(ParticleSystemUtilityZyr::GetStartColor(emitter->PS.get()), engine::Color(0.5f, 0.25f, 1, 1));
  emitter->Emit(1);
  // The particle stores bytes: 0.5 * 255 = 127.5 becomes 128, 0.25 * 255 = 63.75 becomes 64, and 1
  // becomes 255.
  EXPECT_EQ(emitter->PS->particles().back().startColor, engine::Color32(128, 64, 255, 255));
}

TEST_F(ParticleSystemEmitSetColorTest, AnUnknownIdOrAMissingSystemChangesNothingSilently) {
  ParticleSystemEmit* emitter = MakeEmitter("Burst", "burst");
  auto* setColor = Make("SetColor")->AddComponent<ParticleSystemEmitSetColor>();
  // The ID still has its default, which no emitter here uses.
  setColor->SetColor(engine::Color::red());
  EXPECT_EQ(ParticleSystemUtilityZyr::GetStartColor(emitter->PS.get()), engine::Color::white());
  setColor->ID = "burst";
  // Kept aside because the emitter's reference is emptied next, and the system's colour still has
  // to be read afterwards.
  engine::ParticleSystem* ps = emitter->PS.get();
  emitter->PS = nullptr;
  setColor->SetColor(engine::Color::red());
  EXPECT_EQ(ParticleSystemUtilityZyr::GetStartColor(ps), engine::Color::white());
  EXPECT_EQ(Problems(), "");
}

}  // namespace
