// The synthesised sounds and the mixer's soft failure.
#include "engine/audio/mixer_audio.h"
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wf::test {
namespace {

// Checks that each listed clip name synthesises to finite samples of bounded length and peak, that
// an unlisted name gives an empty buffer, and that conversion to 16-bit stereo saturates. The
// mixer tests choose an SDL driver through the environment before they construct the mixer,
// because construction decides whether it is active. The inner scope ends the mixer's life before
// the variable is removed.
TEST(Synth, EveryClipTheGameNamesIsAudibleAndInRange) {
  // name, shortest and longest length in seconds
  const struct {
    const char* name;
    float minLen, maxLen;
  } clips[] = {{"shot", 0.2f, 1.5f},  {"reload", 0.2f, 1.5f},  {"click", 0.01f, 0.3f},
               {"quack", 0.2f, 1.0f}, {"duck_death", 0.3f, 2.0f}, {"crow", 0.3f, 2.0f},
               {"whistle", 0.3f, 2.0f}, {"splash", 0.3f, 2.0f}, {"pass", 0.5f, 3.0f},
               {"fail", 0.5f, 3.0f},  {"music", 8.0f, 60.0f}};
  for (const auto& c : clips) {
    std::vector<float> s = audio::synthesise(c.name);
    float len = static_cast<float>(s.size()) / audio::kRate;
    EXPECT_GE(len, c.minLen) << c.name;
    EXPECT_LE(len, c.maxLen) << c.name;
    float peak = 0;
    for (float v : s) {
      // A NaN compares false in std::max, so the peak would stay unchanged and hide it; hence the
      // separate check.
      ASSERT_TRUE(std::isfinite(v)) << c.name;
      peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.05f) << c.name << " is silent";
    EXPECT_LE(peak, 1.0f) << c.name << " would clip";
  }
  EXPECT_TRUE(audio::synthesise("no such sound").empty());
}

TEST(Synth, StereoConversionClampsInsteadOfWrapping) {
  std::vector<std::int16_t> out = audio::toStereo16({0.0f, 2.0f, -2.0f});
  // Input i fills outputs 2i and 2i+1, left and right alike: 2.0 lands at 2 and 3, -2.0 at 4 and
  // 5. A wrong size must stop here, before the indexing below.
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0], 0);
  EXPECT_GT(out[2], 30000);
  EXPECT_EQ(out[2], out[3]);
  EXPECT_LT(out[4], -30000);
}

TEST(Mixer, WithoutAnAudioDeviceItStaysSilentAndHarmless) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    audio::MixerAudio mixer;
    EXPECT_FALSE(mixer.active());
    SoundSource src;
    src.clip = {"shot"};
    mixer.play(src, src.clip, 1.0f, false);
    mixer.stop(src);
  }
  unsetenv("SDL_AUDIODRIVER");
}

TEST(Mixer, OnADeviceItPlaysAndStopsSources) {
  // SDL's dummy driver consumes sound without hardware, so the real mixer path runs here.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    audio::MixerAudio mixer;
    if (!mixer.active()) GTEST_SKIP() << "no dummy audio driver in this SDL";
    SoundSource music, gun;
    music.clip = {"music"};
    gun.clip = {"shot"};
    mixer.play(music, music.clip, 0.5f, true);
    mixer.play(gun, gun.clip, 1.0f, false);
    mixer.play(gun, gun.clip, 1.0f, false);  // restarts, does not pile up
    // Nothing is asserted for an unknown name; the call only has to return.
    mixer.play(gun, SoundClip{"unknown clip"}, 1.0f, false);
    mixer.stop(music);
    mixer.stop(gun);
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace wf::test
