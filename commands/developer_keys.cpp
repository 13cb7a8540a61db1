#include "commands/developer_keys.h"

#include "platform/games.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "profile/data_list.h"
#include "profile/profile_keys.h"

namespace wf {

namespace {
void addTo(const std::string& key, int n) { prefs().addInt(key, n); }
}  // namespace

void Developer::update() {
  const Input& in = input();
  if (!in.developerKeys()) return;
  // Several can fire in one frame; Space comes last, so F1 with Space leaves no coins.
  if (in.keyDown(Key::F1)) addTo(DataList::TOTAL_COINS, 5000);
  // No lower bound: a level below 0 is a debt the refill clock pays first, and every reader
  // of "Energy" takes it as none left.
  if (in.keyDown(Key::F2)) addTo(key::Energy.name, -1);
  if (in.keyDown(Key::I)) addTo(DataList::LAST_LEVEL_UNLOCKED, 1);
  if (in.keyDown(Key::P)) addTo(DataList::LAST_STATE_UNLOCKED, 1);
  if (in.keyDown(Key::O)) addTo(DataList::LAST_LEVEL_UNLOCKED, -1);
  if (in.keyDown(Key::Delete)) {
    prefs().deleteAll();
    gameLog().line("Memory Card Cleared!");
    // Start over from the menu: the running scene still holds values read from the old profile
    // (a gun's loaded bag, a screen's read-outs) and would write them back over the empty one.
    if (engine().hasScene("MainMenu")) engine().loadScene("MainMenu");
  }
  // In a hunt Space fires: the coins go to 0 from the menu only.
  if (in.keyDown(Key::Space) && engine().activeSceneName() == "MainMenu") key::Coins.set(0);
  // Out of the games service, so the leaderboard's sign-in-first path can be tried.
  if (in.keyDown(Key::G)) {
    games().signOut();
    gameLog().line("Signed out of the games service");
  }
}

}  // namespace wf
