// What the game writes in its data folder when the folder is not as it left it: removed while
// the game runs, names replaced by links or FIFOs, a disk that fills in the middle of a line.
#include "app/window.h"
#include "engine/core/data_file.h"
#include "engine/services/json_lines.h"
#include "engine/store/sqlite_prefs.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace wf::test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> boardRows(Harness& h) {
  std::vector<std::string> out;
  for (int i = 1; i <= 5; ++i) {
    SceneObject* row = h.findPath("ServiceCanvas/LeaderboardPanel/Rows/Row" + std::to_string(i));
    if (!row || !row->visible()) break;
    out.push_back(row->findChild("Score")->get<Text>()->text);
  }
  return out;
}

void closeBoard(Harness& h) {
  ASSERT_EQ(pressPath(h, "ServiceCanvas/LeaderboardPanel/LeaderboardClose"), PressResult::Clicked);
  h.step();
}

TEST(DataFolder, RemovedWhileRunningTheLeaderboardIsWrittenAgainWithTheProfile) {
  std::string folder = makeTempFolder();
  {
    auto h = serviceHarness({.sets = {{"TOTAL_SCORE_KEY", "300"}}, .standIns = true, .dataDir = folder});
    h->step();
    pressMenu(*h, "LeaderboardButton");
    closeBoard(*h);
    fs::remove_all(folder);
    h->prefs().setInt("TOTAL_SCORE_KEY", 900);
    ASSERT_TRUE(h->prefs().commit());
    // The board's holder works on the file made again, not on the connection that closed.
    pressMenu(*h, "LeaderboardButton");
    EXPECT_EQ(boardRows(*h), (std::vector<std::string>{"900", "300"}));
  }
  auto h = serviceHarness({.standIns = true, .dataDir = folder});
  h->step();
  pressMenu(*h, "LeaderboardButton");
  EXPECT_EQ(boardRows(*h), (std::vector<std::string>{"900", "300"}));
  EXPECT_EQ(h->prefs().getInt("TOTAL_SCORE_KEY"), 900);
  h.reset();
  fs::remove_all(folder);
}

// Each name the game writes, replaced by a link out of the folder or to the profile, or by a
// FIFO (which used to block the game for good): refused, the target untouched, the game on.
TEST(DataFolder, LinksAndSpecialFilesUnderTheGamesNamesAreNeitherFollowedNorWaitedOn) {
  std::string folder = makeTempFolder();
  std::string outside = makeTempFolder() + "/outside.txt";
  std::ofstream(outside) << "keep\n";
  {
    auto h = serviceHarness({.sets = {{"TOTAL_COINS", "1234"}}, .dataDir = folder});
    h->step();
  }
  const std::string profile = folder + "/profile.db";
  struct Case {
    const char* name;
    enum { LinkOut, LinkToProfile, Fifo } kind;
  };
  const Case cases[] = {{"shares.jsonl", Case::LinkOut},      {"analytics.jsonl", Case::LinkOut},
                        {"shares.jsonl", Case::Fifo},         {"analytics.jsonl", Case::Fifo},
                        {"Screenshot.png", Case::LinkToProfile}, {"Screenshot.png", Case::Fifo}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.kind));
    const std::string path = folder + "/" + c.name;
    if (c.kind == Case::Fifo) ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else fs::create_symlink(c.kind == Case::LinkOut ? outside : profile, path);
    {
      auto h = serviceHarness({.dataDir = folder});
      h->step();
      std::string why;
      if (std::string(c.name) == "Screenshot.png")
        EXPECT_FALSE(program::saveScreenshot(h->runtime(), path));
      else
        EXPECT_FALSE(eng::appendLine(folder, c.name, "{}", why));
      EXPECT_EQ(h->prefs().getInt("TOTAL_COINS"), 1234);
    }
    EXPECT_EQ(readAll(outside), "keep\n");
    EXPECT_EQ(fs::symlink_status(path).type(),
              c.kind == Case::Fifo ? fs::file_type::fifo : fs::file_type::symlink);
    fs::remove(path);
  }
  // The profile itself was never written over: it still opens with the progress.
  {
    auto h = serviceHarness({.dataDir = folder});
    EXPECT_EQ(h->prefs().getInt("TOTAL_COINS"), 1234);
    // A screenshot with the name free is written whole, by rename, readable by others.
    EXPECT_TRUE(program::saveScreenshot(h->runtime(), folder + "/Screenshot.png"));
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/Screenshot.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(readAll(folder + "/Screenshot.png").substr(1, 3), "PNG");
  }
  EXPECT_NE(readAll(profile).size(), 0u);
  // A FIFO in the profile's place is moved aside and a fresh profile starts.
  fs::remove(profile);
  ASSERT_EQ(::mkfifo(profile.c_str(), 0644), 0);
  {
    auto h = serviceHarness({.dataDir = folder});
    h->step();
    EXPECT_TRUE(fs::is_regular_file(profile));
    EXPECT_NE(h->runtime().startupMessage().find("could not be read"), std::string::npos);
    int fifos = 0;
    for (auto& e : fs::directory_iterator(folder)) fifos += e.is_fifo();
    EXPECT_EQ(fifos, 1);
  }
  for (auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find("Screenshot.png.tmp") == 0) ADD_FAILURE() << e.path();
  fs::remove_all(folder);
  fs::remove_all(fs::path(outside).parent_path());
}

// A disk that fills mid-line (here a file size limit) leaves nothing of the line, and a line
// cut by an earlier crash gets its line break before the next one.
TEST(DataFolder, ALineIsWrittenWholeOrNotAtAll) {
  std::string folder = makeTempFolder();
  std::string why;
  ASSERT_TRUE(eng::appendLine(folder, "analytics.jsonl", "{\"a\":1}", why));
  const auto size = fs::file_size(folder + "/analytics.jsonl");
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit low = old;
  low.rlim_cur = size + 10;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
  const bool written = eng::appendLine(folder, "analytics.jsonl", "{\"a\":\"" + std::string(200, 'x') + "\"}", why);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_NE(why.find("analytics.jsonl"), std::string::npos);
  EXPECT_EQ(fs::file_size(folder + "/analytics.jsonl"), size);
  std::ofstream(folder + "/analytics.jsonl", std::ios::app) << "{\"cut";
  ASSERT_TRUE(eng::appendLine(folder, "analytics.jsonl", "{\"b\":2}", why));
  EXPECT_EQ(fileLines(folder + "/analytics.jsonl"),
            (std::vector<std::string>{"{\"a\":1}", "{\"cut", "{\"b\":2}"}));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace wf::test
