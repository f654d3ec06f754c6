// Cutting typed level texts into lines and cells, shared by every text record of the level
// builders; views into the text, so splitting allocates nothing but the cells it hands out.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// One non-empty line of a level text.
struct LevelTextLine {
  /// The line without its line break.
  std::string_view Text;
  /// 1-based line number in the typed text (blank lines counted, "\r\n" counted as one break).
  int LineNumber = 0;
};

/// Splits level texts. Lines break at "\n", at "\r\n" and at a lone "\r", so a text typed on any
/// desktop reads alike; blank lines are dropped. Cells break at every character of the separator
/// set; empty cells are dropped.
class LevelTextSplitter {
 public:
  /// A splitter whose cells break at every character of `separators` (none: a line is one cell).
  explicit LevelTextSplitter(std::string_view separators);

  /// Calls `f(line)` for every non-empty line of `text`, in order.
  template <class F>
  static void ForEachLine(std::string_view text, F&& f) {
    int number = 1;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
      const char c = text[i];
      if (c != '\n' && c != '\r') continue;
      if (i > start) f(LevelTextLine{text.substr(start, i - start), number});
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      ++number;
      start = i + 1;
    }
    if (n > start) f(LevelTextLine{text.substr(start), number});
  }
  /// Every non-empty line of `text`, in order.
  static std::vector<LevelTextLine> SplitLines(std::string_view text);

  /// Calls `f(cell)` for every non-empty cell of `line`, in order.
  template <class F>
  void ForEachCell(std::string_view line, F&& f) const {
    std::size_t start = 0;
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!_isSeparator[static_cast<unsigned char>(line[i])]) continue;
      if (i > start) f(line.substr(start, i - start));
      start = i + 1;
    }
    if (n > start) f(line.substr(start));
  }
  /// Appends every non-empty cell of `line` to `cells`, in order.
  void SplitCells(std::string_view line, std::vector<std::string>& cells) const;

  /// Fills `lanes` with one lane per non-empty line of `text` (its non-empty cells in `IDList`)
  /// and `lines` with each lane's 1-based line number; both are cleared first.
  template <class Lane>
  void SplitLanes(std::string_view text, std::vector<Lane>& lanes, std::vector<int>& lines) const {
    lanes.clear();
    lines.clear();
    ForEachLine(text, [&](const LevelTextLine& line) {
      Lane& lane = lanes.emplace_back();
      SplitCells(line.Text, lane.IDList);
      lines.push_back(line.LineNumber);
    });
  }

  /// Reads a decimal integer: optional spaces around it, an optional leading "+" or "-", then
  /// digits only; false (and `value` untouched) for anything else or a value outside int's range.
  static bool TryParseInt(std::string_view text, int& value);

  /// True when `c` separates cells.
  bool IsSeparator(char c) const { return _isSeparator[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> _isSeparator{};
};
