// Sound assets: decoded samples of a WAV or Ogg Vorbis file (or made in code), owned by the runtime.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

/// A decoded sound. Made through `Create`, `FromBytes` or `LoadFromContent`, which hand it to
/// the runtime; destroyed with `Destroy` or at teardown.
class AudioClip : public Object {
 public:
  /// An empty clip (use the factories, which hand the clip to the runtime).
  AudioClip() = default;

  /// A silent clip of `lengthSamples` frames; null (and an error log) for a non-positive size,
  /// a channel count outside 1–8 or a frequency outside 1–768000.
  static AudioClip* Create(const std::string& name, int lengthSamples, int channels, int frequency);
  /// Decodes WAV or Ogg Vorbis bytes; null with an error log naming `name` when they are malformed.
  static AudioClip* FromBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
  /// Loads a .wav or .ogg file under the content folder (named after the file's stem); null with
  /// an error log for a path outside the folder, a missing file or bad contents.
  static AudioClip* LoadFromContent(const std::string& relativePath);

  /// Seconds of sound: `samples() / frequency()`.
  float length() const {
    return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.0f;
  }
  /// Frames (samples per channel).
  int samples() const {
    return channels_ > 0 ? static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)) : 0;
  }
  /// Interleaved channels, 1–8.
  int channels() const { return channels_; }
  /// Frames per second.
  int frequency() const { return frequency_; }
  /// Interleaved samples in [−1, 1].
  const std::vector<float>& data() const { return data_; }
  /// Copies interleaved samples into the clip from frame `offsetSamples` on; false (nothing
  /// copied) when they would run past the end or the offset is negative.
  bool SetData(const std::vector<float>& samples, int offsetSamples);
  /// Fills `out` (sized by the caller) with interleaved samples from frame `offsetSamples`; false when out of
  /// range.
  bool GetData(std::vector<float>& out, int offsetSamples) const;

  /// Replaces the whole contents (used by the loaders).
  void Assign(int channels, int frequency, std::vector<float> samples);

 private:
  int channels_ = 1;
  int frequency_ = 44100;
  std::vector<float> data_;
};

}  // namespace engine
