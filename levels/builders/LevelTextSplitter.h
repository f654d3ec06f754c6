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
/// desktop reads alike; blank lines are dropped. Cells break at every character (UTF-8 code point)
/// of the separator set; empty cells are dropped. A byte that is not part of well-formed UTF-8 is
/// never a separator; `SplitLanes` reports each cell holding one.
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
    for (std::size_t i = 0; i < n;) {
      const std::size_t length = CharacterLength(line, i);
      const std::size_t step = length == 0 ? 1 : length;
      if (length != 0 && IsSeparatorAt(line.substr(i, length))) {
        if (i > start) f(line.substr(start, i - start));
        start = i + step;
      }
      i += step;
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
      for (std::size_t c = 0; c < lane.IDList.size(); ++c)
        if (!IsValidUtf8(lane.IDList[c])) ReportMalformedCell(line.LineNumber, c + 1, lane.IDList[c]);
    });
  }

  /// The byte length of the well-formed UTF-8 character at `text[at]`; 0 when it is malformed.
  static std::size_t CharacterLength(std::string_view text, std::size_t at);
  /// True when the whole text is well-formed UTF-8.
  static bool IsValidUtf8(std::string_view text);

  /// Reads a decimal integer: optional spaces around it, an optional leading "+" or "-", then
  /// digits only; false (and `value` untouched) for anything else or a value outside int's range.
  static bool TryParseInt(std::string_view text, int& value);

  /// True when the one-byte character `c` separates cells.
  bool IsSeparator(char c) const { return _isSeparator[static_cast<unsigned char>(c)]; }

 private:
  // True when the well-formed character `character` separates cells.
  bool IsSeparatorAt(std::string_view character) const {
    if (character.size() == 1) return _isSeparator[static_cast<unsigned char>(character[0])];
    for (const std::string& s : _wideSeparators)
      if (s == character) return true;
    return false;
  }
  // One error line naming the text line and cell.
  static void ReportMalformedCell(int line, std::size_t cell, std::string_view text);

  std::array<bool, 128> _isSeparator{};
  std::vector<std::string> _wideSeparators;
};

/// The inverse of splitting: one line per lane, its cells joined by `separator`, each line ending
/// in '\n' (what generated level texts are written as before they are parsed).
inline std::string JoinLaneLines(const std::vector<std::vector<std::string>>& lanes,
                                 const std::string& separator) {
  std::string text;
  for (const auto& lane : lanes) {
    for (std::size_t c = 0; c < lane.size(); ++c) {
      if (c > 0) text += separator;
      text += lane[c];
    }
    text += '\n';
  }
  return text;
}
