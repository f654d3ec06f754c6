// HTML colour parsing and formatting for `ColorUtility`.
#include "engine/math/Color.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace engine {
namespace {

// Turns colour text into a `Color` and back. Text without a leading '#' is looked up in a fixed
// name table, while text with one is read digit by digit into byte values. Both paths assign the
// output only once the whole text has been accepted, so a failed parse leaves it untouched.
// Formatting goes through `Color32`, which clamps and rounds each component before it is printed.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  const char* name;
  Color32 value;
};

// The HTML colour names the engine accepts.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},
}};

// Lower-cases only `a`, so `b` must already be lower case, as the names in the table are.
bool EqualsIgnoreCase(std::string_view a, const char* b) {
  std::string_view bv(b);
  if (a.size() != bv.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != bv[i]) return false;
  }
  return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    for (const NamedColor& named : kNamedColors) {
      if (EqualsIgnoreCase(text, named.name)) {
        color = named.value;
        return true;
      }
    }
    return false;
  }
  std::string_view hex = text.substr(1);
  size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  std::array<int, 8> digits{};
  for (size_t i = 0; i < n; ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return false;
  }
  // Alpha starts at 255, so the forms without alpha digits come out opaque.
  std::array<int, 4> bytes{0, 0, 0, 255};
  if (n == 3 || n == 4) {
    // Multiplying by 17 repeats the digit: 'F' is 15 and gives 255, '8' gives 136, the same as
    // "88".
    for (size_t i = 0; i < n; ++i) bytes[i] = digits[i] * 17;
  } else {
    for (size_t i = 0; i < n / 2; ++i) bytes[i] = digits[2 * i] * 16 + digits[2 * i + 1];
  }
  color = Color32(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                  static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  Color32 c(color);
  // Holds six digits and the terminating null.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  Color32 c(color);
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
  return buf;
}

}  // namespace engine
