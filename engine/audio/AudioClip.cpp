// Making, decoding and loading sound clips.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioDecode.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/object/Destroy.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Builds clips from a size, from bytes in memory, from a content file or from a resource. Each
// route checks or decodes its input before calling CreateAsset, so a failure logs an error and
// returns null without creating an asset. LoadFromContent hands its bytes to FromBytes, while the
// resource loader decodes by itself and reports the shown path. Successful routes end in Assign,
// which sets the layout and the samples together; SetData and GetData then turn frame offsets into
// indexes in that buffer.
AudioClip* AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
  if (lengthSamples < 1 || channels < 1 || channels > 8 || frequency < 1 || frequency > 768000) {
    Log::Error("AudioClip: cannot create '" + name + "' with " + std::to_string(lengthSamples) +
               " samples, " + std::to_string(channels) + " channels at " + std::to_string(frequency) +
               " Hz.");
    return nullptr;
  }
  auto* clip = CreateAsset<AudioClip>(name);
  clip->Assign(
      channels, frequency,
      std::vector<float>(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f));
  return clip;
}

AudioClip* AudioClip::FromBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  DecodedAudio decoded;
  std::string error;
  if (!DecodeAudio(bytes, decoded, error)) {
    Log::Error("AudioClip: cannot decode '" + name + "': " + error + ".");
    return nullptr;
  }
  auto* clip = CreateAsset<AudioClip>(name);
  // The sample buffer is moved into the clip, so decoded.samples must not be read after this.
  clip->Assign(decoded.channels, decoded.frequency, std::move(decoded.samples));
  return clip;
}

namespace {
// Sound files under the resources load as clips, named after the file.
Object* LoadClipResource(const std::string& name, const std::string& bytes, const std::string& shownPath) {
  DecodedAudio decoded;
  std::string error;
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  if (!DecodeAudio(data, decoded, error)) {
    Log::Error(shownPath + ": not a sound clip: " + error + ".");
    return nullptr;
  }
  auto* clip = CreateAsset<AudioClip>(name);
  clip->Assign(decoded.channels, decoded.frequency, std::move(decoded.samples));
  return clip;
}
// These constants exist for their initializers, which register the loader during static
// initialization. Both extensions share one function because DecodeAudio chooses the format by
// signature.
const bool kWavLoader = Resources::AddLoader(".wav", &LoadClipResource);
const bool kOggLoader = Resources::AddLoader(".ogg", &LoadClipResource);
}  // namespace

AudioClip* AudioClip::LoadFromContent(const std::string& relativePath) {
  std::string path, error;
  if (!ResolveContentPath(relativePath, path, error)) {
    Log::Error("AudioClip: refused to load '" + relativePath + "': " + error + ".");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("AudioClip: no sound file at '" + relativePath + "'.");
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration. An empty file
  // gives an empty vector, which DecodeAudio rejects.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(std::filesystem::path(relativePath).stem().string(), bytes);
}

bool AudioClip::SetData(const std::vector<float>& samples, int offsetSamples) {
  if (offsetSamples < 0) return false;
  std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  // The offset counts frames but samples.size() counts single floats. A stereo clip of 100 frames
  // holds 200 floats, so offset 90 starts at 180 and leaves room for 20. Testing start first keeps
  // the unsigned subtraction from wrapping.
  if (start > data_.size() || samples.size() > data_.size() - start) return false;
  std::copy(samples.begin(), samples.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
  return true;
}

bool AudioClip::GetData(std::vector<float>& out, int offsetSamples) const {
  if (offsetSamples < 0) return false;
  std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
  // The size of out decides how much is read; there is no partial read, so a request past the end
  // leaves out untouched.
  if (start > data_.size() || out.size() > data_.size() - start) return false;
  std::copy(data_.begin() + static_cast<std::ptrdiff_t>(start),
            data_.begin() + static_cast<std::ptrdiff_t>(start + out.size()), out.begin());
  return true;
}

// Checks nothing itself: callers must pass a validated layout and whole frames, since samples()
// drops an incomplete last frame.
void AudioClip::Assign(int channels, int frequency, std::vector<float> samples) {
  channels_ = channels;
  frequency_ = frequency;
  data_ = std::move(samples);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::AudioClip) { type.Base<engine::Object>(); }
