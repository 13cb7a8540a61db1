/*
 * Tests the runtime in-process through Harness, then the built program through a shell. The
 * in-process tests use a scene that builds nothing, so no game content is needed. Where a profile
 * matters, a temporary folder carries it: the test makes the folder, lets a run use it, looks at
 * what is left and removes it.
 */
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace wf::test {
namespace {

namespace fs = std::filesystem;

HarnessOptions emptyScene(const std::string& dataDir) {
  HarnessOptions o;
  o.scene = "Empty";
  o.scenes = {{"Empty", [](Engine&) {}}};
  o.dataDir = dataDir;
  return o;
}

TEST(Runtime, OrderlyExitCommitsTheProfile) {
  const std::string dir = makeTempFolder();
  {
    // The block destroys the first harness before the second opens the same folder. The test
    // itself never calls commit, so the values must be saved by the run or its shutdown.
    Harness h(emptyScene(dir));
    h.prefs().setInt("TOTAL_COIN_KEY", 1234);
    h.prefs().setString("SceneName", "WaveMode");
    h.step();
  }
  {
    Harness h(emptyScene(dir));
    EXPECT_EQ(h.prefs().getInt("TOTAL_COIN_KEY"), 1234);
    EXPECT_EQ(h.prefs().getString("SceneName"), "WaveMode");
    EXPECT_TRUE(h.runtime().startupMessage().empty());
  }
  fs::remove_all(dir);
}

TEST(Runtime, QuitFromTheGameRaisesTheFlagOnly) {
  Harness h(emptyScene(""));
  EXPECT_FALSE(h.runtime().quitRequested());
  // Quitting must return to the caller: the checks below still run in the same process.
  app().quit();
  EXPECT_TRUE(h.runtime().quitRequested());
  EXPECT_EQ(app().platformName(), "desktop");
  EXPECT_EQ(app().dataFolder(), h.dataDir());
}

TEST(Runtime, FrameHooksRunBeforeEachStep) {
  Harness h(emptyScene(""));
  std::vector<std::uint64_t> seen;
  // The hook records the frame count it finds, so three steps starting at count n must give n, n+1
  // and n+2.
  h.runtime().addFrameHook([&] { seen.push_back(h.engine().clock().frameCount()); });
  h.step(3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], seen[0] + 1);
  EXPECT_EQ(seen[2], seen[0] + 2);
}

TEST(Runtime, SameSeedSameRandomNumbers) {
  auto draw = [](std::uint64_t seed) {
    HarnessOptions o = emptyScene("");
    o.seed = seed;
    Harness h(o);
    std::vector<int> v;
    // Eight draws make it very unlikely that two different seeds agree by chance.
    for (int i = 0; i < 8; ++i) v.push_back(h.engine().random().range(0, 1000));
    return v;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

// The program itself: a damaged profile is moved aside and the player is told.
TEST(Runtime, ProgramReportsAProfileMovedAside) {
  const std::string dir = makeTempFolder();
  { std::ofstream(dir + "/profile.db") << "this is not a profile, just some text"; }
  std::string cmd = std::string(WF_BINARY) + " --headless --frames 2 --data " + dir + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 256> buf;
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  int st = pclose(p);
  // A damaged profile must not stop the program: it still runs its two frames and exits with 0.
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << out;
  EXPECT_FALSE(out.empty());
  bool movedAside = false;
  // rfind from position 0 can match only at the start of the name, so whatever follows the prefix
  // is left open.
  for (auto& e : fs::directory_iterator(dir))
    movedAside |= e.path().filename().string().rfind("profile.db.corrupt-", 0) == 0;
  EXPECT_TRUE(movedAside);
  fs::remove_all(dir);
}

TEST(Runtime, ProgramRunsAScriptHeadless) {
  const std::string dir = makeTempFolder();
  { std::ofstream(dir + "/steps.txt") << "# probe\nget Energy\nframes 5\nget Title\nnonsense\n"; }
  // stderr is dropped here, so the exact comparison below covers stdout alone.
  std::string cmd = std::string(WF_BINARY) + " --headless --data " + dir +
                    " --set Energy=6 --set Title=Duck --script " + dir + "/steps.txt 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 256> buf;
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  int st = pclose(p);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  // Comment lines count too: "nonsense" is the fifth line of the script. A bad line is reported,
  // yet the exit status stays 0.
  EXPECT_EQ(out, "Energy=6\nTitle=Duck\nscript line 5: bad line: nonsense\n");
  fs::remove_all(dir);
}

TEST(Runtime, ProgramSavesAScreenshotAfterTheLastFrame) {
  const std::string dir = makeTempFolder();
  std::string cmd = std::string(WF_BINARY) + " --headless --frames 3 --data " + dir +
                    " --screenshot " + dir + "/last.png >/dev/null 2>&1";
  int st = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  // A missing file counts as 0 bytes, because file_size would throw on it and hide the plain
  // failure.
  EXPECT_GT(fs::exists(dir + "/last.png") ? fs::file_size(dir + "/last.png") : 0, 1000u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace wf::test
