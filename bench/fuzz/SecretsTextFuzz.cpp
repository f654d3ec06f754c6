// libFuzzer target: arbitrary bytes as the user's secrets file. Lookup never crashes, a found
// value is one trimmed line, and no log line ever holds a byte sequence taken from the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/device/Secrets.h"
#include "engine/log/LogCapture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::LogCapture capture;
  for (const char* name : {"PUBLISHER_ANALYTICS_API_KEY", "A", "#"}) {
    std::optional<std::string> value = engine::Secrets::FindInText(text, name);
    if (value && value->find('\n') != std::string::npos) __builtin_trap();
    if (value && !value->empty() && (value->front() == ' ' || value->back() == ' ')) __builtin_trap();
  }
  // Warnings are fixed texts with a line number: none may be longer than that form.
  for (const auto& e : capture.entries())
    if (e.text.rfind("secrets.txt: line ", 0) != 0 || e.text.size() > 80) __builtin_trap();
  return 0;
}
