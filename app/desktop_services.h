// Application services on the desktop: quit, outside links, the data folder, and the screen
// wishes of the game (stay awake, full screen) kept here until the window applies them.
#pragma once

#include "platform/engine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wf::eng {
class SqlitePrefs;
}

namespace wf::program {

class DesktopServices : public AppServices {
 public:
  // `launchLinks` off (headless runs, tests) records links without starting a browser.
  DesktopServices(std::string dataFolder, std::function<void()> onQuit, bool launchLinks);

  void quit() override;
  bool openUrl(const std::string& url) override;
  std::string platformName() const override { return "desktop"; }
  std::string dataFolder() const override { return dataFolder_; }
  void keepScreenAwake(bool on) override;
  void setFullScreen(bool on) override;
  bool captureScreenshot(const std::string& path) override;

  // What the game asked for last; the window reads these when it opens.
  bool screenAwake = false;
  bool fullScreen = false;
  std::vector<std::string> openedUrls;

  // Set by the window front end.
  std::function<void(bool)> onKeepScreenAwake;
  std::function<void(bool)> onFullScreen;
  std::function<bool(const std::string&)> onScreenshot;
  // Without a window a screenshot is taken offscreen before the next frame, as a window takes
  // it with the next drawn one; the runtime saves what waits here.
  std::string pendingScreenshot;

 private:
  std::string dataFolder_;
  std::function<void()> onQuit_;
  bool launchLinks_;
};

// The desktop stand-ins of the outside services (ads, analytics, social network and
// microblog, games service, in-app review), installed for the run they are made for and
// taken out again when they go. Tests that leave them out run on the scripted fakes.
class ServiceStandIns {
 public:
  // `profile` holds the profile file the leaderboard keeps its table in (also when it is made
  // again during the run).
  ServiceStandIns(const std::string& dataFolder, eng::SqlitePrefs& profile, bool adsNetworkUp,
                  const std::string& leaderboardId, const std::string& storePage,
                  bool gamesSignedIn = true);
  ~ServiceStandIns();
  ServiceStandIns(const ServiceStandIns&) = delete;
  // The ads network's frequency cap: seconds from the start and between interstitials.
  void setInterstitialGap(double seconds);
  // The game's side of a house ad's "Show me in the game" (eng::HouseAds::ShowMe).
  void setShowMe(std::function<bool(const std::string& link, bool go)> showMe);
  ServiceStandIns& operator=(const ServiceStandIns&) = delete;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  eng::SqlitePrefs& profile_;
  int holder_ = 0;
};

// An http:// or https:// address with a host and no spaces or control characters.
bool isWebAddress(const std::string& url);

// The per-user data folder: `override` when given, else the platform's preference folder;
// created when missing, returned without a trailing '/'. Empty when it cannot be made.
std::string resolveDataFolder(const std::string& override);

}  // namespace wf::program
