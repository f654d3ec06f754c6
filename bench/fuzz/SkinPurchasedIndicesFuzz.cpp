// libFuzzer target: arbitrary bytes as a saved list of purchased skin indices; the first byte
// picks the number of skins. Every index read lies in the list, and the list written back from
// them reads back to the same indices.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "interface/progression/SkinRuntimePurchaseManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int skins = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string skipped;
  const std::vector<int> indices = SkinRuntimePurchaseManager::ParsePurchasedIndices(text, skins, &skipped);
  std::set<int> owned;
  for (int i : indices) {
    if (i < 0 || i >= skins) __builtin_trap();
    owned.insert(i);
  }
  std::string saved;
  for (int i : owned) saved += (saved.empty() ? "" : "_") + std::to_string(i);
  std::string skippedAgain;
  const std::vector<int> again =
      SkinRuntimePurchaseManager::ParsePurchasedIndices(saved, skins, &skippedAgain);
  if (std::set<int>(again.begin(), again.end()) != owned || again.size() != owned.size()) __builtin_trap();
  if (!owned.empty() && !skippedAgain.empty()) __builtin_trap();
  return 0;
}
