// The accessors of the outside services, with the scripted fakes in use until the app installs
// a stand-in (tests run on the fakes).
#include "platform/games.h"
#include "platform/microblog.h"
#include "platform/review.h"
#include "platform/social.h"

namespace wf {

namespace {
// Plain pointers, not owned: whoever installs an object must keep it alive until it is replaced or
// reset with nullptr.
SocialNetwork* g_social = nullptr;
Microblog* g_microblog = nullptr;
GamesService* g_games = nullptr;
ReviewService* g_review = nullptr;
ShareSheetHost* g_sheets = nullptr;
LeaderboardHost* g_board = nullptr;
ReviewDialogHost* g_dialog = nullptr;
}  // namespace

// The choice is made on each call, so setSocial(nullptr) brings the fake back for the next caller,
// while a reference kept from before still points at the old object. The other three services work
// alike.
SocialNetwork& social() { return g_social ? *g_social : builtinSocial(); }
void setSocial(SocialNetwork* s) { g_social = s; }
ScriptedSocial& builtinSocial() {
  // Built on first use and the same object from then on, so a test can script the very fake that
  // social() returns.
  static ScriptedSocial s;
  return s;
}

Microblog& microblog() { return g_microblog ? *g_microblog : builtinMicroblog(); }
void setMicroblog(Microblog* m) { g_microblog = m; }
ScriptedMicroblog& builtinMicroblog() {
  static ScriptedMicroblog m;
  return m;
}

GamesService& games() { return g_games ? *g_games : builtinGames(); }
void setGames(GamesService* g) { g_games = g; }
ScriptedGames& builtinGames() {
  static ScriptedGames g;
  return g;
}

ReviewService& review() { return g_review ? *g_review : builtinReview(); }
void setReview(ReviewService* r) { g_review = r; }
ScriptedReview& builtinReview() {
  static ScriptedReview r;
  return r;
}

// The hosts have no fake to fall back on: nullptr means none is installed, and callers must check.
// They are set apart from the services, so installing a service does not install its host.
ShareSheetHost* shareSheetHost() { return g_sheets; }
void setShareSheetHost(ShareSheetHost* h) { g_sheets = h; }
LeaderboardHost* leaderboardHost() { return g_board; }
void setLeaderboardHost(LeaderboardHost* h) { g_board = h; }
ReviewDialogHost* reviewDialogHost() { return g_dialog; }
void setReviewDialogHost(ReviewDialogHost* h) { g_dialog = h; }

}  // namespace wf
