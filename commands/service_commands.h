// The commands of the ads, share, rating and leaderboard buttons.
#pragma once

#include <string>

namespace wf {

struct ServiceLinks {
  std::string storePage;  // the game's page in the application store
  std::string moreApps;   // the maker's page of other applications
};

// Registers "VideoAd", "FreeCoinVideo", "ShareButton", "RateButton", "MoreButton",
// "FacebookButton", "TwitterButton", "LeaderboardButton", "Later", "RateUs" and "NoThanks".
void registerServiceCommands(const ServiceLinks& links);

}  // namespace wf
