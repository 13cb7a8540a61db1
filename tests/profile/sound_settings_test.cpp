// The sound and music settings: on and off buttons with their sliders, toggles that set 0 or 1,
// sliders that set any volume, music following at once and clicks played at the stored volume.
#include "economy_fixture.h"

#include "platform/media.h"
#include "platform/prefs.h"

namespace wf::test {
namespace {

const std::string kPanel = "SoundPanel/";

class SoundSettings : public EconomyTest {
 protected:
  float stored(const std::string& k) { return h->prefs().getFloat(k); }
  float musicVolume() { return h->findPath("BackgroundMusic")->get<SoundSource>()->volume; }
  float slider(const std::string& kind) {
    return h->get<Slider>(kPanel + kind + "Slider")->value;
  }
};

TEST_F(SoundSettings, ToggleGoesToZeroAndBackToFullNotToTheOldValue) {
  open(menuProfile({{"Sound", "0.4"}}));
  press("MainMenuPanel/TopBar/SettingButton");
  ASSERT_EQ(h->currentScreen(), "SoundPanel");
  EXPECT_EQ(backOf("SoundPanel"), "MainMenuPanel");
  EXPECT_TRUE(h->shown(kPanel + "SoundOnButton"));
  EXPECT_FALSE(h->shown(kPanel + "SoundOffButton"));
  EXPECT_TRUE(h->shown(kPanel + "SoundSlider"));
  EXPECT_FLOAT_EQ(slider("Sound"), 0.4f);
  press(kPanel + "SoundOnButton");
  EXPECT_EQ(stored("Sound"), 0.0f);
  EXPECT_FALSE(h->shown(kPanel + "SoundSlider"));
  EXPECT_TRUE(h->shown(kPanel + "SoundOffButton"));
  soundLog().clear();
  press(kPanel + "SoundOffButton");
  EXPECT_EQ(stored("Sound"), 1.0f);
  EXPECT_TRUE(h->shown(kPanel + "SoundSlider"));
  EXPECT_FLOAT_EQ(slider("Sound"), 1.0f);
  // The press clicked at volume 0; the sound coming back is heard once more at full volume.
  ASSERT_FALSE(soundLog().empty());
  EXPECT_EQ(soundLog().back().clip, "click");
  EXPECT_EQ(soundLog().back().volume, 1.0f);
  press(kPanel + "BackButton");
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
}

TEST_F(SoundSettings, TheMusicFollowsItsSliderAndToggleAtOnce) {
  open();
  press("MainMenuPanel/TopBar/SettingButton");
  ASSERT_EQ(h->drag(kPanel + "MusicSlider", Vec2(-195, 0)), PressResult::Clicked);  // 3/4 of 260
  EXPECT_NEAR(slider("Music"), 0.25f, 0.001);
  EXPECT_NEAR(musicVolume(), 0.25f, 0.001);
  EXPECT_NEAR(stored("Music"), 0.25f, 0.001);
  press(kPanel + "MusicOnButton");
  EXPECT_EQ(musicVolume(), 0.0f);
  EXPECT_EQ(stored("Music"), 0.0f);
  EXPECT_TRUE(h->shown(kPanel + "MusicOffButton"));
  press(kPanel + "MusicOffButton");
  EXPECT_EQ(musicVolume(), 1.0f);
}

TEST_F(SoundSettings, ClicksPlayAtTheStoredEffectVolume) {
  open();
  press("MainMenuPanel/TopBar/SettingButton");
  ASSERT_EQ(h->drag(kPanel + "SoundSlider", Vec2(-130, 0)), PressResult::Clicked);
  EXPECT_NEAR(stored("Sound"), 0.5f, 0.001);
  soundLog().clear();
  press(kPanel + "BackButton");
  ASSERT_FALSE(soundLog().empty());
  EXPECT_EQ(soundLog().front().clip, "click");
  EXPECT_NEAR(soundLog().front().volume, 0.5f, 0.001);
}

TEST_F(SoundSettings, ASliderAtZeroLeavesTheOnButtonUntilTheToggleTurnsItToFull) {
  open();
  press("MainMenuPanel/TopBar/SettingButton");
  ASSERT_EQ(h->drag(kPanel + "SoundSlider", Vec2(-400, 0)), PressResult::Clicked);
  EXPECT_EQ(stored("Sound"), 0.0f);
  EXPECT_TRUE(h->shown(kPanel + "SoundOnButton"));
  press(kPanel + "SoundOnButton");  // "on" means above 0, so the toggle turns it on
  EXPECT_EQ(stored("Sound"), 1.0f);
}

}  // namespace
}  // namespace wf::test
