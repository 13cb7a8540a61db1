/*
 * Checks how start-up settings reach the prefs store and which addresses the desktop service
 * agrees to open. A value given as text is stored as an int, a float or a string according to its
 * form, and it is in the store before the first scene is built. Most tests go through the harness,
 * while the one for the wave and state options builds a Runtime directly.
 */
#include "app/desktop_services.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wf::test {
namespace {

TEST(Settings, SetValuesAreTypedByTheirLiteral) {
  Harness h(HarnessOptions{});
  Prefs& p = h.prefs();
  struct Case {
    std::string value;
    PrefType type;
  };
  // Only plain digits with an optional sign or point count as numbers: `3.` is a float, while the
  // exponent in `1e3` makes it a string.
  const Case cases[] = {
      {"12", PrefType::Int},      {"-7", PrefType::Int},     {"0", PrefType::Int},
      {"1.5", PrefType::Float},   {"-0.25", PrefType::Float}, {"3.", PrefType::Float},
      {"abc", PrefType::String},  {"1e3", PrefType::String},  {"12abc", PrefType::String},
      {"4294967296", PrefType::String},  // too large for the store's 32-bit integers
      {"WaveMode", PrefType::String},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // One key per value, since the cases share one store.
    const std::string key = "K" + c.value;
    program::applySetting(p, key, c.value);
    switch (c.type) {
      case PrefType::Int:
        EXPECT_EQ(p.getInt(key), std::stoi(c.value));
        // Reading a key as another type gives that type's default, so the second check shows that
        // the value was not stored as text.
        EXPECT_EQ(p.getString(key), "");
        break;
      case PrefType::Float:
        EXPECT_FLOAT_EQ(p.getFloat(key), std::stof(c.value));
        EXPECT_EQ(p.getInt(key), 0);
        break;
      default:
        EXPECT_EQ(p.getString(key), c.value);
        EXPECT_EQ(p.getInt(key), 0);
    }
  }
}

TEST(Settings, AppliedBeforeTheFirstSceneStarts) {
  // The -1 values show up in the checks if the scene's builder never ran; it runs while the
  // harness is being constructed.
  int seenEnergy = -1;
  float seenSound = -1;
  std::string seenName;
  HarnessOptions o;
  o.scene = "Probe";
  o.sets = {{"Energy", "5"}, {"Sound", "0.5"}, {"SceneName", "InfinityMode"}};
  o.scenes = {{"Probe", [&](Engine&) {
                 seenEnergy = prefs().getInt("Energy");
                 seenSound = prefs().getFloat("Sound");
                 seenName = prefs().getString("SceneName");
               }}};
  Harness h(o);
  EXPECT_EQ(seenEnergy, 5);
  EXPECT_FLOAT_EQ(seenSound, 0.5f);
  EXPECT_EQ(seenName, "InfinityMode");
}

TEST(Settings, WaveAndStateFlagsWriteTheirKeys) {
  program::Options o;
  o.headless = true;
  o.dataDir = makeTempFolder();
  o.wave = 4;
  o.state = 9;
  o.scene = "Empty";
  o.extraScenes = {{"Empty", [](Engine&) {}}};
  {
    program::Runtime rt(o);
    // The wave option counts from 1 and the stored index from 0, so 4 becomes 3; the state is
    // stored unchanged.
    EXPECT_EQ(rt.prefs().getInt("WaveIndex"), 3);
    EXPECT_EQ(rt.prefs().getInt("StateIndex"), 9);
    EXPECT_TRUE(rt.started());
    EXPECT_EQ(rt.dataFolder(), o.dataDir);
  }
  // Done after the inner block, so that the runtime using the folder is already gone.
  std::filesystem::remove_all(o.dataDir);
}

TEST(DesktopLinks, OnlyWebAddressesOpen) {
  Harness h(HarnessOptions{});
  auto& d = h.runtime().desktop();
  struct Case {
    std::string url;
    bool opens;
  };
  // An address needs http or https in either case, a host, and no spaces or line breaks.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=wildfowl", true},
      {"http://example.com", true},
      {"HTTPS://example.com/x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"example.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(d.openUrl(c.url), c.opens) << c.url;
  // Three of the cases open, so refused addresses must not be recorded.
  EXPECT_EQ(d.openedUrls.size(), 3u);
}

}  // namespace
}  // namespace wf::test
