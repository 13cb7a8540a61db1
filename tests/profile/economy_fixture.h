// The menu scene with a hand-set wall clock, past its splash, for the energy, cartridge, coin
// and settings tests; and a child process that is killed (no orderly exit) after a few steps.
#pragma once

#include "engine/core/services.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/clock.h"
#include "profile/refill_clock.h"
#include "screens/back_target.h"
#include "tests/harness/harness.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wf::test {

using Sets = std::vector<std::pair<std::string, std::string>>;

// A profile that has claimed its first reward and played a hunt, so the menu opens plain
// with its "+" buttons; `more` adds or overrides keys.
inline Sets menuProfile(Sets more = {}) {
  Sets s{{"Claimed", "1"}, {"PlusBtn", "1"}, {"Music", "1.0"}, {"Sound", "1.0"}};
  for (auto& kv : more) s.push_back(kv);
  return s;
}

class EconomyTest : public ::testing::Test {
 protected:
  eng::ManualWallClock clock;
  std::unique_ptr<Harness> h;

  EconomyTest() { eng::installWallClock(&clock); }
  ~EconomyTest() override {
    h.reset();
    eng::installWallClock(nullptr);
  }

  // Builds the menu; `before` runs before the first frame (the refill clock's start).
  Harness& open(Sets sets = menuProfile(), std::function<void(Harness&)> before = {},
                const std::string& dataDir = "", const std::string& scene = "MainMenu") {
    HarnessOptions o;
    o.scene = scene;
    o.sets = std::move(sets);
    o.dataDir = dataDir;
    h = std::make_unique<Harness>(o);
    if (before) before(*h);
    h->step();
    if (scene == "MainMenu") {
      h->run(4.5);  // past the splash
      // The day's free spin comes up over the menu; a player closes it before anything else.
      if (SceneObject* later = h->canvasChild("FirstSpinPopup/LaterButton"); later && later->visible()) {
        EXPECT_EQ(uiInput().tap(later), PressResult::Clicked);
        h->run(0.4);
      }
    }
    return *h;
  }

  // Presses a button by its path under the canvas and lets its press run out.
  void press(const std::string& path) {
    ASSERT_EQ(h->press(path), PressResult::Clicked) << path << " under " << uiInput().coverOf(h->canvasChild(path));
    h->run(0.4);
  }
  // A button at its limit is greyed: the player sees the refusal instead of a press that
  // does nothing.
  bool greyed(const std::string& path) {
    Button* b = h->get<Button>(path);
    return b && !b->interactable;
  }
  int key(const std::string& k) { return h->prefs().getInt(k); }
  std::string text(const std::string& path) {
    Text* t = h->get<Text>(path);
    return t ? t->text : "(no text at " + path + ")";
  }
  std::string backOf(const std::string& screen) {
    BackTarget* e = h->get<BackTarget>(screen);
    return e ? e->goBackPanel : "(no Escape)";
  }
  // Moves the wall clock and lets one frame see it.
  void later(double seconds) {
    clock.advance(seconds);
    h->step();
  }
};

// The stored refill instant for a period that started `secondsAgo` before `now`.
inline std::string timeKey(const DateTime& now, double secondsAgo) {
  return std::to_string(encodeInstant(now.addSeconds(-secondsAgo), 0));
}

// Runs `body` in a child process that then ends at once, with no orderly exit (as a phone ends
// a game), and returns what the child's profile folder holds on disk afterwards.
inline std::unique_ptr<eng::SqlitePrefs> afterKill(const std::string& dataDir,
                                                   const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child did not finish its steps";
  return eng::SqlitePrefs::open(dataDir, [](const std::string&) {}).store;
}

}  // namespace wf::test
