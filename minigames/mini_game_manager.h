// The mini-game hub on the root object "MiniGames" of every scene: the three play counters, the
// daily spin clock on the wall clock, opening a game when a play exists, the prize and no-prize
// popups the prize service asks for, and the way back to the main canvas.
//
// Operations exposed by name (scene buttons): "laterpressed", "SpinnerGameclicked",
// "freeSpinnerGame", "BoardGameclicked", "BalloonGameclicked", "Duck2DGameclicked",
// "okpressed", "quitproceed", "collectreward", "showad", "showbutton".
#pragma once

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <optional>
#include <string>

namespace wf {

class MiniGameManager : public Component {
 public:
  MiniGameManager();

  ObjectRef maincanvas, minicanvas, minigamepanel, quitpanel, clock;
  CompRef<Text> timetext, spintext, boardtext, balloontext;
  ObjectRef firstspinpopup;
  ObjectRef freespinnergame, freespinnercanvas;
  ObjectRef boardgame, boardcanvas, gunpointer, boardinfo;
  ObjectRef balloongame, ballooncanvas, ballooninfo;
  // The balloon slot's second game, the 2D duck shoot (it spends "BalloonGame" too).
  ObjectRef duck2dgame, duck2dcanvas;
  ObjectRef minigamepopup;
  ObjectRef rewardpopup, collectbtn;
  CompRef<Text> rewardtext;
  ObjectRef norewardpopup;
  CompRef<Text> norewardtext;

  // Grants the first or the daily free spin with its popup when one is due.
  void showfirstspinpopup();
  void laterpressed();
  void SpinnerGameclicked();
  void freeSpinnerGame();
  void BoardGameclicked();
  void BalloonGameclicked();
  void Duck2DGameclicked();
  void okpressed();
  void infopressed(int num);
  void quitproceed();
  void resettext();
  void showrewardpopup(const std::string& msg);
  void showNorewardpopup(const std::string& msg);
  void collectreward();

  void disableall();
  void showad();
  void showbutton();
  // The daily clock.
  void update() override;

  // A game spends one play of `key` when it opens; never below 0. False when none was left.
  static bool spendPlay(const std::string& key);

 private:
  // The game roots the shooting games build are found by name when first needed.
  void findGames();
  bool gameOpen() const;
  // Common steps of opening a board or balloon slot game.
  void openShooter(const char* event, ObjectRef& canvas, ObjectRef& game);
  void hideBannerInMenu();
  // "SpinDate" as a date; an unreadable text is rewritten to now (see the .cpp).
  std::optional<DateTime> spinDate();
  void grantDailySpin();
  bool grantedThisSecond();
};

// The hub of the running scene (on "MiniGames"), or nullptr.
MiniGameManager* findMiniGameManager();

// The signed span (last + 1 day) - now split as a clock shows it: hours -23..23, minutes and
// seconds -59..59, all with the span's sign; whole days dropped.
struct SpanParts {
  int hours = 0, minutes = 0, seconds = 0;
};
SpanParts remainingUntilNextSpin(const DateTime& last, const DateTime& now);

}  // namespace wf
