// What the game asks of the application around it.
#pragma once

#include <string>

namespace wf {

// Application services: quit, outside links, identity, data folder, screen, screenshots.
class AppServices {
 public:
  virtual ~AppServices() = default;
  virtual void quit() = 0;
  // Opens an http(s) address; anything else is refused and logged. Never runs a shell.
  virtual bool openUrl(const std::string& url) = 0;
  virtual std::string platformName() const = 0;  // "desktop", "android", "ios"
  virtual std::string dataFolder() const = 0;     // writable per-user folder, ends without '/'
  virtual void keepScreenAwake(bool on) = 0;
  virtual void setFullScreen(bool on) = 0;
  // Saves the next drawn frame as PNG at `path`; false when nothing can be drawn.
  virtual bool captureScreenshot(const std::string& path) = 0;
};

// The installed application services (a recording stand-in until one is installed).
AppServices& app();

}  // namespace wf
