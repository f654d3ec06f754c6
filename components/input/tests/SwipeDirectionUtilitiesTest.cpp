// SwipeDirectionUtilities: the three tables per direction and the reading of direction words.
#include "components/input/SwipeDirectionUtilities.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/device/Format.h"

namespace {

// Compares the three direction tables and the word reader with literal expectations, row by row.
// Vectors are compared as text and the enum as int, so a failure prints readable values, and
// SCOPED_TRACE tells which row it came from. The functions are called on the class itself, so no
// engine fixture is needed.
std::string Text(engine::Vector3 v) {
  // Adding 0.0f turns a negative zero into plain zero, so a negated component cannot make the text
  // differ from the expected 0.
  return "(" + engine::FormatNumber(v.x + 0.0f) + "," + engine::FormatNumber(v.y + 0.0f) + "," +
         engine::FormatNumber(v.z + 0.0f) + ")";
}
std::string Text(Vector2Int v) { return "(" + std::to_string(v.x) + "," + std::to_string(v.y) + ")"; }

struct TableRow {
  SwipeDirection direction;
  const char* step;
  const char* world;
  const char* euler;
};

TEST(SwipeDirectionUtilities, TablesPerDirection) {
  const TableRow rows[] = {
      {SwipeDirection::Up, "(0,1)", "(0,0,1)", "(180,0,0)"},
      {SwipeDirection::Down, "(0,-1)", "(0,0,-1)", "(-180,0,0)"},
      {SwipeDirection::Right, "(1,0)", "(1,0,0)", "(0,0,-180)"},
      {SwipeDirection::Left, "(-1,0)", "(-1,0,0)", "(0,0,180)"},
      // A value outside the four reads the Up entry instead of past the tables.
      {static_cast<SwipeDirection>(9), "(0,1)", "(0,0,1)", "(180,0,0)"},
  };
  for (const TableRow& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.direction));
    EXPECT_EQ(Text(SwipeDirectionUtilities::ToVector2Int(r.direction)), r.step);
    EXPECT_EQ(Text(SwipeDirectionUtilities::ToVector3XZ(r.direction)), r.world);
    EXPECT_EQ(Text(SwipeDirectionUtilities::ToVector3RotationEuler(r.direction)), r.euler);
  }
}

// Case and surrounding spaces count: "Up" and " up" both fall back to Right, as does the empty
// text.
TEST(SwipeDirectionUtilities, WordsAreExactAndEverythingElseIsRight) {
  const struct {
    const char* text;
    SwipeDirection expected;
  } words[] = {
      {"up", SwipeDirection::Up},       {"down", SwipeDirection::Down},   {"left", SwipeDirection::Left},
      {"right", SwipeDirection::Right}, {"Up", SwipeDirection::Right},    {"LEFT", SwipeDirection::Right},
      {" up", SwipeDirection::Right},   {"down ", SwipeDirection::Right}, {"", SwipeDirection::Right},
  };
  for (const auto& w : words) {
    // The quotes make the stray space in a row such as "down " visible in a failure.
    SCOPED_TRACE(std::string("\"") + w.text + "\"");
    EXPECT_EQ(static_cast<int>(SwipeDirectionUtilities::ToSwipeDirection(w.text)),
              static_cast<int>(w.expected));
  }
}

}  // namespace
