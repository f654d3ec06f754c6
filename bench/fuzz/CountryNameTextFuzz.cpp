// libFuzzer target: arbitrary bytes as a country-name text over a few countries, then a draw.
// Nothing may crash or throw; every country gets at most the text's ';' count of names, no name
// carries surrounding white space, and the draw gives names of the lists it came from.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "interface/hud/CountryNameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::LogCapture quiet;
  engine::Runtime rt;
  auto* manager = engine::GameObject::Create("Names")->AddComponent<CountryNameManager>();
  const std::size_t countries = size % 5;
  for (std::size_t i = 0; i < countries; ++i)
    manager->CountryNameDataList.push_back(std::make_shared<CountryNameData>());
  manager->ParseText(text);
  std::size_t separators = 0;
  for (char c : text) separators += c == ';';
  for (const auto& country : manager->CountryNameDataList) {
    if (country->CountryNames.size() > separators) std::abort();
    for (const std::string& name : country->CountryNames)
      if (!name.empty() && (name.front() == ' ' || name.back() == ' ' || name.back() == '\r')) std::abort();
  }
  std::vector<std::string> names;
  std::vector<int> indices;
  manager->GenerateData(static_cast<int>(size % 9) - 1, names, indices);
  if (names.size() != indices.size()) std::abort();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (indices[i] < 0) continue;
    const auto& list = manager->CountryNameDataList[static_cast<std::size_t>(indices[i])]->CountryNames;
    bool found = false;
    for (const std::string& n : list) found = found || n == names[i];
    if (!found) std::abort();
  }
  return 0;
}
