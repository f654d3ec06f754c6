// The WAV chunk reader and the Ogg Vorbis bridge to stb_vorbis.
#include "engine/audio/AudioDecode.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 768000;

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

float SampleAt(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    std::uint32_t u = Le32(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    if (!(f == f)) return 0.0f;  // NaN
    return f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
  }
  switch (bits) {
    case 8:
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(Le16(p))) / 32768.0f;
    case 24: {
      std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                 static_cast<std::uint32_t>(p[1]) << 16 |
                                                 static_cast<std::uint32_t>(p[2]) << 24) >>
                       8;
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(Le32(p))) / 2147483648.0f;
  }
}

}  // namespace

bool DecodeWav(const std::uint8_t* data, std::size_t size, DecodedAudio& out, std::string& error) {
  out = DecodedAudio();
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return error = "not a RIFF WAVE file", false;
  int channels = 0, frequency = 0, bits = 0, blockAlign = 0;
  bool isFloat = false, haveFormat = false;
  const std::uint8_t* samples = nullptr;
  std::size_t sampleBytes = 0;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    std::size_t chunkSize = Le32(chunk + 4);
    std::size_t body = pos + 8;
    std::size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || chunkSize > available) return error = "format chunk is truncated", false;
      const std::uint8_t* f = data + body;
      int format = Le16(f);
      channels = Le16(f + 2);
      std::uint32_t rate = Le32(f + 4);
      blockAlign = Le16(f + 12);
      bits = Le16(f + 14);
      if (format == 0xFFFE) {
        if (chunkSize < 40) return error = "extensible format chunk is truncated", false;
        format = Le16(f + 24);  // the sub-format GUID starts with the plain format code
      }
      if (format != 1 && format != 3)
        return error = "unsupported sample format " + std::to_string(format), false;
      isFloat = format == 3;
      if (channels < 1 || channels > kMaxChannels)
        return error = "unsupported channel count " + std::to_string(channels), false;
      if (rate < 1 || rate > static_cast<std::uint32_t>(kMaxFrequency))
        return error = "unsupported sample rate " + std::to_string(rate), false;
      frequency = static_cast<int>(rate);
      if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return error = "unsupported sample size of " + std::to_string(bits) + " bits", false;
      if (blockAlign != channels * bits / 8) return error = "block size does not match the format", false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Writers that stream sometimes leave the size unset: take what the file holds.
      samples = data + body;
      sampleBytes = chunkSize > available ? available : chunkSize;
      if (haveFormat) break;
    }
    if (chunkSize > available) break;
    pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) return error = "no format chunk", false;
  if (!samples) return error = "no data chunk", false;
  const std::size_t frames = sampleBytes / static_cast<std::size_t>(blockAlign);
  if (frames > static_cast<std::size_t>(INT_MAX) / static_cast<std::size_t>(channels))
    return error = "too many samples", false;
  out.channels = channels;
  out.frequency = frequency;
  out.samples.resize(frames * static_cast<std::size_t>(channels));
  const int bytesPerSample = bits / 8;
  for (std::size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = SampleAt(samples + i * static_cast<std::size_t>(bytesPerSample), bits, isFloat);
  return true;
}

bool DecodeOgg(const std::uint8_t* data, std::size_t size, DecodedAudio& out, std::string& error) {
  out = DecodedAudio();
  if (!data || size < 4 || size > static_cast<std::size_t>(INT_MAX))
    return error = "not an Ogg Vorbis stream", false;
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  int frames = stb_vorbis_decode_memory(data, static_cast<int>(size), &channels, &rate, &pcm);
  if (frames < 0 || !pcm) {
    std::free(pcm);
    return error = "the Ogg Vorbis stream cannot be decoded", false;
  }
  if (channels < 1 || channels > kMaxChannels || rate < 1 || rate > kMaxFrequency) {
    std::free(pcm);
    return error = "unsupported Ogg Vorbis layout", false;
  }
  out.channels = channels;
  out.frequency = rate;
  out.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<float>(pcm[i]) / 32768.0f;
  std::free(pcm);
  return true;
}

bool DecodeAudio(const std::vector<std::uint8_t>& bytes, DecodedAudio& out, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
    return DecodeWav(bytes.data(), bytes.size(), out, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    return DecodeOgg(bytes.data(), bytes.size(), out, error);
  out = DecodedAudio();
  error = "neither a WAV nor an Ogg Vorbis file";
  return false;
}

}  // namespace engine
