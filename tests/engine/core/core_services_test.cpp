// The built-ins every accessor falls back to before the runtime installs the real parts.
#include "engine/core/memory_prefs.h"
#include "engine/core/services.h"
#include "platform/input.h"
#include "tests/fakes/recording_ads.h"
#include "tests/fakes/recording_analytics.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace wf::test {
namespace {

TEST(MemoryPrefsTest, TypedEntriesReadAsTheirOwnTypeOnly) {
  // Each key is written once with its matching setter and read back with the matching getter,
  // which is the one case where a stored value comes through unchanged.
  eng::MemoryPrefs p;
  p.setInt("TOTAL_COIN_KEY", 150);
  p.setFloat("Volume", 0.5f);
  p.setString("SceneName", "WaveMode");
  EXPECT_EQ(p.getInt("TOTAL_COIN_KEY"), 150);
  EXPECT_FLOAT_EQ(p.getFloat("Volume"), 0.5f);
  EXPECT_EQ(p.getString("SceneName"), "WaveMode");
  // Present under another type: that type's default, not the caller's fallback.
  EXPECT_EQ(p.getInt("SceneName", 7), 0);
  // The stored int 150 is not converted to 150.0. Both the value and the fallback 2.0 are ignored.
  EXPECT_FLOAT_EQ(p.getFloat("TOTAL_COIN_KEY", 2.0f), 0.0f);
  EXPECT_EQ(p.getString("Volume", "x"), "");
  // Absent: the fallback.
  EXPECT_EQ(p.getInt("Energy", 7), 7);
  EXPECT_TRUE(p.hasKey("Volume"));
  // Zero and empty values are the hard case for a typed store, because they equal the defaults
  // that a read under the wrong type returns.
  p.setInt("Zero", 0);
  p.setFloat("ZeroF", 0.0f);
  p.setString("Empty", "");
  EXPECT_EQ(p.typeOf("Zero"), PrefType::Int);
  EXPECT_EQ(p.typeOf("ZeroF"), PrefType::Float) << "kept, not guessed from the value";
  EXPECT_EQ(p.typeOf("Empty"), PrefType::String);
  EXPECT_EQ(p.typeOf("Missing"), PrefType::None);
  p.setInt("Volume", 3);  // a write replaces the type as well
  EXPECT_EQ(p.getInt("Volume"), 3);
  EXPECT_EQ(p.typeOf("Volume"), PrefType::Int);
  p.deleteKey("Volume");
  EXPECT_FALSE(p.hasKey("Volume"));
  p.deleteAll();
  EXPECT_FALSE(p.hasKey("SceneName"));
  // The store has just been emptied, and commit still reports success.
  EXPECT_TRUE(p.commit());
}

TEST(Fallbacks, WorkWithNothingInstalled) {
  Engine e;
  // With no colliders in play a ray can only miss, so what matters here is that the accessors
  // return a usable object.
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 1000));
  EXPECT_FALSE(physics2d().raycast({0, 0}, {1, 0}, 10));
  // prefs() is a free function and not a member of e, so the key is deleted after the round trip
  // to keep it out of later tests.
  prefs().setInt("fallback-probe", 4);
  EXPECT_EQ(prefs().getInt("fallback-probe"), 4);
  prefs().deleteKey("fallback-probe");

  char cwd[4096];
  // getcwd returns null when the path and its terminator do not fit in the buffer. The assert
  // stops the test before an unfilled buffer is compared.
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  EXPECT_EQ(app().dataFolder(), std::string(cwd));
  // Capture has to begin before the refused links, since the log is searched for their message
  // further down.
  e.log().startCapture();
  EXPECT_TRUE(app().openUrl("https://example.org/app"));
  EXPECT_FALSE(app().openUrl("file:///etc/passwd"));
  EXPECT_FALSE(app().openUrl("javascript:alert(1)"));
  EXPECT_TRUE(e.log().contains("refused"));
  // The https link was opened first, so it can be the last entry only if the two refused links
  // were never recorded.
  EXPECT_EQ(eng::builtinApp().openedUrls.back(), "https://example.org/app");
  eng::builtinApp().openedUrls.clear();
}

TEST(Fallbacks, InstalledServicesReplaceAndRestoreTheDefaults) {
  RecordingAds mine;
  // The accessor is given a pointer to a local, so it must be set back to null before the test
  // returns and mine is destroyed.
  setAds(&mine);
  ads().requestBanner();
  setAds(nullptr);
  EXPECT_EQ(mine.count("requestBanner"), 1);
  EXPECT_NE(&ads(), &mine);
  EXPECT_FALSE(ads().interstitialLoaded());

  RecordingAnalytics events;
  setAnalytics(&events);
  analytics().logEvent("L1_W1_play", "level", 1);
  setAnalytics(nullptr);
  EXPECT_TRUE(events.has("L1_W1_play"));
  EXPECT_NE(&analytics(), &events);

  eng::ManualWallClock clock;
  eng::installWallClock(&clock);
  EXPECT_EQ(wallClock().now(), clock.now());
  eng::installWallClock(nullptr);
  EXPECT_NE(&wallClock(), static_cast<WallClock*>(&clock));
}

TEST(InputKeys, DeveloperKeysOnlyAndDownForOneFrame) {
  Engine e;
  input().press(Key::F1);
  e.step(0.02f);
  EXPECT_FALSE(input().keyDown(Key::F1)) << "keys are dropped without developer keys";
  input().setDeveloperKeys(true);
  input().press(keyFromName("f1"));
  // A press waits for the next step before it shows, whereas the release below takes effect at
  // once.
  EXPECT_FALSE(input().keyDown(Key::F1));
  e.step(0.02f);
  EXPECT_TRUE(input().keyDown(Key::F1));
  EXPECT_TRUE(input().keyHeld(Key::F1));
  e.step(0.02f);
  EXPECT_FALSE(input().keyDown(Key::F1));
  EXPECT_TRUE(input().keyHeld(Key::F1));
  input().release(Key::F1);
  EXPECT_FALSE(input().keyHeld(Key::F1));
  EXPECT_EQ(keyFromName("nonsense"), Key::None);
  EXPECT_STREQ(keyName(Key::Space), "Space");
  EXPECT_EQ(keyFromName("ESCAPE"), Key::Escape);
}

}  // namespace
}  // namespace wf::test
