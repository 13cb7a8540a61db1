// The game under a file-size limit (ulimit -f): a write past it raises SIGXFSZ, which would end
// the game on the spot. It must run on instead, telling the player the disk is full.
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace wf::test {
namespace {

TEST(FileSizeLimit, AWritePastTheLimitIsAFullDiskNotTheEnd) {
  const TempFolder kept("wf-fsize-");  // removed when the test ends
  const std::string& data = kept.path();
  const std::string said = data + "/stderr.txt";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int err = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || ::dup2(err, 2) < 0 || !std::freopen("/dev/null", "w", stdout)) ::_exit(5);
    // Room for SQLite's first page or two, not for a profile.
    const rlimit limit{6 * 1024, 6 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(6);
    ::execl(WF_BINARY, WF_BINARY, "--headless", "--data", data.c_str(), "--scene", "WaveMode",
            "--frames", "120", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  std::ifstream in(said);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status) << ": " << text;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  EXPECT_NE(text.find("disk is full"), std::string::npos) << text;
}

}  // namespace
}  // namespace wf::test
