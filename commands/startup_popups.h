// The line the popups of the menu's start wait in: the starter kit, the day's free spin, the
// rating and the share prompts come one at a time. Each keeps its place from the moment the
// start sequence knows it will come; once its own moment has come too, it opens as soon as the
// screen is free: the splash gone, no mini-game over the menu's canvas and none of these popups
// up. Closing one, by any of its buttons or the back key, frees the screen for the next in the
// same frame. The line lives on its own object of the menu scene, so it keeps watching while
// the main menu itself is hidden (under the splash, a prompt that is a screen, a mini-game).
#pragma once

#include "platform/engine.h"

#include <deque>
#include <functional>
#include <string>

namespace wf {

class StartupPopups : public Component {
 public:
  // `name` will come: its place is kept until it is ready.
  void expect(const std::string& name);
  // The moment of `name` has come: `open` runs at the end of the first frame in which it is
  // first in line and the screen is free, so a screen the start sequence shows in the same
  // moment (the one a flag asks for) lies under it, not over it. A name not expected joins the
  // end of the line.
  void ready(const std::string& name, std::function<void()> open);
  bool empty() const { return line_.empty(); }

  // None of the start-up popups, the splash or a mini-game has the screen.
  static bool screenFree();

  void lateUpdate() override;

 private:
  struct Place {
    std::string name;
    std::function<void()> open;  // empty while its moment has not come
  };
  std::deque<Place> line_;
};

}  // namespace wf
