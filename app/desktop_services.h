// Application services on the desktop: quit, outside links, the data folder, and the screen
// wishes of the game (stay awake, full screen) kept here until the window applies them.
#pragma once

#include "platform/engine.h"

#include <functional>
#include <string>
#include <vector>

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

 private:
  std::string dataFolder_;
  std::function<void()> onQuit_;
  bool launchLinks_;
};

// An http:// or https:// address with a host and no spaces or control characters.
bool isWebAddress(const std::string& url);

// The per-user data folder: `override` when given, else the platform's preference folder;
// created when missing, returned without a trailing '/'. Empty when it cannot be made.
std::string resolveDataFolder(const std::string& override);

}  // namespace wf::program
