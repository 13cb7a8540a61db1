#include "engine/audio/mixer_audio.h"

#include "engine/audio/alsa_quiet.h"
#include "engine/audio/place.h"
#include "engine/audio/synth.h"
#include "platform/engine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace wf::audio {

namespace {
void logLine(const std::string& s) {
  if (Engine::current()) Engine::current()->log().line(s);
  else SDL_Log("%s", s.c_str());
}
constexpr int kChannels = 32;

// The why goes to the log; the player gets one line.
void reportSilence(const std::string& why) {
  logLine("no sound: " + why);
  std::fprintf(stderr, "wildfowl: no sound device, the game plays silent\n");
}
}  // namespace

MixerAudio::MixerAudio() {
  quietAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reportSilence(SDL_GetError());
    return;
  }
  audioStarted_ = true;
  // No format changes allowed: SDL converts for the device, so the clips are made once in
  // exactly this format. Float, so the sum of the channels keeps its peaks for the limiter.
  if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
    reportSilence(Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  auto t0 = std::chrono::steady_clock::now();
  for (const std::string& name : clipNames()) {
    Clip& c = clips_[name];
    c.pcm = toStereo(synthesise(name));
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                static_cast<Uint32>(c.pcm.size() * sizeof(float)));
  }
  Mix_SetPostMix(&MixerAudio::postMix, this);
  synthMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::postMix(void* self, std::uint8_t* stream, int bytes) {
  auto* me = static_cast<MixerAudio*>(self);
  auto* s = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  // A peak limiter: the gain drops at once to what keeps a peak at the ceiling and comes back
  // to 1 over the release time, so a shot over the music is held under full scale without
  // pumping the music between shots.
  static const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * kRate));
  float g = me->gain_;
  for (int i = 0; i < frames; ++i) {
    float& l = s[2 * i];
    float& r = s[2 * i + 1];
    const float peak = std::max(std::fabs(l), std::fabs(r));
    if (peak * g > kCeiling) g = kCeiling / peak;
    l *= g;
    r *= g;
    g += (1.0f - g) * release;
  }
  me->gain_ = g;
  me->framesMixed_ += static_cast<std::uint64_t>(frames);
}

void MixerAudio::forgetFinished() {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !Mix_Playing(v.channel); }),
                voices_.end());
}

void MixerAudio::play(const SoundSource& src, const SoundClip& clip, float volume, bool loop) {
  if (!open_ || clip.empty()) return;
  auto it = clips_.find(clip.name);
  if (it == clips_.end() || !it->second.chunk) {
    if (unknown_.insert(clip.name).second) logLine("no sound named \"" + clip.name + "\"");
    return;
  }
  forgetFinished();
  // play() restarts the source's own clip; one-shots of other clips overlap it.
  if (clip.name == src.clip.name)
    for (const Voice& v : voices_)
      if (v.source == &src && v.clip == clip.name) Mix_HaltChannel(v.channel);
  forgetFinished();
  int ch = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
  if (ch < 0) return;  // every channel busy: this sound is dropped
  Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  // Set on every play: a channel keeps the panning of the sound it played before.
  const Pan pan = panOf(src);
  Mix_SetPanning(ch, static_cast<Uint8>(pan.left * 255), static_cast<Uint8>(pan.right * 255));
  voices_.push_back({ch, &src, clip.name});
}

void MixerAudio::setVolume(const SoundSource& src, float volume) {
  if (!open_) return;
  forgetFinished();
  for (const Voice& v : voices_)
    if (v.source == &src)
      Mix_Volume(v.channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::stop(const SoundSource& src) {
  if (!open_) return;
  for (const Voice& v : voices_)
    if (v.source == &src) Mix_HaltChannel(v.channel);
  forgetFinished();
}

}  // namespace wf::audio
