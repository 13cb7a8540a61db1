// The coin screens: their back targets, and the video offer that shows only while a video is
// ready and asks the ads controller for a coin reward.
#include "economy_fixture.h"

#include "platform/ads.h"
#include "screens/button_commands.h"
#include "services/admob_controller.h"

namespace wf::test {
namespace {

class CoinOffer : public EconomyTest {};

TEST_F(CoinOffer, CoinScreensLeadBackTheWayTheyCame) {
  open(menuProfile({{"TOTAL_COIN_KEY", "1234"}}));
  press("MainMenuPanel/TopBar/CoinsPlusButton");
  EXPECT_EQ(h->currentScreen(), "CoinsPanel");
  EXPECT_EQ(text("CoinsPanel/CoinsText"), "1234");
  press("CoinsPanel/EarnFreeCoinsButton");
  EXPECT_EQ(h->currentScreen(), "EarnFreeCoinsPanel");
  press("EarnFreeCoinsPanel/BackButton");
  EXPECT_EQ(h->currentScreen(), "CoinsPanel");
  press("CoinsPanel/BackButton");
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
}

TEST_F(CoinOffer, TheVideoOfferShowsOnlyWhileAVideoIsReady) {
  open();
  press("MainMenuPanel/TopBar/CoinsPlusButton");
  EXPECT_FALSE(h->shown("CoinsPanel/FreeCoinVideo"));  // the network has not answered yet
  // The network answers: the ads controller's start-up completes and it loads a video.
  h->ads().fill = true;
  h->ads().completeInit();
  h->step(3);
  ASSERT_TRUE(h->shown("CoinsPanel/FreeCoinVideo"));
  ASSERT_NE(AdmobController::Instance.get(), nullptr);
  AdmobController::Instance->index = 2;
  press("CoinsPanel/FreeCoinVideo");
  EXPECT_EQ(AdmobController::Instance->index, 0);
  EXPECT_EQ(h->ads().count("showRewarded"), 1);
}

TEST_F(CoinOffer, NoWayToEarnIsAButtonThatDoesNothing) {
  open();
  h->ads().rewarded = false;
  press("MainMenuPanel/TopBar/CoinsPlusButton");
  press("CoinsPanel/EarnFreeCoinsButton");
  h->step();
  bool anyWay = false;
  for (const char* id : {"MiniGameButton", "FacebookButton", "TwitterButton", "FreeCoinVideo"}) {
    std::string path = std::string("EarnFreeCoinsPanel/") + id + "Row";
    if (!h->shown(path)) continue;
    anyWay = true;
    EXPECT_TRUE(ButtonCommands::hasCommand(id)) << id;
  }
  EXPECT_NE(anyWay, h->shown("EarnFreeCoinsPanel/NoOffers"));
}

}  // namespace
}  // namespace wf::test
