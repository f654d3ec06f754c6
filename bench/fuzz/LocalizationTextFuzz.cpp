// libFuzzer target: arbitrary bytes as a per-language localization text file. The first byte
// picks the delimiters and tokens; the rest is the file. Nothing may crash or hang, and every
// entry must be one the format allows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/runtime/Runtime.h"
#include "interface/localization/LocalizationDataManager.h"

namespace {

struct Tokens {
  std::vector<std::string> delimiters;
  const char* newline;
  const char* comment;
  const char* key;
};

const Tokens kTokens[] = {
    {{";;"}, "_newline_", "#", "$"},
    {{"=", "=="}, "\\n", "/", "="},
    {{"==", "="}, "n", "", ""},
    {{"\xe2\x86\x92", ";"}, "\xc3\xa9", "\xc3\xa9", "$"},
    {{"|", "||", "|||"}, "|", "|", "|"},
    {{""}, "_newline_", "#", "$"},  // refused: an empty delimiter
    {{}, "_newline_", "#", "$"},    // refused: no delimiter
    {{";;"}, "", "#", "$"},         // refused: an empty line-break token
};

bool HasBlankEnd(std::string_view s) {
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  return !s.empty() && (blank(s.front()) || blank(s.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const Tokens& tokens = kTokens[data[0] % (sizeof kTokens / sizeof kTokens[0])];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::Runtime rt;
  auto* manager = engine::CreateAsset<LocalizationDataManager>("Fuzz");
  manager->ContentDelimiter = tokens.delimiters;
  manager->NewlineToken = tokens.newline;
  manager->CommentCharacter = tokens.comment;
  manager->KeyToken = tokens.key;

  LocalizationTable table;
  std::string why;
  const bool usable = manager->TokensAreUsable(why);
  manager->ParseLanguageText("fuzz", text, table);
  if (!usable && !table.empty()) __builtin_trap();  // refused tokens read nothing
  for (const auto& [key, value] : table) {
    if (key.find('\n') != std::string::npos || key.find('\r') != std::string::npos) __builtin_trap();
    if (HasBlankEnd(key)) __builtin_trap();
    for (const std::string& d : tokens.delimiters)
      if (key.find(d) != std::string::npos || value.find(d) != std::string::npos) __builtin_trap();
    if (value.find('\r') != std::string::npos) __builtin_trap();
  }
  return 0;
}
