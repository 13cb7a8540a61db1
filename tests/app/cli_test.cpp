/*
 * Tests the command-line parser, the display check and the built program. Most tests call
 * parseArgs() or missingDisplay() directly, the latter with a made-up environment so the machine's
 * own does not matter. The last one runs the binary through a shell and compares exit status and
 * output. Throughout, an error has to fit on one line and name the flag or word at fault.
 */
#include "app/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace wf::program {
namespace {

TEST(Cli, GoodFlags) {
  CliResult r = parseArgs({"--headless", "--data", "/tmp/p", "--scene", "MainMenu", "--seed",
                           "42", "--frames", "600", "--seconds", "2.5", "--set", "Energy=3",
                           "--set=Name=a=b", "--dev", "--script", "s.txt", "--screenshot",
                           "out.png", "--wave", "3", "--state", "26", "--bot"});
  ASSERT_TRUE(r.ok()) << r.error;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/p");
  EXPECT_EQ(o.scene, "MainMenu");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames, 600);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  ASSERT_EQ(o.sets.size(), 2u);
  EXPECT_EQ(o.sets[0], (std::pair<std::string, std::string>("Energy", "3")));
  // Only the first equals sign after the key splits it from the value: "Name=a=b" gives "Name" and
  // "a=b". The flag's own equals sign has been taken off before that.
  EXPECT_EQ(o.sets[1], (std::pair<std::string, std::string>("Name", "a=b")));
  EXPECT_TRUE(o.dev);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.wave, 3);
  EXPECT_EQ(o.state, 26);
  EXPECT_TRUE(o.bot);
  EXPECT_FALSE(r.help);

  CliResult none = parseArgs({});
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none.options.headless);
  // The default of -1 cannot be confused with a requested count, since negative values of --frames
  // are refused.
  EXPECT_EQ(none.options.frames, -1);
  EXPECT_EQ(none.options.seed, 1u);
  EXPECT_TRUE(parseArgs({"--help"}).help);
}

TEST(Cli, BadFlagsNameTheFlag) {
  struct Case {
    std::vector<std::string> args;
    std::string flag;
  };
  // The cases cover unknown flags, missing or empty values, malformed numbers and values just out
  // of range: wave 0 and 13, and state 27, where 26 is accepted above. The --state=3 case puts the
  // scene after the flag, so the conflict has to be found whatever the order. In the last two,
  // control bytes must appear escaped as text, so a newline shows as \x0a.
  const Case cases[] = {
      {{"--fly"}, "--fly"},
      {{"-x"}, "-x"},
      {{"level1"}, "level1"},
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-5"}, "--frames"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seed", "1x"}, "--seed"},
      {{"--seed", "-3"}, "--seed"},
      {{"--wave", "0"}, "--wave"},
      {{"--wave", "13"}, "--wave"},
      {{"--state", "27"}, "--state"},
      {{"--set", "NoEquals"}, "--set"},
      {{"--set", "=5"}, "--set"},
      {{"--headless=yes"}, "--headless"},
      {{"--data"}, "--data"},
      {{"--data", ""}, "--data"},
      {{"--data="}, "--data"},
      {{"--scene", "InfinityMode", "--wave", "2"}, "--wave"},
      {{"--state=3", "--scene=WaveMode"}, "--state"},
      // Found by the command-line fuzzer: a newline in a word made the error two lines.
      {{"\n\x04\xfb", ""}, "\\x0a\\x04"},
      {{"--frames", "1\n2"}, "1\\x0a2"},
  };
  for (const Case& c : cases) {
    CliResult r = parseArgs(c.args);
    EXPECT_FALSE(r.ok()) << c.args[0];
    EXPECT_NE(r.error.find(c.flag), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

TEST(Cli, StrayWordsAreArgumentsAndFlagsKeepTheirName) {
  EXPECT_NE(parseArgs({"--headless", "level1"}).error.find("unexpected argument level1"),
            std::string::npos);
  // A lone dash counts as a stray word, not as a flag without a name.
  EXPECT_NE(parseArgs({"-"}).error.find("unexpected argument -"), std::string::npos);
  EXPECT_NE(parseArgs({"--fly"}).error.find("unknown flag --fly"), std::string::npos);
  // Each with the scene it belongs to, or with the menu, is fine.
  EXPECT_TRUE(parseArgs({"--scene", "WaveMode", "--wave", "2"}).ok());
  EXPECT_TRUE(parseArgs({"--scene", "InfinityMode", "--state", "2"}).ok());
  // With no scene given the run starts at the menu, where a wave and a state may be set together.
  EXPECT_TRUE(parseArgs({"--wave", "2", "--state", "3"}).ok());
}

TEST(Cli, AWindowRunNeedsADisplay) {
  struct Case {
    bool headless;
    std::vector<std::pair<std::string, std::string>> env;
    bool refused;
  };
  // An empty DISPLAY counts as unset, either display variable or a chosen SDL video driver is
  // enough, and a headless run needs none of them.
  const Case cases[] = {
      {false, {}, true},
      {false, {{"DISPLAY", ""}}, true},
      {false, {{"DISPLAY", ":0"}}, false},
      {false, {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {false, {{"SDL_VIDEODRIVER", "offscreen"}}, false},
      {true, {}, false},
  };
  for (const Case& c : cases) {
    Options o;
    o.headless = c.headless;
    std::string why = missingDisplay(o, [&](const char* name) -> const char* {
      // Bound by reference because the returned pointer must outlive the lambda: it points into
      // the case's own string, where a copy would leave it dangling.
      for (auto& [k, v] : c.env)
        if (k == name) return v.c_str();
      return nullptr;
    });
    EXPECT_EQ(!why.empty(), c.refused) << c.headless << " " << c.env.size();
    if (c.refused) {
      EXPECT_NE(why.find("--headless"), std::string::npos) << why;
    }
  }
}

struct ProgramRun {
  // Stays -1 when the command could not be started or did not exit normally, which no real exit
  // status can equal.
  int status = -1;
  std::string output;
};

// Runs the real program; stdout and stderr together.
ProgramRun runBinary(const std::string& args, const std::string& prefix = "") {
  ProgramRun r;
  // The prefix goes before the binary so that it can be an env command. The shell splits args into
  // words, so anything with spaces or special characters would need quoting by the caller.
  std::string cmd = prefix + std::string(WF_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 256> buf;
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  // pclose() gives a wait status, not an exit code, and WEXITSTATUS means something only if
  // WIFEXITED holds.
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(Cli, TheProgramExitsWithStatusTwoOnOneLine) {
  for (const char* args : {"--fly", "--frames x", "--wave 99", "--set"}) {
    ProgramRun r = runBinary(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
  ProgramRun help = runBinary("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  EXPECT_NE(help.output.find("MainMenu (the default)"), std::string::npos);
  // No display and no --headless: said on one line, before any window or profile.
  const std::string data = "/tmp/wf-cli-nodisplay-" + std::to_string(::getpid());
  // The variables are removed for the child alone, so the result is the same on a desktop.
  // SDL_VIDEODRIVER goes too, because it would satisfy the check by itself.
  ProgramRun windowless = runBinary("--data " + data, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(windowless.status, 2) << windowless.output;
  // Compared whole, so one extra line of output fails the test.
  EXPECT_EQ(windowless.output, "wildfowl: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                               "run with --headless\n");
}

}  // namespace
}  // namespace wf::program
