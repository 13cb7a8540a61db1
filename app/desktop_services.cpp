/*
 * Connects the game's service interfaces to a desktop machine. DesktopServices handles links, the
 * screen state and screenshots: it records each request in its fields and passes it on to a
 * callback where one is set. ServiceStandIns owns local ads, analytics, sharing, games and review
 * objects, registers them when built and withdraws them when destroyed. resolveDataFolder finds or
 * creates the profile folder.
 */
#include "app/desktop_services.h"

#include "engine/services/file_analytics.h"
#include "engine/services/house_ads.h"
#include "engine/services/local_games.h"
#include "engine/services/local_review.h"
#include "engine/services/local_share.h"
#include "engine/store/sqlite_prefs.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <system_error>

namespace wf::program {

DesktopServices::DesktopServices(std::string dataFolder, std::function<void()> onQuit,
                                 bool launchLinks)
    : dataFolder_(std::move(dataFolder)), onQuit_(std::move(onQuit)), launchLinks_(launchLinks) {}

void DesktopServices::quit() {
  if (onQuit_) onQuit_();
}

bool isWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t rest = 0;
  if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  if (url.size() <= rest || url[rest] == '/') return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool DesktopServices::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    gameLog().error("Refused to open \"" + url + "\": only http and https addresses open.");
    return false;
  }
  // Noted before the launch, so an address SDL fails to open is in the list too; a refused one is
  // not. Without launchLinks_ the note is all that happens, and it counts as success.
  openedUrls.push_back(url);
  if (!launchLinks_) return true;
  // SDL hands the address to the desktop's opener as one argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) != 0) {
    gameLog().error(std::string("Could not open ") + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void DesktopServices::keepScreenAwake(bool on) {
  // The field is set before the callback runs, so a callback that reads it sees the new state.
  screenAwake = on;
  if (onKeepScreenAwake) onKeepScreenAwake(on);
}

void DesktopServices::setFullScreen(bool on) {
  fullScreen = on;
  if (onFullScreen) onFullScreen(on);
}

bool DesktopServices::captureScreenshot(const std::string& path) {
  if (onScreenshot) return onScreenshot(path);
  // With no callback the path only waits here, so true means accepted, not written. A second
  // request replaces a path still waiting.
  pendingScreenshot = path;
  return true;
}

struct ServiceStandIns::Parts {
  // The games object takes the opposite sense, signed out, hence the negation.
  Parts(const std::string& folder, sqlite3* profile, bool adsUp, const std::string& board,
        const std::string& store, bool gamesSignedIn)
      : ads(adsUp), analytics(folder), share(folder), games(profile, board, !gamesSignedIn),
        review(store) {}
  eng::HouseAds ads;
  eng::FileAnalytics analytics;
  eng::LocalShare share;
  eng::LocalGames games;
  eng::LocalReview review;
};

ServiceStandIns::ServiceStandIns(const std::string& dataFolder, eng::SqlitePrefs& profile,
                                 bool adsNetworkUp, const std::string& leaderboardId,
                                 const std::string& storePage, bool gamesSignedIn)
    : parts_(std::make_unique<Parts>(dataFolder, profile.connection(), adsNetworkUp, leaderboardId,
                                     storePage, gamesSignedIn)),
      profile_(profile) {
  // When the profile hands its holders a connection, the games object switches to it. The lambda
  // keeps a bare pointer into parts_, so the holder must be removed before parts_ goes.
  holder_ = profile_.addHolder([games = &parts_->games](sqlite3* db) { games->useConnection(db); });
  setAds(&parts_->ads);
  setAnalytics(&parts_->analytics);
  setSocial(&parts_->share);
  setMicroblog(&parts_->share);
  setShareSheetHost(&parts_->share);
  setGames(&parts_->games);
  setLeaderboardHost(&parts_->games);
  setReview(&parts_->review);
  setReviewDialogHost(&parts_->review);
}

void ServiceStandIns::setInterstitialGap(double seconds) { parts_->ads.setInterstitialGap(seconds); }

void ServiceStandIns::setShowMe(std::function<bool(const std::string&, bool)> showMe) {
  parts_->ads.setShowMe(std::move(showMe));
}

ServiceStandIns::~ServiceStandIns() {
  // This body runs before the members are destroyed, so the holder and the registrations are gone
  // while the objects they point to still exist.
  profile_.removeHolder(holder_);
  setAds(nullptr);
  setAnalytics(nullptr);
  setSocial(nullptr);
  setMicroblog(nullptr);
  setShareSheetHost(nullptr);
  setGames(nullptr);
  setLeaderboardHost(nullptr);
  setReview(nullptr);
  setReviewDialogHost(nullptr);
}

// Returns an empty string when no folder can be had, so callers must test for that.
std::string resolveDataFolder(const std::string& override) {
  std::string folder = override;
  if (folder.empty()) {
    char* pref = SDL_GetPrefPath("Wildfowl", "Wildfowl");
    if (!pref) return {};
    folder = pref;
    SDL_free(pref);
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // This test decides, not the result of the creation, so a folder that already exists is fine and
  // a plain file of that name is not. The error_code forms report failure without throwing.
  if (!std::filesystem::is_directory(folder, ec)) return {};
  return folder;
}

}  // namespace wf::program
