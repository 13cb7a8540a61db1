/*
 * Runs a post as a chain of callbacks: a successful login leads to composePost(), and a successful
 * compose pays the coins. The callbacks capture a CompRef instead of a bare pointer and look the
 * component up when they run, because it may be gone by then. Failure and cancel only write to the
 * log.
 */
#include "services/twitter_demo.h"

#include "platform/microblog.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"

namespace wf {

void TwitterDemo::start() { claimSingleton(this, Instance); }

void TwitterDemo::startLogin() {
  gameLog().line("startLogin()");
  microblog().init();
  CompRef<TwitterDemo> self = object().getRef<TwitterDemo>();
  microblog().logIn(
      [self](const MicroblogUser&) {
        if (TwitterDemo* t = self.get()) t->composePost();
      },
      [](const std::string& message) { gameLog().line(message); });
}

void TwitterDemo::composePost() {
  // The screenshot has a fixed name in the data folder: nothing the player types reaches a
  // path.
  std::string folder = app().dataFolder();
  std::string file = folder + "/Screenshot.png";
  if (!app().captureScreenshot(file)) gameLog().line("Screenshot not taken; posting without it");
  gameLog().line("Screenshot location=" + folder + "/Screenshot.png");
  ComposedPost post{"file://" + file, title + "\n" + rateUs, {hashtag}};
  CompRef<TwitterDemo> self = object().getRef<TwitterDemo>();
  microblog().compose(
      {}, post,
      [self](const std::string& id) {
        gameLog().line("Tweet Success, tweetId=" + id);
        TwitterDemo* t = self.get();
        // If the component that began the post is gone, the current Instance supplies the reward
        // amount; with neither, nothing is paid.
        if (!t) t = Instance.get();
        if (!t) return;
        key::MicroblogRewardPaid.set(1);
        Wallet().grant(t->coinReward, Save::Now);
      },
      [](const std::string& message) { gameLog().line("Tweet Failed " + message); },
      [] { gameLog().line("Compose cancelled"); });
}

}  // namespace wf
