// ColorPaletteDataSO: lookups in range, out of range and in an empty palette, the default
// palette, and a palette written as a data file.
#include "components/colour/ColorPaletteDataSO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DataFile.h"
#include "engine/object/Destroy.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Color;
using engine::LogLevel;

// The fixture adds nothing of its own; `log` and `Problems()` come from the base class.
class ColorPaletteDataSOTest : public engine::testing::EngineTest {};

struct LookupCase {
  const char* what;
  std::vector<Color> colors;
  int index;
  bool found;
  Color expected;  // what GetColor returns
};

// A palette of three colours has the valid indices 0 to 2, so 3 and -1 are the nearest misses on
// either side, and an empty palette has no valid index, not even 0.
const LookupCase kLookups[] = {
    {"first", {Color::red(), Color::green(), Color::blue()}, 0, true, Color::red()},
    {"last", {Color::red(), Color::green(), Color::blue()}, 2, true, Color::blue()},
    {"one past the end", {Color::red(), Color::green(), Color::blue()}, 3, false, Color::white()},
    {"negative", {Color::red(), Color::green(), Color::blue()}, -1, false, Color::white()},
    {"empty palette", {}, 0, false, Color::white()},
};

TEST_F(ColorPaletteDataSOTest, LookupByIndex) {
  auto* palette = engine::CreateAsset<ColorPaletteDataSO>("Palette");
  for (const LookupCase& c : kLookups) {
    SCOPED_TRACE(c.what);
    palette->Colors = c.colors;
    log->Clear();
    // `out` starts as a colour that none of the palettes holds, so a failed `TryGetColor` that
    // wrote to it, even the white fallback, would show.
    Color out = Color::clear();
    EXPECT_EQ(palette->TryGetColor(c.index, out), c.found);
    EXPECT_EQ(out, c.found ? c.expected : Color::clear());
    EXPECT_EQ(palette->GetColor(c.index), c.expected);
    // Both lookups have run by now, so a miss must be logged once by the pair of them, not once by
    // each.
    EXPECT_EQ(log->Count(LogLevel::Error), c.found ? 0u : 1u);
  }
  // The log is cleared at the start of each pass, so it now holds the last row's error alone. The
  // text therefore depends on the empty palette staying last in the table.
  EXPECT_EQ(log->Texts(LogLevel::Error),
            std::vector<std::string>{
                "ColorPaletteDataSO - colour index 0 is outside the palette of 0 colours; white "
                "is used"});
}

TEST_F(ColorPaletteDataSOTest, NewPaletteHoldsOneWhiteColour) {
  ColorPaletteDataSO palette;
  EXPECT_EQ(palette.Colors, std::vector<Color>{Color::white()});
}

TEST_F(ColorPaletteDataSOTest, LoadsFromADataFile) {
  auto* palette = dynamic_cast<ColorPaletteDataSO*>(engine::DataFile::LoadAssetText(
      R"({"$type": "ColorPaletteDataSO", "Colors": ["#FF0000", {"r": 0, "g": 0.5, "b": 1, "a": 1}]})",
      "palette.json", "Brushes"));
  ASSERT_NE(palette, nullptr);
  // The two entries use different notations, a hex string and an object with channels, and both
  // must arrive in the order of the file.
  EXPECT_EQ(palette->Count(), 2);
  EXPECT_EQ(palette->GetColor(0), Color::red());
  EXPECT_EQ(palette->GetColor(1), Color(0, 0.5f, 1, 1));
  EXPECT_EQ(Problems(), "");
}

}  // namespace
