// The games service as tests script it.
#pragma once

#include "platform/games.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wf {

// The scripted fake: sign-in succeeds when `signInWorks`; everything is recorded.
class ScriptedGames : public GamesService {
 public:
  void activate() override { ++activations; }
  void authenticate(std::function<void(bool)> done) override {
    ++signIns;
    // Set before the callback runs, so a callback that asks isAuthenticated() sees the new state.
    // A failed attempt also clears an earlier sign-in.
    authenticated = signInWorks;
    if (done) done(signInWorks);
  }
  bool isAuthenticated() const override { return authenticated; }
  void reportScore(std::int64_t score, const std::string& id,
                   std::function<void(bool)> done) override {
    // Stored with the id first, the reverse of the parameter order. The report is answered with
    // true even when nobody is signed in.
    reports.emplace_back(id, score);
    if (done) done(true);
  }
  void showLeaderboardUI() override { ++leaderboardsShown; }
  void signOut() override { authenticated = false; }
  bool signInWorks = true, authenticated = false;
  int activations = 0, signIns = 0, leaderboardsShown = 0;
  std::vector<std::pair<std::string, std::int64_t>> reports;
};

}  // namespace wf
