// Layer names and masks over the project's layer table.
#include "engine/object/LayerMask.h"


namespace engine {

namespace {
// Returned by reference, so SetSource assigns the same pointer that Get reads; null means none is
// installed.
LayerNames::Source& InstalledSource() {
  static LayerNames::Source source = nullptr;
  return source;
}
}  // namespace

const std::array<std::string, 32>& LayerNames::Get() {
  if (Source source = InstalledSource()) return source();
  // Slots 6 to 31 are value-initialized to empty strings, like slot 3.
  static const std::array<std::string, 32> builtIn = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return builtIn;
}

void LayerNames::SetSource(Source source) { InstalledSource() = source; }

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed layers hold "", so an empty name would otherwise match the first of them, layer 3 in
  // the built-in table.
  if (name.empty()) return -1;
  const auto& layers = LayerNames::Get();
  for (int i = 0; i < static_cast<int>(layers.size()); ++i)
    if (layers[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return "";
  return LayerNames::Get()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  std::uint32_t bits = 0;
  for (const std::string& n : names) {
    int layer = NameToLayer(n);
    // Built-in "Water" and "UI" give 16 | 32 = 48. The shift is unsigned because layer 31 reaches
    // the top bit.
    if (layer >= 0) bits |= std::uint32_t(1) << layer;
  }
  return static_cast<int>(bits);
}

}  // namespace engine
