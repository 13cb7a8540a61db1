// The pieces the selection screens share: their windows, back buttons, read-outs, price tags,
// upgrade tracks, limited-time badges, highlights and popups. Positions are canvas pixels of
// the 1280x720 reference canvas, as everywhere in scenes/.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <functional>
#include <string>

namespace wf::scenes::selection {

inline constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
inline constexpr Color kDark{0, 0, 0, 0.35f};
inline constexpr Color kMuted{0.82f, 0.85f, 0.88f, 1};
inline constexpr Color kLockedRed{1, 0.55f, 0.45f, 1};

// A full-canvas screen with its window, named "DialogBox" (the badges' paths go through it).
// Returns the window; everything on the screen is built under it.
SceneObject& dialogScreen(SceneObject& canvas, const std::string& name, Vec2 size,
                          const std::string& title);
// The screen of a dialog built by dialogScreen.
inline SceneObject& screenOf(SceneObject& box) { return *box.parentPtr(); }
// The screen's BackTarget with its back target, and a round back button at the title row's left.
void backButton(SceneObject& box, Vec2 size, const std::string& back);
// The player's coins at the title row's right end.
void coinReadout(SceneObject& box, Vec2 size);
// A dark box with an icon and a text kept equal to an integer key (then `suffix`).
SceneObject& keyReadout(SceneObject& parent, const std::string& name, Vec2 at, float width,
                        const std::string& key, const std::string& icon,
                        const std::string& suffix = "");
// The same box with a text kept equal to what `text()` says.
SceneObject& textReadout(SceneObject& parent, const std::string& name, Vec2 at, float width,
                         const std::string& icon, std::function<std::string()> text);
// A coin icon and a price.
SceneObject& priceTag(SceneObject& parent, const std::string& name, Vec2 at, int price,
                      float fontSize = 30);
// A line of text that lets presses through.
SceneObject& note(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                  const std::string& text, float fontSize = 26, Color color = kMuted);
// Shows `target` exactly while `shown()` holds, checked each frame from `host` (which must stay
// visible while it matters, so it is never the target itself).
void showWhile(SceneObject& host, SceneObject& target, std::function<bool()> shown);
// A gold frame drawn behind a button, pulsing while the highlight Animator on `owner` (the
// button or its child "Name") is enabled. Build it before the button so it draws under it.
SceneObject& highlightFrame(SceneObject& parent, Vec2 at, Vec2 size);
// Adds the highlight Animator (off) to `owner` and ties `frame` to it.
void addHighlight(SceneObject& owner, SceneObject& frame);

// One upgrade track: caption, pips, the "+" button carrying its Upgrade, its price and a MAX
// mark, and (hidden) its limited-time badge. Returns the upgrade button.
struct TrackSpec {
  const char* caption;
  const char* key;
  int fullLevel;
  const char* command;
  const char* badge;  // direct child of the dialog box; nullptr: none
};
SceneObject& trackRow(SceneObject& box, float y, float left, float width, const TrackSpec& spec);

// Gives a popup a back target: the screen it was opened over, set each time it opens (commands
// that name another target set theirs afterwards).
void goesBackToOpener(SceneObject& popup);

// A popup of the selection family: a window with a title and a message; it goes back to the
// screen it was opened over.
SceneObject& messagePopup(SceneObject& canvas, const std::string& name, const std::string& title,
                          const std::string& message, bool good = false);

}  // namespace wf::scenes::selection
