// Screenshots without a display: the headless program's --screenshot and the share service's
// capture both come out as real PNG files.
#include "app/window.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace wf::test {
namespace {

std::string head(const std::string& path, std::size_t n) {
  std::ifstream f(path, std::ios::binary);
  std::string s(n, '\0');
  f.read(s.data(), static_cast<std::streamsize>(n));
  return s.substr(0, static_cast<std::size_t>(f.gcount()));
}

TEST(Screenshot, SavesTheCurrentHuntAsPng) {
  Harness h("WaveMode");
  h.step(30);
  std::string path = h.dataDir() + "/hunt.png";
  ASSERT_TRUE(program::saveScreenshot(h.runtime(), path));
  EXPECT_EQ(head(path, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);  // a real picture, not an empty frame
}

TEST(Screenshot, UnwritablePathFailsAndSaysWhy) {
  Harness h("WaveMode");
  h.log().startCapture();
  EXPECT_FALSE(program::saveScreenshot(h.runtime(), h.dataDir() + "/no/such/folder/x.png"));
  EXPECT_TRUE(h.logged("screenshot not saved"));
}

TEST(Screenshot, HeadlessProgramWritesItsLastFrame) {
  std::string dir = makeTempFolder();
  std::string shot = dir + "/last.png";
  std::string cmd = std::string("\"") + WF_BINARY + "\" --headless --data \"" + dir +
                    "\" --scene InfinityMode --frames 30 --screenshot \"" + shot + "\" >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(head(shot, 4), std::string("\x89PNG", 4));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wf::test
