// libFuzzer target: arbitrary bytes as a sound file (the decoder picks WAV or Ogg Vorbis by signature).
// Decoding succeeds or gives a reason, never crashes; what it accepts is consistent with itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::DecodedAudio out;
  std::string error;
  const std::vector<std::uint8_t> bytes(data, data + size);
  if (engine::DecodeAudio(bytes, out, error)) {
    if (out.channels < 1 || out.channels > 8 || out.frequency < 1) std::abort();
    if (out.samples.size() % static_cast<std::size_t>(out.channels) != 0) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
