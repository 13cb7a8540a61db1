// Plays the sound sources through SDL_mixer. The clips are synthesised when the device opens;
// with no audio device the game stays silent after one log line and nothing else changes.
#pragma once

#include "platform/media.h"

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

 private:
  struct Clip {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel;
    const SoundSource* source;
    std::string clip;
  };
  void forgetFinished();

  bool open_ = false;
  bool audioStarted_ = false;
  double synthMs_ = 0;
  std::map<std::string, Clip> clips_;
  std::vector<Voice> voices_;
  std::set<std::string> unknown_;
};

}  // namespace wf::audio
