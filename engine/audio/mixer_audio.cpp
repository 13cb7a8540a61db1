#include "engine/audio/mixer_audio.h"

#include "engine/audio/synth.h"
#include "platform/engine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>

namespace wf::audio {

namespace {
void logLine(const std::string& s) {
  if (Engine::current()) Engine::current()->log().line(s);
  else SDL_Log("%s", s.c_str());
}
constexpr int kChannels = 32;
}  // namespace

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logLine(std::string("no sound: ") + SDL_GetError());
    return;
  }
  audioStarted_ = true;
  // No format changes allowed: SDL converts for the device, so the clips are made once in
  // exactly this format.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    logLine(std::string("no sound: ") + Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  auto t0 = std::chrono::steady_clock::now();
  for (const std::string& name : clipNames()) {
    Clip& c = clips_[name];
    c.pcm = toStereo16(synthesise(name));
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                static_cast<Uint32>(c.pcm.size() * sizeof(std::int16_t)));
  }
  synthMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : clips_)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
