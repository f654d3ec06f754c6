// The cubemap asset's size checks and registration.
#include "engine/render/Cubemap.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {

// Keeps a cubemap's face size within 1 and the maximum: the constructor and setter clamp quietly,
// while the check after loading also logs an error.
Cubemap::Cubemap(int faceSize, TextureFormat format) : format_(format) { set_faceSize(faceSize); }

void Cubemap::set_faceSize(int size) { faceSize_ = std::clamp(size, 1, kMaxFaceSize); }

void Cubemap::AfterLoad() {
  if (faceSize_ >= 1 && faceSize_ <= kMaxFaceSize) return;
  // Saved before clamping so the message can show both values: a loaded 0 is reported as outside
  // the range, using 1.
  const int given = faceSize_;
  set_faceSize(given);
  Log::Error("Cubemap '" + name() + "': face size " + std::to_string(given) + " is outside 1.." +
             std::to_string(kMaxFaceSize) + "; using " + std::to_string(faceSize_));
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Cubemap) {
  using C = engine::Cubemap;
  type.Base<engine::Asset>();
  type.Field("faceSize", &C::faceSize_);
  type.Field("format", &C::format_);
  type.AfterLoad(&C::AfterLoad);
}
