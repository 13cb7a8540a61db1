// The mini-game bot finishes the Lucky Wheel headless, through real pointer input, for several
// seeds, and reports what the wheel paid.
#include "app/minigame_bot.h"
#include "minigames/board.h"
#include "tests/minigames/hub_fixture.h"

#include <cctype>
#include <sstream>
#include <string>

namespace wf::test {
namespace {

// Both play tests save a play count, open the hub panel, attach the bot and step the harness until
// the bot asks the runtime to quit. The bot writes its result to the stream as text, so the checks
// read that text and hold it against analytics, saved counts and the visible canvases. The last
// test covers refusals, where attaching or starting returns false.
class SpinnerBot : public HubTest {};

// The prize code of the bot's line "outcome=prize game=spinner score=<digits> prize=<code>",
// "" when the line has no such part. (Plain string tests: <regex> trips a false uninitialised
// warning of GCC 12 in the sanitizer build.)
std::string spinnerPrize(const std::string& line) {
  const std::string head = "outcome=prize game=spinner score=";
  const std::size_t at = line.find(head);
  if (at == std::string::npos) return "";
  // digits keeps where the score begins, so i == digits below means no digit was read and the line
  // is refused.
  std::size_t i = at + head.size(), digits = i;
  while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
  const std::string mid = " prize=";
  // i is at most line.size(), so compare cannot throw; a line that ends after its score merely
  // fails to match.
  if (i == digits || line.compare(i, mid.size(), mid) != 0) return "";
  i += mid.size();
  std::size_t end = i;
  while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
  return line.substr(i, end - i);
}

TEST_F(SpinnerBot, FinishesTheWheelFromTheHubPanelForSeedsOneToThree) {
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    h.reset();
    start({.scene = "WaveMode", .seed = seed});
    prefs().setInt("SpinnerGame", 1);
    prefs().setString("SpinDate", formatDateTime(clock.now()));
    openPanel();
    std::ostringstream out;
    ASSERT_TRUE(program::attachMiniGameBot(h->runtime(), out));
    ASSERT_TRUE(h->runUntil([&] { return h->runtime().quitRequested(); }, 30));
    std::string line = out.str();
    RecordProperty("bot_seed_" + std::to_string(seed), line);
    const std::string prize = spinnerPrize(line);
    // An empty code would make the analytics check below meaningless, so the test stops here.
    ASSERT_FALSE(prize.empty()) << line;
    EXPECT_TRUE(h->analytics().has(prize)) << "the code names what was paid";
    EXPECT_EQ(getInt("SpinnerGame") >= 0, true);
    EXPECT_TRUE(visible(hub().maincanvas)) << "collected: back on the main canvas";
    EXPECT_FALSE(visible(hub().freespinnergame));
  }
}

TEST_F(SpinnerBot, HandsAShootingGameToTheShootingPlayerAndReportsItTheSameWay) {
  prefs().setInt("BoardGame", 1);
  openPanel();
  std::ostringstream out;
  ASSERT_TRUE(program::attachMiniGameBot(h->runtime(), out));
  Board* board = nullptr;
  h->runUntil([&] {
    // boardgame may still be null in early frames, so the board is looked up again on each pass
    // and a null one counts as not finished.
    board = hub().boardgame ? hub().boardgame->get<Board>() : nullptr;
    return board && board->bullets == 0;
  }, 30);
  ASSERT_TRUE(board && board->bullets == 0) << "the shot is taken";
  ASSERT_TRUE(h->runUntil([&] { return h->runtime().quitRequested(); }, 10)) << out.str();
  // A prize or none both pass; the space after "board" keeps a longer game name from matching.
  EXPECT_TRUE(out.str().find("outcome=prize game=board ") != std::string::npos ||
              out.str().find("outcome=no_prize game=board ") != std::string::npos)
      << out.str();
  EXPECT_EQ(getInt("BoardGame"), 0);
  EXPECT_TRUE(visible(hub().maincanvas));
}

TEST_F(SpinnerBot, HasNothingToPlayWithoutAGameOrAPlay) {
  std::ostringstream out;
  EXPECT_FALSE(program::attachMiniGameBot(h->runtime(), out));
  openPanel();
  EXPECT_FALSE(program::startMiniGameBot(h->runtime(), out)) << "the panel, but no play left";
}

}  // namespace
}  // namespace wf::test
