// "Show me in the game" on a house ad: the feature it advertises opened in the game, through
// the one-shot navigation flags the game's own follow-up buttons use.
#pragma once

#include <string>

namespace wf::program {

// The house ads' side of the link (see eng::HouseAds::ShowMe): whether `link` can open from
// where the player is now, or (go) open it.
bool showHouseAdFeature(const std::string& link, bool go);

}  // namespace wf::program
