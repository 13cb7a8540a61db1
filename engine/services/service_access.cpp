// The accessors of the outside services. Until the app installs its stand-ins (or a test its
// fakes) each is a service that is not there: nothing starts, signs in or succeeds.
#include "platform/games.h"
#include "platform/microblog.h"
#include "platform/review.h"
#include "platform/social.h"

namespace wf {

namespace {
// Borrowed pointers, never deleted here: whoever installs a service has to keep it alive until
// another, or nullptr, takes its place. Null makes the first four accessors fall back to the
// classes below.
SocialNetwork* g_social = nullptr;
Microblog* g_microblog = nullptr;
GamesService* g_games = nullptr;
ReviewService* g_review = nullptr;
ShareSheetHost* g_sheets = nullptr;
LeaderboardHost* g_board = nullptr;
ReviewDialogHost* g_dialog = nullptr;

// The callbacks are dropped without a call, so no answer comes back from here. isInitialized()
// stays false even after init(), which is how a caller can tell.
class NoSocial : public SocialNetwork {
 public:
  bool isInitialized() const override { return false; }
  void init(std::function<void()>, std::function<void(bool)>) override {}
  void activateApp() override {}
  bool isLoggedIn() const override { return false; }
  void logInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(const LoginResult&)>) override {}
  void retrieveLoginStatus(std::function<void(const LoginStatus&)>) override {}
  void logOut() override {}
  void shareLink(const LinkShare&, std::function<void(const ShareResult&)>) override {}
};

class NoMicroblog : public Microblog {
 public:
  void init() override {}
  void logIn(std::function<void(const MicroblogUser&)>,
             std::function<void(const std::string&)> failure) override {
    // The answer comes before logIn returns, so the caller must have its state ready first. The
    // test is needed because calling an empty std::function throws.
    if (failure) failure("no microblog");
  }
  void compose(const MicroblogUser&, const ComposedPost&, std::function<void(const std::string&)>,
               std::function<void(const std::string&)> failure, std::function<void()>) override {
    if (failure) failure("no microblog");
  }
};

class NoGames : public GamesService {
 public:
  void activate() override {}
  void authenticate(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  bool isAuthenticated() const override { return false; }
  void reportScore(std::int64_t, const std::string&, std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void showLeaderboardUI() override {}
};

// Every request finishes at once with an error.
class NoReview : public ReviewService, public ReviewClient {
 public:
  // The aliasing constructor with an empty owner makes a non-null pointer without a reference
  // count, so dropping the last copy deletes nothing.
  std::shared_ptr<ReviewClient> createClient() override {
    // The service outlives every client it hands out; the handle owns nothing.
    return std::shared_ptr<ReviewClient>(std::shared_ptr<ReviewClient>{}, this);
  }
  std::shared_ptr<ReviewOperation> requestReviewFlow() override { return failed(); }
  std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewTicket&) override { return failed(); }

 private:
  static std::shared_ptr<ReviewOperation> failed() {
    // Each call gets a fresh operation, already done when it is returned, so a caller that polls
    // done sees the error at its first look.
    auto op = std::make_shared<ReviewOperation>();
    op->done = true;
    op->error = 1;
    return op;
  }
};

}  // namespace

SocialNetwork& social() {
  // Built at the first call and kept until the program ends. The pointer is looked up at every
  // call, so a reference the caller keeps does not follow a later setSocial().
  static NoSocial none;
  return g_social ? *g_social : none;
}
void setSocial(SocialNetwork* s) { g_social = s; }

Microblog& microblog() {
  static NoMicroblog none;
  return g_microblog ? *g_microblog : none;
}
void setMicroblog(Microblog* m) { g_microblog = m; }

GamesService& games() {
  static NoGames none;
  return g_games ? *g_games : none;
}
void setGames(GamesService* g) { g_games = g; }

ReviewService& review() {
  static NoReview none;
  return g_review ? *g_review : none;
}
void setReview(ReviewService* r) { g_review = r; }

// Unlike the services above, a host may be nullptr, so the caller checks before using it.
ShareSheetHost* shareSheetHost() { return g_sheets; }
void setShareSheetHost(ShareSheetHost* h) { g_sheets = h; }
LeaderboardHost* leaderboardHost() { return g_board; }
void setLeaderboardHost(LeaderboardHost* h) { g_board = h; }
ReviewDialogHost* reviewDialogHost() { return g_dialog; }
void setReviewDialogHost(ReviewDialogHost* h) { g_dialog = h; }

}  // namespace wf
