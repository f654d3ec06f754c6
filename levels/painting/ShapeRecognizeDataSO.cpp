// Reference shapes.
#include "levels/painting/ShapeRecognizeDataSO.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps the pixel count of a reference mask in step with its pixels and decides whether the mask
// can be scored. Loading recounts first, so the usability check and the recogniser, which divides
// its score by the count, work with the real number.
void ShapeRecognizeDataSO::CalculateCount() {
  PixelCount =
      static_cast<int>(std::count_if(Pixels.begin(), Pixels.end(), [](std::uint8_t p) { return p != 0; }));
}

void ShapeRecognizeDataSO::OnAfterLoad() {
  // Must be read before the recount, which overwrites the field.
  const int stored = PixelCount;
  CalculateCount();
  if (stored != PixelCount)
    engine::Log::Warning("ShapeRecognizeDataSO '" + name() + "' - PixelCount " + std::to_string(stored) +
                             " does not match its Pixels; " + std::to_string(PixelCount) + " is used",
                         this);
}

bool ShapeRecognizeDataSO::IsUsable(int textureSize) const {
  // Both factors are widened before multiplying, so the product is not formed in int. A side of 16
  // asks for 256 entries.
  const std::size_t wanted = static_cast<std::size_t>(textureSize) * static_cast<std::size_t>(textureSize);
  if (Pixels.size() != wanted) {
    engine::Log::Error("ShapeRecognizeDataSO '" + name() + "' - Pixels holds " +
                           std::to_string(Pixels.size()) + " entries, not " + std::to_string(wanted) +
                           "; the reference is skipped",
                       this);
    return false;
  }
  // A mask of zeros has the right length but would make the recogniser divide by 0.
  if (PixelCount <= 0) {
    engine::Log::Error(
        "ShapeRecognizeDataSO '" + name() + "' - the mask has no pixels; the reference is skipped", this);
    return false;
  }
  return true;
}

ENGINE_REGISTER_TYPE(ShapeRecognizeDataSO) {
  using C = ShapeRecognizeDataSO;
  type.Base<engine::Asset>();
  type.Field("Name", &C::Name);
  type.Field("Pixels", &C::Pixels);
  type.Field("PixelCount", &C::PixelCount);
  type.Method("CalculateCount", &C::CalculateCount);
  type.AfterLoad(&C::OnAfterLoad);
}
