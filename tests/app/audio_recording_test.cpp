// The sound as a player hears it: the game's mixed output recorded through SDL's disk audio
// driver while the campaign bot goes from the menu into the first wave and passes it. In the
// recording each shot, each kill, the lake's ambience, the ducks' quacks, the crows' caws, the
// ducks' splashes and the music are found where they were played, at the volume (and on the side) they were played
// at, and no tenth of a second reaches full scale.
// WF_AUDIO_RECORDING=FILE keeps the recording (raw 32-bit float stereo, 44 100 Hz).
#include "app/campaign_bot.h"
#include "engine/audio/mixer_audio.h"
#include "engine/audio/place.h"
#include "engine/audio/synth.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace wf::test {
namespace {

struct Play {
  std::string clip;
  float volume;
  std::uint64_t at;  // frames the device had been handed when the game played it
  audio::Pan pan;    // where it was placed, as the mixer placed it
};

// Passes every play on to the mixer and notes where in its output the sound begins.
class NotingSink : public AudioSink {
 public:
  explicit NotingSink(audio::MixerAudio& mixer) : mixer_(mixer) {}
  void play(const SoundSource& src, const SoundClip& clip, float volume, bool loop) override {
    plays.push_back({clip.name, volume, mixer_.framesMixed(), audio::panOf(src)});
    mixer_.play(src, clip, volume, loop);
  }
  void stop(const SoundSource& src) override { mixer_.stop(src); }
  void setVolume(const SoundSource& src, float volume) override { mixer_.setVolume(src, volume); }
  std::vector<Play> plays;

