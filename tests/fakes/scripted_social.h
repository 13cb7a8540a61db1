// The social network as tests script it.
#pragma once

#include "platform/social.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wf {

// The scripted fake: keeps each callback for the test to answer, records what was asked.
class ScriptedSocial : public SocialNetwork {
 public:
  bool isInitialized() const override { return initialized; }
  void init(std::function<void()> complete, std::function<void(bool)> shown) override {
    ++inits;
    onInit = std::move(complete);
    onShown = std::move(shown);
  }
  void activateApp() override { ++activations; }
  bool isLoggedIn() const override { return loggedIn; }
  void logInWithReadPermissions(const std::vector<std::string>& p,
                                std::function<void(const LoginResult&)> answer) override {
    askedPermissions = p;
    onLogin = std::move(answer);
  }
  void retrieveLoginStatus(std::function<void(const LoginStatus&)> answer) override {
    onStatus = std::move(answer);
  }
  void logOut() override { loggedIn = false; }
  void shareLink(const LinkShare& s, std::function<void(const ShareResult&)> answer) override {
    shares.push_back(s);
    onShare = std::move(answer);
  }
  // Answers the pending login: logged in as "tester" with the permissions asked, or not.
  void answerLogin(bool ok) {
    loggedIn = ok;
    LoginResult r;
    r.loggedIn = ok;
    r.cancelled = !ok;
    if (ok) r.token = {"tester", askedPermissions};
    if (auto f = std::exchange(onLogin, nullptr)) f(r);
  }
  void answerShare(const ShareResult& r) {
    if (auto f = std::exchange(onShare, nullptr)) f(r);
  }
  bool initialized = false, loggedIn = false;
  int inits = 0, activations = 0;
  std::vector<std::string> askedPermissions;
  std::vector<LinkShare> shares;
  std::function<void()> onInit;
  std::function<void(bool)> onShown;
  std::function<void(const LoginResult&)> onLogin;
  std::function<void(const LoginStatus&)> onStatus;
  std::function<void(const ShareResult&)> onShare;
};

}  // namespace wf
