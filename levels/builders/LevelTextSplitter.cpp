// Line and cell splitting of level texts.
#include "levels/builders/LevelTextSplitter.h"

#include <limits>

LevelTextSplitter::LevelTextSplitter(std::string_view separators) {
  for (char c : separators) _isSeparator[static_cast<unsigned char>(c)] = true;
}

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
  if (text.empty()) return false;
  long long magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  const long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int>::max() || signedValue < std::numeric_limits<int>::min())
    return false;
  value = static_cast<int>(signedValue);
  return true;
}
