// The games service on the desktop: the local player is signed in at once (or, started signed
// out, the start-up sign-in finds nobody and the player's own next sign-in signs in), each reported
// score is a row of the table leaderboard_scores in the profile's own SQLite file, and the
// leaderboard screen (drawn by the game through LeaderboardHost) lists the player's best
// scores with their dates. Without a profile file (a folder that cannot hold one) the rows
// live in memory for the run.
#pragma once

#include "platform/games.h"

#include <string>
#include <vector>

struct sqlite3;

namespace wf::eng {

class LocalGames : public GamesService, public LeaderboardHost {
 public:
  LocalGames(sqlite3* db, std::string leaderboardId, bool signedOutAtStart = false);

  void activate() override;
  void authenticate(std::function<void(bool)> done) override;
  bool isAuthenticated() const override { return authenticated_; }
  void reportScore(std::int64_t score, const std::string& leaderboardId,
                   std::function<void(bool)> done) override;
  void showLeaderboardUI() override { open_ = true; }
  void signOut() override { authenticated_ = false; }

  bool leaderboardOpen() const override { return open_; }
  const std::string& leaderboardId() const override { return board_; }
  std::vector<LeaderboardRow> bestScores(const std::string& leaderboardId, int count) const override;
  void closeLeaderboard() override { open_ = false; }

  // The profile file was made again (or is gone for now: nullptr): the table and every row
  // this run knows go into the new file.
  void useConnection(sqlite3* db);

 private:
  bool ensureTable();
  bool insert(const std::string& board, const LeaderboardRow& row);
  void error(const std::string& what) const;

  sqlite3* db_;
  std::string board_;
  bool tableReady_ = false, authenticated_ = false, open_ = false;
  bool refuseNextSignIn_;
  struct MemoryRow {
    std::string board;
    LeaderboardRow row;
  };
  std::vector<MemoryRow> memory_;  // not in the file
  // Every row of the file as read at the first use, and every one reported since.
  std::vector<MemoryRow> known_;
};

}  // namespace wf::eng
