// The viewer's sound output: mixes the mixer's voices each frame and queues them on an SDL2
// audio device from the main thread (no audio callback thread touches engine state).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays the voices through SDL2. Install it with `AudioSystem::Current().SetBackend(...)`.
class SdlAudioBackend : public AudioBackend {
 public:
  /// Opens the default output device (48 kHz stereo floats). Without a device it stays silent
  /// (`ok()` false) after one warning.
  SdlAudioBackend();
  /// Closes the device.
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  /// True when a device is open.
  bool ok() const { return device_ != 0; }
  /// Frames per second of the device.
  int rate() const { return rate_; }

  /// Forgets the voice's playback position.
  void VoiceEnded(const AudioVoiceView& voice, AudioEndReason reason) override;
  /// Mixes `unscaledDelta` seconds of every voice (more when the device runs short) and queues them.
  void Mix(const std::vector<AudioVoiceView>& voices, float unscaledDelta) override;

 private:
  std::uint32_t device_ = 0;
  int rate_ = 48000;
  bool ownsSubsystem_ = false;
  // Each voice's own playback position in seconds: the device, not the frame clock, is the truth for sound.
  std::unordered_map<std::uint64_t, double> cursors_;
  std::vector<float> buffer_;
};

}  // namespace engine
