#include "commands/startup_popups.h"

#include "screens/screen_list.h"

#include <algorithm>

namespace wf {

namespace {

// What holds the next start-up popup back while it is up.
bool upOnCanvas(const SceneObject& canvas) {
  for (const std::string* name :
       {&ScreenList::SPLASH_PANEL, &ScreenList::REWARD_PANEL, &ScreenList::REWARD_PANEL_2,
        &ScreenList::FIRST_SPIN_POPUP, &ScreenList::RATE_US_POPUP, &ScreenList::SHARE_POPUP})
    if (const SceneObject* o = canvas.findChild(*name); o && o->activeSelf()) return true;
  return false;
}

}  // namespace

bool StartupPopups::screenFree() {
  // A name lookup sees visible objects only: a mini-game hides the canvas while it plays.
  const SceneObject* canvas = engine().find("Canvas");
  return canvas && !upOnCanvas(*canvas);
}

void StartupPopups::expect(const std::string& name) { line_.push_back({name, {}}); }

void StartupPopups::ready(const std::string& name, std::function<void()> open) {
  auto kept = std::find_if(line_.begin(), line_.end(),
                           [&](const Place& p) { return p.name == name && !p.open; });
  if (kept != line_.end())
    kept->open = std::move(open);
  else
    line_.push_back({name, std::move(open)});
}

void StartupPopups::lateUpdate() {
  // One that finds nothing to show (a spin not due, a reward claimed meanwhile) lets the next
  // come in the same frame.
  while (!line_.empty() && line_.front().open && screenFree()) {
    std::function<void()> open = std::move(line_.front().open);
    line_.pop_front();
    open();
  }
}

}  // namespace wf
