// libFuzzer target: arbitrary bytes to engine::Json. Nothing may crash or throw, and a value that
// parses must write (compact and indented) to text that parses back to the same value.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/data/Json.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::Json::Parse(text);
  if (!parsed) {
    if (parsed.error.empty()) __builtin_trap();
    return 0;
  }
  for (bool pretty : {false, true}) {
    auto again = engine::Json::Parse(parsed.value.Dump(pretty));
    if (!again || again.value != parsed.value) __builtin_trap();
  }
  return 0;
}
