// The WAV chunk reader and the Ogg Vorbis bridge to stb_vorbis.
#include "engine/audio/AudioDecode.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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

namespace {

// Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, no reflection, over the page with its checksum
// field zeroed.
std::uint32_t OggCrc(const std::uint8_t* page, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFF];
  }
  return crc;
}

// Walks the stream page by page: every page with its capture pattern and a checksum that matches. The
// system's Vorbis decoder trusts what it reads; a damaged file stops here with a reason instead. A stream
// cut short keeps its whole pages: `size` becomes their length.
bool OggPagesIntact(const std::uint8_t* data, std::size_t& size, std::string& error) {
  std::size_t at = 0;
  int pages = 0;
  while (at < size) {
    if (size - at < 27 || std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0)
      return error = "the Ogg stream is damaged at byte " + std::to_string(at), false;
    const std::size_t segments = data[at + 26];
    std::size_t body = 0;
    if (size - at >= 27 + segments)
      for (std::size_t i = 0; i < segments; ++i) body += data[at + 27 + i];
    const std::size_t length = 27 + segments + body;
    if (size - at < length) break;  // cut short: the whole pages before stay
    const std::uint32_t stored =
        static_cast<std::uint32_t>(data[at + 22]) | static_cast<std::uint32_t>(data[at + 23]) << 8 |
        static_cast<std::uint32_t>(data[at + 24]) << 16 | static_cast<std::uint32_t>(data[at + 25]) << 24;
    if (OggCrc(data + at, length) != stored) {
      // A damaged page ends the stream: the whole pages before it still play.
      if (pages == 0)
        return error = "the Ogg page at byte " + std::to_string(at) + " fails its checksum", false;
      break;
    }
    at += length;
    ++pages;
  }
  if (pages == 0) return error = "the Ogg stream holds no page", false;
  size = at;
  return true;
}

}  // namespace

bool DecodeOgg(const std::uint8_t* data, std::size_t size, DecodedAudio& out, std::string& error) {
  out = DecodedAudio();
  if (!data || size < 4 || size > static_cast<std::size_t>(INT_MAX))
    return error = "not an Ogg Vorbis stream", false;
  if (!OggPagesIntact(data, size, error)) return false;  // may shorten `size` to the whole pages
  // The decoder works inside an arena of ours: some of its error paths lose what they allocate for
  // themselves, which a malformed file would turn into a leak per load. Too small an arena is retried
  // larger, up to a bound no real clip needs.
  std::vector<char> arena;
  stb_vorbis* v = nullptr;
  int code = 0;
  for (std::size_t bytes = std::size_t(256) << 10; bytes <= (std::size_t(32) << 20) && !v; bytes *= 4) {
    arena.assign(bytes, 0);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    code = 0;
    v = stb_vorbis_open_memory(data, static_cast<int>(size), &code, &alloc);
    if (!v && code != VORBIS_outofmem) break;
  }
  if (!v) return error = "the Ogg Vorbis stream cannot be decoded", false;
  const stb_vorbis_info info = stb_vorbis_get_info(v);
  if (info.channels < 1 || info.channels > kMaxChannels || info.sample_rate < 1 ||
      info.sample_rate > static_cast<unsigned>(kMaxFrequency)) {
    stb_vorbis_close(v);
    return error = "unsupported Ogg Vorbis layout", false;
  }
  std::vector<short> chunk(static_cast<std::size_t>(4096) * static_cast<std::size_t>(info.channels));
  for (;;) {
    const int frames = stb_vorbis_get_samples_short_interleaved(v, info.channels, chunk.data(),
                                                                static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    const std::size_t n = static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels);
    for (std::size_t i = 0; i < n; ++i) out.samples.push_back(static_cast<float>(chunk[i]) / 32768.0f);
  }
  stb_vorbis_close(v);
  out.channels = info.channels;
  out.frequency = static_cast<int>(info.sample_rate);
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
