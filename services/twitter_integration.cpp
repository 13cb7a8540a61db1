/*
 * Keeps handlers under rising ids and calls them once a reward has been paid and committed to the
 * preferences.
 */
#include "services/twitter_integration.h"

#include "platform/prefs.h"

namespace wf {

int TwitterIntegration::subscribe(Handler h) {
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
  // Without rewardPerPost, a stored PostedTwitter key ends the call here, so a second event brings
  // neither coins nor a call to the handlers.
  if (!rewardPerPost && prefs().hasKey("PostedTwitter")) return;
  if (!coinData.empty()) prefs().addInt(coinData, coinReward);
  prefs().setInt("PostedTwitter", 1);
  prefs().commit();
  OnPostSucceeded();
}

}  // namespace wf
