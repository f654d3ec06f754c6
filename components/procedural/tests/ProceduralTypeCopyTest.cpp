// Template copies of the procedural motion types keep their own-object references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/procedural/SineUpDown.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineTest.h"

namespace {

// Checks that a component copied from a template drives the copy's own transform and keeps its
// edited fields.
class ProceduralTypeCopyTest : public engine::testing::EngineTest {};

TEST_F(ProceduralTypeCopyTest, TemplateCopyMovesItsOwnTransform) {
  engine::GameObject* tpl = engine::CreateTemplate("Buoy");
  auto* bob = tpl->AddComponent<SineUpDown>();
  bob->MaxYOffset = 2.0f;
  bob->UseLocalTimeAccumulation = true;
  engine::GameObject* copy = engine::Instantiate(tpl);
  auto* copied = copy->GetComponent<SineUpDown>();
  EXPECT_EQ(copied->TargetTransform.get(), copy->transform());
  EXPECT_EQ(copied->MaxYOffset, 2.0f);
  // The own clock starts at 0, so 0.25 s at `Period` 1 is the sine's peak: 0 + 2 = 2.
  Step(0.25f);
  EXPECT_FLOAT_EQ(copy->transform()->position().y, 2.0f);
}

}  // namespace
