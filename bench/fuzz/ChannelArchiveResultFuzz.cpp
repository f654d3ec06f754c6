// libFuzzer target: arbitrary bytes as the channel SDK's archive result, read by the test panel's
// archive handler. Nothing may crash or throw; the handler logs the two game-data lines with the
// text, then either the two archived-data lines or exactly one error.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/runtime/Runtime.h"
#include "shipped/release/devtools/ChannelTestPanels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::LogCapture log;
  engine::Runtime rt;
  OtherPanel::LogArchiveResult(text);
  const auto& e = log.entries();
  if (e.size() < 3 || e[0].text != "游戏数据" + text || e[1].text != "Game data" + text) std::abort();
  const bool archived = e.size() == 4 && e[2].level == engine::LogLevel::Info &&
                        e[2].text.rfind("存档数据", 0) == 0 && e[3].text.rfind("archived data", 0) == 0;
  const bool refused = e.size() == 3 && e[2].level == engine::LogLevel::Error;
  if (!archived && !refused) std::abort();
  return 0;
}