 private:
  audio::MixerAudio& mixer_;
};

std::vector<float> leftChannel(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<float> left(bytes.size() / (2 * sizeof(float)));
  for (std::size_t i = 0; i < left.size(); ++i)
    std::memcpy(&left[i], bytes.data() + i * 2 * sizeof(float), sizeof(float));
  return left;
}

// How loud `clip` is in the recording near `at`: the least-squares gain of the clip against
// the recording, at the offset where it fits best.
float heardAt(const std::vector<float>& rec, const std::vector<float>& clip, std::uint64_t at,
              std::size_t length) {
  const std::size_t n = std::min(length, clip.size());
  double clipEnergy = 0;
  for (std::size_t i = 0; i < n; ++i) clipEnergy += double(clip[i]) * clip[i];
  if (clipEnergy <= 0) return 0;
  double best = 0;
  float bestGain = 0;
  // The mixer starts a sound in the next buffer it mixes, one or a few buffers on; the same
  // sound played again is never this close.
  const std::int64_t from = std::int64_t(at) - 2048, to = std::int64_t(at) + 8192;
  for (std::int64_t d = std::max<std::int64_t>(0, from); d <= to; ++d) {
    if (std::size_t(d) + n > rec.size()) break;
    double dot = 0;
    for (std::size_t i = 0; i < n; ++i) dot += double(rec[d + i]) * clip[i];
    // The fit that explains most of the recording's energy: dot^2 / clip energy.
    if (dot > 0 && dot * dot / clipEnergy > best) best = dot * dot / clipEnergy, bestGain = float(dot / clipEnergy);
  }
  return bestGain;
}

// Another play of the same clip within the stretch that `p` is looked for in.
bool overlapsItsLike(const std::vector<Play>& plays, const Play& p, std::size_t length) {
  for (const Play& o : plays) {
    if (&o == &p || o.clip != p.clip) continue;
    const std::int64_t apart = std::int64_t(o.at) - std::int64_t(p.at);
    if (std::abs(apart) < std::int64_t(length) + 8192) return true;
  }
  return false;
}

TEST(AudioRecording, AHuntHasEveryShotKillAndTheMusicAtTheirVolumesAndNothingClips) {
  const char* keep = std::getenv("WF_AUDIO_RECORDING");
  const std::string path =
      keep ? keep
           : (std::filesystem::temp_directory_path() /
              ("wf-audio-recording-" + std::to_string(getpid()) + ".raw"))
                 .string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  constexpr float kMusic = 0.5f, kSound = 0.8f;
  std::vector<Play> plays;
  std::string text;
  {
    audio::MixerAudio mixer;
    ASSERT_TRUE(mixer.active()) << "SDL's disk audio driver did not open";
    NotingSink sink(mixer);
    setAudioSink(&sink);
    auto h = std::make_unique<Harness>(HarnessOptions{
        .scene = "MainMenu", .sets = {{"Music", "0.5"}, {"Sound", "0.8"}}});
    std::ostringstream out;
    ASSERT_TRUE(program::attachCampaignBot(h->runtime(), out));
    // The game steps a frame once the device has been handed that frame's sound, so the
    // recording and the game keep the same time.
    double sim = 0, passedAt = -1;
    while (sim < 120 && (passedAt < 0 || sim < passedAt + 3)) {
      const auto want = static_cast<std::uint64_t>((sim + Harness::kFrame) * audio::kRate);
      for (int waited = 0; mixer.framesMixed() < want && waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      h->step();
      sim += Harness::kFrame;
      if (passedAt < 0 && out.str().find("outcome=pass mode=wave level=1 ") != std::string::npos)
        passedAt = sim;
    }
    text = out.str();
    h.reset();
    setAudioSink(nullptr);
    plays = sink.plays;
  }

  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_NE(text.find("outcome=pass mode=wave level=1 "), std::string::npos) << text;

  const std::vector<float> rec = leftChannel(path);
  ASSERT_GT(rec.size(), std::size_t(audio::kRate) * 10) << "a recording of the run";
  // Nothing reaches full scale: every tenth of a second stays under the limiter's ceiling.
  const std::size_t slice = audio::kRate / 10;
  int full = 0, slices = 0;
  float loudest = 0;
  for (std::size_t s = 0; s + slice <= rec.size(); s += slice, ++slices) {
    float peak = 0;
    for (std::size_t i = s; i < s + slice; ++i) peak = std::max(peak, std::fabs(rec[i]));
    loudest = std::max(loudest, peak);
    full += peak >= 0.999f;
  }
  std::cout << "recording: " << slices << " tenth-second slices, " << full
            << " at full scale, loudest " << loudest << "\n";
  EXPECT_EQ(full, 0);
  EXPECT_LE(loudest, audio::MixerAudio::kCeiling + 1e-4f);

  // Each shot, kill, ambience, quack, caw, splash and the music, where and as loud as it was
  // played, on the left channel as the mixer panned it.
  const std::set<std::string> checked{"shot", "duck_death", "music", "ambience_lake", "quack",
                                      "crow", "splash"};
  struct Heard {
    int n = 0, together = 0;  // measured, and played over one another
    float minVolume = 1e9f, maxVolume = 0, minRatio = 1e9f, maxRatio = 0;
  };
  std::map<std::string, std::vector<float>> clips;
  std::map<std::string, Heard> found;
  for (const Play& p : plays) {
    if (!checked.count(p.clip)) continue;
    if (!clips.count(p.clip)) clips[p.clip] = audio::synthesise(p.clip);
    const bool long_ = p.clip == "music" || p.clip.rfind("ambience", 0) == 0;
    const std::size_t length = long_ ? audio::kRate : audio::kRate / 5;
    // The music loop starts with the menu scene, before the menu sets it to the player's
    // volume; the effects are played at it, the far ones below it.
    if (p.clip == "shot" || p.clip == "duck_death" || p.clip == "ambience_lake") {
      EXPECT_FLOAT_EQ(p.volume, kSound) << p.clip;
    } else if (p.clip != "music") {
      EXPECT_LE(p.volume, kSound) << p.clip;
      EXPECT_GT(p.volume, 0.2f * kSound) << p.clip;
    }
    Heard& h = found[p.clip];
    h.minVolume = std::min(h.minVolume, p.volume);
    h.maxVolume = std::max(h.maxVolume, p.volume);
    // Two plays of one clip that overlap cannot be told apart: each fits the pair (three crows
    // may caw in one breath).
    if (overlapsItsLike(plays, p, length)) {
      ++h.together;
      continue;
    }
    const float gain = heardAt(rec, clips[p.clip], p.at, length);
    const float want = (p.clip == "music" ? kMusic : p.volume) * p.pan.left;
    // The limiter may take a little off where sounds meet; no sound is lost or doubled.
    EXPECT_GT(gain, 0.6f * want) << p.clip << " at frame " << p.at;
    EXPECT_LT(gain, 1.3f * want) << p.clip << " at frame " << p.at;
    ++h.n;
    h.minRatio = std::min(h.minRatio, gain / want);
    h.maxRatio = std::max(h.maxRatio, gain / want);
  }
  for (const auto& [clip, h] : found) {
    // How loud the clip itself peaks at the volume it was played: well under full scale.
    float peak = 0;
    for (float v : clips[clip]) peak = std::max(peak, std::fabs(v));
    std::printf("heard: %-14s x%-3d volume %.2f..%.2f  heard/played %.2f..%.2f  peak %.1f dBFS"
                "%s\n",
                clip.c_str(), h.n, h.minVolume, h.maxVolume, h.minRatio, h.maxRatio,
                20 * std::log10(std::max(1e-6f, peak * h.maxVolume)),
                h.together ? ("  (+" + std::to_string(h.together) + " over one another)").c_str()
                           : "");
  }
  std::fflush(stdout);
  EXPECT_GE(found["shot"].n, 3);
  EXPECT_GE(found["duck_death"].n, 3);
  EXPECT_GE(found["music"].n, 1);
  EXPECT_GE(found["ambience_lake"].n, 1);
  EXPECT_GE(found["quack"].n, 2);
  EXPECT_GE(found["crow"].n, 1);
  EXPECT_GE(found["splash"].n, 1);
  if (!keep) std::filesystem::remove(path);
}

}  // namespace
}  // namespace wf::test
