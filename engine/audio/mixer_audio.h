// Plays the sound sources through SDL_mixer. The clips are synthesised when the device opens;
// with no audio device the game stays silent after one log line and nothing else changes.
// Each sound is panned by where its source is (engine/audio/place.h). The channels are mixed
// in 32-bit float, so their sum never clips on the way, and a peak limiter on the mixed output
// keeps it under full scale when several loud sounds meet (a shot over the music); quiet
// passages pass unchanged.
#pragma once

#include "platform/media.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace wf::audio {

class MixerAudio : public AudioSink {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool active() const { return open_; }
  void play(const SoundSource& src, const SoundClip& clip, float volume, bool loop) override;
  void stop(const SoundSource& src) override;
  void setVolume(const SoundSource& src, float volume) override;
  // Milliseconds spent making the clips.
  double synthMillis() const { return synthMs_; }
  // Sample frames the device has been handed since it opened (the position of what plays now
  // in a recording of the output).
  std::uint64_t framesMixed() const { return framesMixed_.load(); }
  // The limiter's ceiling (of full scale 1) and how fast it lets go after a peak.
  static constexpr float kCeiling = 0.89f;  // -1 dBFS
  static constexpr float kReleaseSeconds = 0.15f;

 private:
  struct Clip {
    std::vector<float> pcm;  // interleaved stereo
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel;
    const SoundSource* source;
    std::string clip;
  };
  void forgetFinished();
  // SDL_mixer's post-mix step, on the audio thread: the limiter and the frame count.
  static void postMix(void* self, std::uint8_t* stream, int bytes);

  bool open_ = false;
  bool audioStarted_ = false;
  double synthMs_ = 0;
  std::map<std::string, Clip> clips_;
  std::vector<Voice> voices_;
  std::set<std::string> unknown_;
  std::atomic<std::uint64_t> framesMixed_{0};
  float gain_ = 1;  // the limiter's gain now; the audio thread's alone
};

}  // namespace wf::audio
