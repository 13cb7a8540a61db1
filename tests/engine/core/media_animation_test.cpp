// Animation playback on the scaled clock, animator speed and hold, and the sound log.
#include "engine/core/services.h"
#include "platform/media.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

class Animation : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = &e.create("Duck");
    anim = &obj->add<AnimationPlayer>();
    // The fields are the name, the length in seconds and whether the clip loops.
    anim->addClip({"fly", 1.0f, true});
    anim->addClip({"death", 0.5f, false});
    anim->addClip({"fallen", 0.4f, false});
    e.step(0.01f);
  }
  // Steps in slices of 0.05 s. The small tolerance keeps rounding in t from adding a slice, so 0.3
  // s gives six steps and not seven.
  void run(float seconds) {
    for (float t = 0; t < seconds - 1e-6f; t += 0.05f) e.step(0.05f);
  }
  Engine e;
  SceneObject* obj;
  AnimationPlayer* anim;
};

TEST_F(Animation, OneShotEndsAndQueuedClipFollows) {
  anim->play("death");
  anim->playQueued("fallen");
  EXPECT_FLOAT_EQ(anim->length("death"), 0.5f);
  // After 0.3 s the 0.5 s clip is still running. At 0.6 s it has ended and the queued clip is
  // about 0.1 s in, so 0.5 s more takes that 0.4 s clip past its end.
  run(0.3f);
  EXPECT_TRUE(anim->isPlaying("death"));
  run(0.3f);
  EXPECT_TRUE(anim->isPlaying("fallen"));
  run(0.5f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->phase(), 1.0f);
}

TEST_F(Animation, LoopsWrapAndAnimatorScalesOrHolds) {
  auto& animator = obj->add<Animator>();
  animator.speed = 2.0f;
  anim->play("fly");
  run(0.75f);  // 1.5 s of clip time
  EXPECT_NEAR(anim->phase(), 0.5f, 1e-3);
  // A disabled animator holds the pose: the phase stays where it was and the clip still counts as
  // playing. It does not fall back to normal speed.
  animator.setEnabled(false);
  run(0.5f);
  EXPECT_NEAR(anim->phase(), 0.5f, 1e-3);
  EXPECT_TRUE(anim->isPlaying("fly"));
}

TEST_F(Animation, UnknownClipsLogAndLeaveThePlayerAlone) {
  e.log().startCapture();
  anim->play("fly");
  // The failed call must not stop or replace the clip that is already running.
  anim->play("swim");
  EXPECT_TRUE(anim->isPlaying("fly"));
  EXPECT_FLOAT_EQ(anim->length("swim"), 0.0f);
  EXPECT_TRUE(e.log().contains("has no clip swim"));
}

// Keeps the clip names in order and a count of stops. Volume and object are checked through
// soundLog() instead.
class CountingSink : public AudioSink {
 public:
  void play(const SoundSource&, const SoundClip& c, float, bool) override { played.push_back(c.name); }
  void stop(const SoundSource&) override { ++stops; }
  std::vector<std::string> played;
  int stops = 0;
};

TEST(Sound, EveryPlayIsLoggedAndForwarded) {
  Engine e;
  CountingSink sink;
  // The sink is a local declared after the engine and so is destroyed first. It is taken out again
  // below before either goes away.
  setAudioSink(&sink);
  auto& o = e.create("Gun");
  auto& src = o.add<SoundSource>();
  src.clip = {"shot"};
  src.volume = 0.5f;
  auto& music = e.create("BackgroundMusic").add<SoundSource>();
  music.clip = {"music"};
  music.loop = true;
  music.playOnStart = true;
  // The music starts by itself in this step, which is why it is logged ahead of the gun's sounds.
  e.step(0.02f);
  src.play();
  src.playOneShot({"reload"});
  src.stop();
  setAudioSink(nullptr);
  // The entries are music, shot, reload and the stop. The assert guards the indexing that follows.
  ASSERT_EQ(soundLog().size(), 4u);
  EXPECT_EQ(soundLog()[0].clip, "music");
  EXPECT_EQ(soundLog()[1].object, "Gun");
  // Entry 2 is the one-shot reload, which takes the source's volume although its clip is not the
  // source's own.
  EXPECT_FLOAT_EQ(soundLog()[2].volume, 0.5f);
  EXPECT_TRUE(soundLog()[3].stop);
  EXPECT_EQ(sink.played, (std::vector<std::string>{"music", "shot", "reload"}));
  EXPECT_EQ(sink.stops, 1);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(src.isPlaying());
}

TEST(Sound, TheLogKeepsTheLatestSoundsAndStaysBoundedOverALongRun) {
  Engine e;
  auto& src = e.create("Gun").add<SoundSource>();
  for (int i = 0; i < 50000; ++i) src.playOneShot({"shot" + std::to_string(i % 10)});
  src.playOneShot({"last"});
  // The two limits together show that trimming drops old entries in bulk but keeps at least 4096
  // of the 50,001 plays, the newest among them.
  EXPECT_LE(soundLog().size(), 8192u);
  EXPECT_GE(soundLog().size(), 4096u);
  EXPECT_EQ(soundLog().back().clip, "last");
}

}  // namespace
}  // namespace wf::test
