/*
 * Whether a copy won the singleton claim decides what it does: only the winner resets flags,
 * counts the start and later signs in, while any copy switches analytics collection on. The best
 * score submitted is kept in prefs under the leaderboard's own id.
 */
#include "services/play_games_script.h"

#include "platform/analytics.h"
#include "platform/games.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"

namespace wf {

PlayGamesScript::PlayGamesScript() {
  expose("nextscene", [this] { nextscene(); });
}

void PlayGamesScript::created() {
  if (claimSingleton(this, Instance)) {
    Prefs& p = prefs();
    for (const char* flag : {key::OpenMiniGames.name, key::OpenGunUpgrades.name,
                             key::OpenPlaces.name, key::OpenSecondGun.name})
      p.setInt(flag, 0);
    int played = key::Starts.add(1, p);
    gameLog().line("played " + std::to_string(played));
    if (!key::LastLeaderScore.present(p)) key::LastLeaderScore.set(0, p);
  }
  analytics().setCollectionEnabled(true);
}

void PlayGamesScript::start() {
  if (Instance.get() != this) return;
  // Seeded only when absent, so a best score from an earlier run survives.
  if (!leaderboard_id.empty() && !prefs().hasKey(leaderboard_id)) {
    prefs().setInt(leaderboard_id, 0);
    prefs().commit();
  }
  games().activate();
  signIn();
}

void PlayGamesScript::signIn() {
  games().authenticate([](bool) {});
}

void PlayGamesScript::AddScoreToLeaderboard() {
  // When signed out, this call only begins a sign-in and ignores its result; showing the board
  // takes another call.
  if (!games().isAuthenticated()) {
    signIn();
    return;
  }
  int score = prefs().getInt(scorepref);
  // With 40 stored, a score of 40 sends nothing and 41 is sent.
  if (!leaderboard_id.empty() && prefs().getInt(leaderboard_id) < score) {
    // Stored before the report: a report that fails is not sent again with the same score.
    prefs().setInt(leaderboard_id, score);
    prefs().commit();
    games().reportScore(static_cast<std::int64_t>(score), leaderboard_id, [](bool) {});
  }
  games().showLeaderboardUI();
}

void PlayGamesScript::nextscene() { engine().loadScene(1); }

}  // namespace wf
