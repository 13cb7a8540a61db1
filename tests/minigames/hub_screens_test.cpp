// The hub's screens as a player sees them, drawn offscreen: the panel, the wheel in play and
// each popup. WF_SHOTS=folder keeps the pictures.
#include "app/window.h"
#include "tests/minigames/hub_fixture.h"

#include <cstdlib>
#include <filesystem>

namespace wf::test {
namespace {

// One test walks through the panel, the popups and the wheel and takes a picture at each stop. The
// order matters, since a popup is closed before the next screen opens. shot() records a failed
// save and lets the walk go on.
class HubScreens : public HubTest {
 protected:
  std::string shot(const std::string& name) {
    const char* keep = std::getenv("WF_SHOTS");
    std::string dir = keep ? keep : h->dataDir();
    std::string path = dir + "/" + name + ".png";
    EXPECT_TRUE(program::saveScreenshot(h->runtime(), path)) << name;
    return path;
  }
};

TEST_F(HubScreens, EveryScreenDraws) {
  prefs().setInt("SpinnerGame", 2);
  prefs().setInt("BoardGame", 1);
  prefs().setInt("BalloonGame", 3);
  // The last spin was 5:02:05 ago, so the countdown in the picture stands near 18:57:55.
  prefs().setString("SpinDate", formatDateTime(clock.now().addSeconds(-3600 * 5 - 125)));
  openPanel();
  h->step(2);
  EXPECT_GT(std::filesystem::file_size(shot("hub")), 10000u);
  hub().showfirstspinpopup();
  // With hours left on the clock the call above does not open the popup, so it is forced open for
  // its picture.
  hub().firstspinpopup->setActive(true);
  h->step(1);
  shot("first_spin");
  hub().laterpressed();
  prefs().setInt("BoardGame", 0);
  hub().BoardGameclicked();
  h->step(1);
  shot("no_plays");
  hub().okpressed();
  hub().SpinnerGameclicked();
  h->step(2);
  shot("spinner_open");
  h->pointerDown(Vec2(300, 400));
  h->step(1);
  h->pointerMove(Vec2(500, 400));
  h->step(1);
  h->pointerUp(Vec2(560, 400));
  h->step(40);
  shot("spinner");
  spinner().quitgame();
  h->step(1);
  shot("spinner_quit");
  spinner().quitcancel();
  spinner().infopressed();
  h->step(1);
  shot("spinner_info");
  spinner().infopressed();
  // Waits for the spin's own result, up to 20 s, so this picture shows a prize that the wheel
  // paid.
  ASSERT_TRUE(h->runUntil([&] { return visible(hub().rewardpopup); }, 20));
  h->step(3);
  shot("prize");
  hub().collectreward();
  prizes().zeroreward("Shot Missed");
  h->run(1.2);
  shot("no_prize");
}

}  // namespace
}  // namespace wf::test
