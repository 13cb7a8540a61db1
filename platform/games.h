// The games service as the game calls it: configuration, sign-in of the local player, score
// reports to a leaderboard and the service's own leaderboard screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wf {

class GamesService {
 public:
  virtual ~GamesService() = default;
  // Builds the default client configuration, initialises the service with it and makes it
  // the active provider of the platform's social interface.
  virtual void activate() = 0;
  virtual void authenticate(std::function<void(bool success)> done) = 0;
  virtual bool isAuthenticated() const = 0;
  virtual void reportScore(std::int64_t score, const std::string& leaderboardId,
                           std::function<void(bool success)> done) = 0;
  virtual void showLeaderboardUI() = 0;
  // The local player leaves the service (a developer aid); the next sign-in signs in again.
  virtual void signOut() {}
};
GamesService& games();
void setGames(GamesService* g);  // nullptr: none, sign-in fails; the caller keeps it

// The leaderboard screen the game draws itself for the desktop stand-in.
struct LeaderboardRow {
  std::int64_t score = 0;
  std::string date;  // "yyyy-MM-dd HH:mm", local time of the report
};

class LeaderboardHost {
 public:
  virtual ~LeaderboardHost() = default;
  virtual bool leaderboardOpen() const = 0;
  virtual const std::string& leaderboardId() const = 0;
  // Best first, at most `count`.
  virtual std::vector<LeaderboardRow> bestScores(const std::string& leaderboardId,
                                                 int count) const = 0;
  virtual void closeLeaderboard() = 0;
};
LeaderboardHost* leaderboardHost();  // nullptr while no such stand-in is installed
void setLeaderboardHost(LeaderboardHost* h);

}  // namespace wf
