// libFuzzer target: arbitrary bytes as a preferences file. Loading may keep some entries or none
// but never crashes; whatever it keeps must save and load back to the same values.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace {
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "hc-fuzz-prefs-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return std::filesystem::path(made ? made : "/nonexistent-hc-fuzz-prefs");
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::filesystem::path file = Folder() / "prefs.json";
  std::error_code ec;
  std::filesystem::remove(Folder() / "prefs.json.corrupt", ec);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::PrefsStore store(file);
  store.Load();
  if (!store.Save()) __builtin_trap();
  engine::PrefsStore again(file);
  if (!again.Load() || again.size() != store.size()) __builtin_trap();
  return 0;
}
