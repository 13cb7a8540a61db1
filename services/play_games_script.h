// The start-up service and the leaderboard. Created with the first scene of a run: resets the
// per-run navigation flags, counts the start in "Played" and switches analytics on; when its
// scene starts it signs the player in. On request it submits the score when it beats the best
// one submitted so far and shows the leaderboard.
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf {

class PlayGamesScript : public Component {
 public:
  inline static CompRef<PlayGamesScript> Instance;

  std::string scorepref = "Score";
  std::string leaderboard_id;

  PlayGamesScript();
  void created() override;
  void start() override;

  void AddScoreToLeaderboard();
  void ShowLeaderboardsUI() { AddScoreToLeaderboard(); }
  void nextscene();

 private:
  void signIn();
};

}  // namespace wf
