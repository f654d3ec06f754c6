// Country-name text parsing and the name draws.
#include "interface/hud/CountryNameManager.h"

#include "core/base/SceneSingleton.h"
#include "engine/data/Asset.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace {
// Turns a semicolon-separated text into name lists per country and deals names from them to
// competitors. ParseText fills the existing entries of CountryNameDataList in place, line by line,
// and GenerateData later draws from those same lists, so the names must be parsed or already
// stored before drawing. Trimming works on views into the text, and the names are copied into
// strings when stored.
std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  const auto first = s.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(ws);
  return s.substr(first, last - first + 1);
}
}  // namespace

engine::Ref<CountryNameManager> CountryNameManager::Instance() {
  return SceneSingleton<CountryNameManager>::Find();
}

// Without an asset the lists stay as they are, so names already stored remain usable.
void CountryNameManager::ParseTextAsset() {
  if (!TextAsset) return;
  ParseText(TextAsset->text());
}

// The nth non-blank line belongs to the nth entry. Surplus lines are ignored, and entries beyond
// the last line keep their old names. "FR; Ann ;Bob" stores "Ann" and "Bob".
void CountryNameManager::ParseText(std::string_view text) {
  std::size_t country = 0;
  std::size_t start = 0;
  // start may equal the size for one last empty pass after a final newline; end + 1 then moves it
  // past the size and ends the loop.
  while (start <= text.size() && country < CountryNameDataList.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // A blank line of a CRLF text is as empty as one of an LF text: neither takes a country's place.
    if (Trim(line).empty()) continue;
    // The index advances before the null check, so an empty slot uses up its line and later
    // countries stay aligned.
    CountryNameData* data = CountryNameDataList[country++].get();
    if (!data) continue;
    data->CountryNames.clear();
    std::size_t field = line.find(';');  // the label before it is the designer's
    while (field != std::string_view::npos) {
      const std::size_t next = line.find(';', field + 1);
      const std::string_view name =
          line.substr(field + 1, (next == std::string_view::npos ? line.size() : next) - field - 1);
      // An empty field is stored as an empty name, so a trailing semicolon adds one to the pool.
      data->CountryNames.emplace_back(Trim(name));
      field = next;
    }
  }
}

// An index of -1, which GenerateData leaves when there are no names, falls in the null case.
engine::Sprite* CountryNameManager::GetImageForCountryIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(CountryNameDataList.size())) return nullptr;
  const auto& data = CountryNameDataList[static_cast<std::size_t>(index)];
  return data ? data->CountrySprite.get() : nullptr;
}

void CountryNameManager::GenerateData(int count, std::vector<std::string>& carNames,
                                      std::vector<int>& carCountryIndices) const {
  carNames.clear();
  carCountryIndices.clear();
  if (count <= 0) return;
  // A stride larger than any one country's list, so a code splits back into country and name.
  long long stride = static_cast<long long>(CountryNameDataList.size());
  for (const auto& data : CountryNameDataList)
    if (data) stride += static_cast<long long>(data->CountryNames.size());
  std::vector<long long> all;
  for (std::size_t j = 0; j < CountryNameDataList.size(); ++j) {
    if (!CountryNameDataList[j]) continue;
    for (std::size_t k = 0; k < CountryNameDataList[j]->CountryNames.size(); ++k)
      all.push_back(static_cast<long long>(j) * stride + static_cast<long long>(k));
  }
  // Both outputs get their full length before the empty check, so callers can index up to count
  // even when no name exists.
  carNames.assign(static_cast<std::size_t>(count), std::string());
  carCountryIndices.assign(static_cast<std::size_t>(count), -1);
  if (all.empty()) {
    // Refilling an empty pool would never give a name.
    engine::Log::Error(
        "CountryNameManager - no country has a name; " + std::to_string(count) + " competitors get no name",
        const_cast<CountryNameManager*>(this));
    return;
  }
  std::vector<long long> pool;
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    // Refilling only when the pool runs out means no entry is drawn twice before all have been
    // drawn once: with 5 names and 7 competitors, two entries repeat.
    if (pool.empty()) pool = all;
    const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    const long long code = pool[static_cast<std::size_t>(pick)];
    pool.erase(pool.begin() + pick);
    const auto country = static_cast<std::size_t>(code / stride);
    carCountryIndices[i] = static_cast<int>(country);
    carNames[i] = CountryNameDataList[country]->CountryNames[static_cast<std::size_t>(code % stride)];
  }
}

ENGINE_REGISTER_TYPE(CountryNameData) {
  type.Field("CountrySprite", &CountryNameData::CountrySprite);
  type.Field("CountryNames", &CountryNameData::CountryNames);
}

ENGINE_REGISTER_TYPE(CountryNameManager) {
  using C = CountryNameManager;
  type.Base<engine::Behaviour>();
  type.Field("TextAsset", &C::TextAsset);
  type.Field("CountryNameDataList", &C::CountryNameDataList);
  // Registered as a method so that parsing can be called by name; ParseText and GenerateData are
  // reached from C++ only.
  type.Method("ParseTextAsset", &C::ParseTextAsset);
}
