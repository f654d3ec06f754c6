// Layer names and masks from the project's content/project.json.
#include "engine/object/LayerMask.h"

#include <gtest/gtest.h>

#include "engine/data/ProjectSettings.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::LayerMask;

// Checks lookups between layer names and indices, tag lookups, and the bit masks built from layer
// names.
class LayerMaskTest : public engine::testing::EngineTest {};

TEST_F(LayerMaskTest, NamesComeFromTheProjectSettings) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 11);
  // An unknown name gives -1, so it cannot be mistaken for layer 0.
  EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_TRUE(engine::ProjectSettings::IsTagDefined("MainCamera"));
  EXPECT_TRUE(engine::ProjectSettings::IsTagDefined("PlayerSegment"));
  EXPECT_FALSE(engine::ProjectSettings::IsTagDefined("Boss"));
  EXPECT_EQ(Problems(), "");
}

TEST_F(LayerMaskTest, MasksCombineNamedLayersAndIgnoreUnknownNames) {
  // Layer n is bit n, so layers 8 and 11 give 256 + 2048 = 2304.
  EXPECT_EQ(LayerMask::GetMask("Player", "Ground"), (1 << 8) | (1 << 11));
  // "Lava" has no layer and adds no bit, which leaves bit 5, or 32.
  EXPECT_EQ(LayerMask::GetMask({"UI", "Lava"}), 1 << 5);
  EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{}), 0);
  LayerMask m = LayerMask::GetMask("Default");
  // Layer 0 is bit 0, so its mask is 1 rather than 0.
  EXPECT_EQ(static_cast<int>(m), 1);
}

}  // namespace
