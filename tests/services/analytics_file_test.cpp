// The analytics file of the desktop: one escaped JSON line per event, only once collection is
// on, and a write that fails is logged once while the game goes on.
#include "engine/services/file_analytics.h"
#include "engine/services/json_lines.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wf::test {
namespace {

// An event logged before collection is on is dropped, not held back: there is no file at first,
// and later the file has two lines, without "Early".
TEST(AnalyticsFile, EventsAreWrittenOnlyOnceCollectionIsOnOneEscapedLineEach) {
  const TempFolder kept;  // removed when the test ends
  const std::string& folder = kept.path();
  Engine e;
  e.log().startCapture();
  eng::FileAnalytics a(folder);
  a.logEvent("Early", "p", 1);
  EXPECT_FALSE(std::filesystem::exists(folder + "/analytics.jsonl"));
  a.setCollectionEnabled(true);
  a.logEvent("L1_W1_play", "levelwave", 1);
  // A quote, a backslash, a line break and the control byte 1 in one name. Written raw, the line
  // break would split the record in two and spoil the line count.
  a.logEvent("odd \"name\"\\\n\x01", "p\t", 1);
  auto lines = fileLines(folder + "/analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  // rfind() from position 0 tests only the start of the line; the time itself changes from run to
  // run, so it is not compared.
  EXPECT_EQ(lines[0].rfind("{\"time\":\"", 0), 0u);
  EXPECT_NE(lines[0].find("\",\"event\":\"L1_W1_play\",\"param\":\"levelwave\",\"value\":1}"),
            std::string::npos);
  EXPECT_NE(lines[1].find("\"event\":\"odd \\\"name\\\"\\\\\\n\\u0001\",\"param\":\"p\\t\""),
            std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(AnalyticsFile, AFailedWriteIsLoggedOnceAndTheGameGoesOn) {
  auto h = serviceHarness({.standIns = true});
  // A directory under the file's name makes every attempt to write the file fail.
  std::filesystem::create_directory(h->dataDir() + "/analytics.jsonl");
  h->step();
  pressMenu(*h, "VideoAd");
  pressMenu(*h, "VideoAd");
  h->run(1);
  int errors = 0;
  for (auto& l : h->log().captured()) errors += l.find("analytics not saved") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
  std::filesystem::remove(h->dataDir() + "/analytics.jsonl");
  pressMenu(*h, "VideoAd");
  // Only the press after the directory is gone is in the file: the two events that failed were not
  // kept for a later try.
  EXPECT_EQ(linesWith(analyticsLines(*h), "\"event\":\"Video_ad\",\"param\":\"video\""), 1);
}

TEST(JsonLines, OnlyBareFileNamesInsideTheFolderAreWritten) {
  const TempFolder kept;  // removed when the test ends
  const std::string& folder = kept.path();
  std::string why;
  for (const char* bad : {"../escape.jsonl", "a/b.jsonl", "", "..", "."})
    EXPECT_FALSE(eng::appendLine(folder, bad, "{}", why)) << bad;
  EXPECT_FALSE(eng::appendLine("", "x.jsonl", "{}", why));
  EXPECT_TRUE(eng::appendLine(folder, "x.jsonl", "{}", why));
  // This is where "../escape.jsonl" would have landed had the name been joined to the folder
  // unchecked.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "escape.jsonl"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wf::test
