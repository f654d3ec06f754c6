// Render settings: per-runtime values and the fog mode names data files use.
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/reflect/ValueTraits.h"
#include "engine/testing/EngineTest.h"

namespace {

// Checks that fog mode names and numbers map to each other in both directions, and that fog
// settings changed in one runtime do not survive a restart.
class RenderSettingsTest : public engine::testing::EngineTest {};

TEST_F(RenderSettingsTest, FogModesHaveTheirStoredNumbersByName) {
  struct Row {
    const char* name;
    std::int64_t number;
  };
  for (const Row& r : {Row{"Linear", 1}, Row{"Exponential", 2}, Row{"ExponentialSquared", 3}}) {
    // Starts at 0, which no row uses, so a lookup that leaves it unwritten fails the comparison.
    std::int64_t n = 0;
    EXPECT_TRUE(engine::EnumRegistry::NumberOf("FogMode", r.name, n)) << r.name;
    EXPECT_EQ(n, r.number);
    EXPECT_EQ(engine::EnumRegistry::NameOf("FogMode", r.number), r.name);
  }
}

TEST_F(RenderSettingsTest, AFreshRuntimeStartsFromTheDefaults) {
  // Both values leave their defaults first; otherwise the checks after the restart would pass even
  // if nothing was reset.
  engine::RenderSettings::set_fog(true);
  engine::RenderSettings::set_fogMode(engine::FogMode::Linear);
  Restart();
  EXPECT_FALSE(engine::RenderSettings::fog());
  EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::ExponentialSquared);
}

}  // namespace
