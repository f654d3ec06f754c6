// libFuzzer target: arbitrary bytes as a reference-shape asset, then scored by a recogniser whose mask
// size comes from the first byte. Nothing may crash, and a loaded reference's count must match its mask.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/DataFile.h"
#include "engine/log/LogCapture.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "levels/painting/ShapeRecognizeDataSO.h"
#include "levels/painting/ShapeRecognizeTextureController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int textureSize = static_cast<int>(data[0]) - 8;  // −8..247: refused sizes included
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  engine::LogCapture quiet;
  engine::Runtime rt;

  auto* ref = dynamic_cast<ShapeRecognizeDataSO*>(engine::DataFile::LoadAssetText(text, "fuzz.json", "fuzz"));
  if (!ref) return 0;
  const auto set =
      std::count_if(ref->Pixels.begin(), ref->Pixels.end(), [](std::uint8_t p) { return p != 0; });
  if (set != ref->PixelCount) std::abort();

  auto* go = engine::GameObject::Create("shapes");
  auto* recogniser = go->AddComponent<ShapeRecognizeTextureController>();
  recogniser->TextureSize = textureSize;
  recogniser->DataSOList.emplace_back(ref);
  recogniser->Start();
  recogniser->_currentStrokeList = {{{0, 0}, {1, 1}, {0, 1}}};
  recogniser->OnStrokeCalculate();
  return 0;
}
