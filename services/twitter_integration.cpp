/*
 * Keeps handlers as id and function pairs, and calls them once the reward has been stored and
 * committed.
 */
#include "services/twitter_integration.h"

#include "platform/prefs.h"
#include "profile/profile_keys.h"

namespace wf {

int TwitterIntegration::subscribe(Handler h) {
  // Ids count up from 1 and are not reused, so a stale id removes nothing.
  postSucceeded_.emplace_back(++nextId_, std::move(h));
  return nextId_;
}

void TwitterIntegration::unsubscribe(int id) {
  std::erase_if(postSucceeded_, [id](const auto& p) { return p.first == id; });
}

void TwitterIntegration::created() { claimSingleton(this, Instance); }

void TwitterIntegration::OnPostSucceeded() {
  // On a copy: a handler may unsubscribe itself.
  auto handlers = postSucceeded_;
  for (auto& [id, h] : handlers)
    if (h) h(this);
}

void TwitterIntegration::TwitterManager_loginSucceededEvent(const std::string&) {
  // TwitterDemo sets this same flag, so a post paid there also blocks this once-only reward.
  if (!rewardPerPost && key::MicroblogRewardPaid.present()) return;
  if (!coinData.empty()) prefs().addInt(coinData, coinReward);
  key::MicroblogRewardPaid.set(1);
  prefs().commit();
  OnPostSucceeded();
}

}  // namespace wf
