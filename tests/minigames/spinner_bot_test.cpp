// The mini-game bot finishes the Lucky Wheel headless, through real pointer input, for several
// seeds, and reports what the wheel paid.
#include "app/minigame_bot.h"
#include "minigames/board.h"
#include "tests/minigames/hub_fixture.h"

#include <regex>
#include <sstream>

namespace wf::test {
namespace {

class SpinnerBot : public HubTest {};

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
    std::smatch m;
    std::string line = out.str();
    RecordProperty("bot_seed_" + std::to_string(seed), line);
    ASSERT_TRUE(std::regex_search(line, m,
                                  std::regex(R"(outcome=prize game=spinner score=(\d+) prize=(\S+))")))
        << line;
    EXPECT_TRUE(h->analytics().has(m[2].str())) << "the code names what was paid";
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
    board = hub().boardgame ? hub().boardgame->get<Board>() : nullptr;
    return board && board->bullets == 0;
  }, 30);
  ASSERT_TRUE(board && board->bullets == 0) << "the shot is taken";
  ASSERT_TRUE(h->runUntil([&] { return h->runtime().quitRequested(); }, 10)) << out.str();
  EXPECT_TRUE(std::regex_search(out.str(), std::regex(R"(outcome=(prize|no_prize) game=board )")))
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
