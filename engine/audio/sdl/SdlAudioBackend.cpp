// SDL2 output: per-voice resampling with linear interpolation, gain, and a bounded queue lead.
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Turns the mixer's voice views into interleaved stereo floats and queues them on an SDL device.
// Mix sizes a block from the frame's time and the sound still queued, adds every voice into one
// buffer, clamps the sum and queues it. Each voice has a cursor in seconds, set from its view at
// its first mix, moved by the frames mixed and dropped by VoiceEnded.
constexpr int kChannels = 2;
constexpr double kLeadSeconds = 0.05;  // sound queued ahead of the device
constexpr double kMaxLeadSeconds = 0.2;

// One channel of a clip at a fractional frame (linear interpolation); 0 outside the clip.
float SampleAt(const AudioClip& clip, double frame, int channel) {
  const auto& data = clip.data();
  const int channels = clip.channels();
  const int frames = clip.samples();
  if (frame < 0.0 || frames <= 0) return 0.0f;
  int i = static_cast<int>(frame);
  if (i >= frames) return 0.0f;
  // A mono clip feeds both outputs; channels beyond the second are not heard.
  int c = channel < channels ? channel : channels - 1;
  float a =
      data[static_cast<std::size_t>(i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
  // The last frame has no successor to blend with.
  if (i + 1 >= frames) return a;
  float b = data[static_cast<std::size_t>(i + 1) * static_cast<std::size_t>(channels) +
                 static_cast<std::size_t>(c)];
  float f = static_cast<float>(frame - i);
  return a + (b - a) * f;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: no SDL audio (") + SDL_GetError() + "); sound is off.");
      return;
    }
    // Remembered so that the destructor shuts down only a subsystem started here.
    ownsSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No callback is set, which SDL_QueueAudio requires; allowing no changes makes SDL convert, so
  // the format stays as asked.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warning(std::string("Audio: no SDL audio device (") + SDL_GetError() + "); sound is off.");
    return;
  }
  rate_ = have.freq;
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::VoiceEnded(const AudioVoiceView& voice, AudioEndReason) { cursors_.erase(voice.id); }

void SdlAudioBackend::Mix(const std::vector<AudioVoiceView>& voices, float unscaledDelta) {
  if (!device_) return;
  // Bytes to stereo frames, 8 bytes each.
  const double queued = static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * kChannels);
  double want = static_cast<double>(unscaledDelta) * rate_;
  // At 48000 Hz a 1/60 s frame wants 800; with 1000 queued, the 1400 missing from the 2400 lead
  // are added, making 2200.
  if (queued < kLeadSeconds * rate_) want += kLeadSeconds * rate_ - queued;
  if (queued > kMaxLeadSeconds * rate_) want = 0.0;  // the device is behind: let it catch up
  const int frames = static_cast<int>(want);
  if (frames <= 0) return;
  buffer_.assign(static_cast<std::size_t>(frames) * kChannels, 0.0f);

  for (const AudioVoiceView& v : voices) {
    if (!v.clip || v.clip->samples() <= 0) continue;
    auto it = cursors_.find(v.id);
    if (it == cursors_.end()) it = cursors_.emplace(v.id, v.position).first;
    double& cursor = it->second;
    const double length = v.clip->length();
    const double step = static_cast<double>(v.pitch) / rate_;
    // A silent voice skips the sampling but its cursor still moves below, so unmuting resumes at
    // the right place.
    if (v.gain > 0.0f) {
      for (int f = 0; f < frames; ++f) {
        double t = cursor + step * f;
        if (v.loop && length > 0.0) {
          // Wrapped per sample, because a block can cross the loop point.
          t = std::fmod(t, length);
          if (t < 0.0) t += length;
        }
        double frame = t * v.clip->frequency();
        for (int c = 0; c < kChannels; ++c)
          buffer_[static_cast<std::size_t>(f) * kChannels + static_cast<std::size_t>(c)] +=
              v.gain * SampleAt(*v.clip, frame, c);
      }
    }
    cursor += step * frames;
    if (v.loop && length > 0.0) {
      cursor = std::fmod(cursor, length);
      if (cursor < 0.0) cursor += length;
    }
  }
  // Clamped only after all voices are added, since their sum can exceed full scale.
  for (float& s : buffer_) s = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
  // SDL copies the data, so the buffer can be reused next time.
  SDL_QueueAudio(device_, buffer_.data(), static_cast<std::uint32_t>(buffer_.size() * sizeof(float)));
}

}  // namespace engine
