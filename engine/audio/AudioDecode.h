// Decoding sound files into interleaved float samples: a WAV reader of our own and Ogg Vorbis
// through stb_vorbis. Both check every size and count before they trust it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Decoded sound: interleaved samples in [−1, 1].
struct DecodedAudio {
  /// Interleaved channels per frame, 1–8.
  int channels = 0;
  /// Frames per second.
  int frequency = 0;
  /// `frames × channels` samples.
  std::vector<float> samples;
  /// Frames (samples per channel).
  int frames() const {
    return channels > 0 ? static_cast<int>(samples.size() / static_cast<std::size_t>(channels)) : 0;
  }
};

/// RIFF WAVE with PCM 8, 16, 24 or 32-bit integers, or 32-bit floats (plain or extensible
/// format). False with a reason in `error` for anything malformed or unsupported.
bool DecodeWav(const std::uint8_t* data, std::size_t size, DecodedAudio& out, std::string& error);
/// Ogg Vorbis. False with a reason in `error` when the stream cannot be decoded.
bool DecodeOgg(const std::uint8_t* data, std::size_t size, DecodedAudio& out, std::string& error);
/// Picks the decoder from the file's signature ("RIFF" or "OggS").
bool DecodeAudio(const std::vector<std::uint8_t>& bytes, DecodedAudio& out, std::string& error);

}  // namespace engine
