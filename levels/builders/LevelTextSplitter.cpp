// Line and cell splitting of level texts.
#include "levels/builders/LevelTextSplitter.h"

#include <limits>

#include "engine/log/Log.h"

// Cuts level text into lines and cells without splitting a UTF-8 character, and reads integers
// from text. The constructor sorts separators into a table for one-byte characters and a list for
// longer ones, skipping malformed bytes. Cell splitting, validation and error output all step
// through text with CharacterLength, so they agree on what is malformed.
LevelTextSplitter::LevelTextSplitter(std::string_view separators) {
  for (std::size_t i = 0; i < separators.size();) {
    const std::size_t length = CharacterLength(separators, i);
    if (length == 1)
      _isSeparator[static_cast<unsigned char>(separators[i])] = true;
    else if (length > 1)
      _wideSeparators.emplace_back(separators.substr(i, length));
    i += length == 0 ? 1 : length;
  }
}

// The caller must pass `at` below text.size(), as the lead byte is read unchecked. The bytes C3 A9
// give 2, while C3 at the end of the text gives 0.
std::size_t LevelTextSplitter::CharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // A smaller second byte would encode a value below U+10000, which fits in three bytes.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must come before the trailing bytes are read, or a cut-off character would read past the end.
  if (text.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
  return length;
}

bool LevelTextSplitter::IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharacterLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void LevelTextSplitter::ReportMalformedCell(int line, std::size_t cell, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharacterLength(text, i);
    // Malformed bytes are written as hex, such as \xe9, so the message itself stays valid UTF-8.
    if (length == 0) {
      const auto b = static_cast<unsigned char>(text[i]);
      shown += "\\x";
      shown += kHex[b >> 4];
      shown += kHex[b & 0xf];
      ++i;
    } else {
      shown += text.substr(i, length);
      i += length;
    }
  }
  engine::Log::Error("Level text - line " + std::to_string(line) + ", cell " + std::to_string(cell) + " \"" +
                     shown + "\" is not valid UTF-8; it is kept as typed");
}

// The returned lines are views, so the text must outlive them.
std::vector<LevelTextLine> LevelTextSplitter::SplitLines(std::string_view text) {
  std::vector<LevelTextLine> lines;
  ForEachLine(text, [&](const LevelTextLine& line) { lines.push_back(line); });
  return lines;
}

void LevelTextSplitter::SplitCells(std::string_view line, std::vector<std::string>& cells) const {
  ForEachCell(line, [&](std::string_view cell) { cells.emplace_back(cell); });
}

bool LevelTextSplitter::TryParseInt(std::string_view text, int& value) {
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Rejects blank text and a lone sign.
  if (text.empty()) return false;
  long long magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // The bound is one above int's maximum so that -2147483648 gets through. Checking after each
    // digit also stops long input before the long long can overflow.
    if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  // Here the sign is known, so 2147483648 without a minus is refused.
  if (signedValue > std::numeric_limits<int>::max() || signedValue < std::numeric_limits<int>::min())
    return false;
  value = static_cast<int>(signedValue);
  return true;
}
