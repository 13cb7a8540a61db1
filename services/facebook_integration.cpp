#include "services/facebook_integration.h"

#include "platform/prefs.h"
#include "platform/social.h"
#include "profile/profile_keys.h"
#include "profile/wallet.h"

namespace wf {

namespace {

void activateOrLog() {
  if (social().isInitialized())
    social().activateApp();
  else
    gameLog().line("Failed to Initialize the Facebook SDK");
}

}  // namespace

void FacebookIntegration::created() {
  // A copy still starts the network like the first one does; only its object goes.
  claimSingleton(this, Instance);
  if (social().isInitialized()) {
    social().activateApp();
    return;
  }
  social().init(activateOrLog, [](bool shown) {
    // The network's own screens cover the game: hold it still until they hand it back.
    gameClock().setTimeScale(shown ? 1.0f : 0.0f);
  });
}

void FacebookIntegration::OpenFacebook() {
  if (!social().isLoggedIn()) {
    FacebookLogin();
    return;
  }
  CompRef<FacebookIntegration> self = object().getRef<FacebookIntegration>();
  social().shareLink({rateUsLink, facebookTitle, description, iconURL}, [self](const ShareResult& r) {
    if (r.cancelled || !r.error.empty()) {
      gameLog().line("ShareLink Error: " + r.error);
      return;
    }
    gameLog().line(r.postId.empty() ? std::string("ShareLink success!") : r.postId);
    // The reward goes to whichever component is live; with none, the key names are unknown.
    FacebookIntegration* f = self.get();
    if (!f) f = Instance.get();
    if (!f) return;
    Wallet().grant(f->coinReward, Save::NextCommit);
    key::SharedOnSocial.set(1);
  });
}

void FacebookIntegration::FacebookLogin() {
  social().logInWithReadPermissions({"public_profile", "email"}, [](const LoginResult& r) {
    if (!r.loggedIn) {
      gameLog().line("User cancelled login");
      return;
    }
    gameLog().line(r.token.userId);
    for (const std::string& p : r.token.permissions) gameLog().line(p);
  });
}

void FacebookIntegration::FacebookExpressLogin() {
  social().retrieveLoginStatus([](const LoginStatus& s) {
    if (!s.error.empty())
      gameLog().line("Error: " + s.error);
    else if (s.failed)
      gameLog().line("Failure: Access Token could not be retrieved");
    else
      gameLog().line("Success: " + s.token.userId);
  });
}

void FacebookIntegration::FacebookLogout() { social().logOut(); }

}  // namespace wf
