// Small builders for the hunt canvases: every position is in canvas pixels of the 1280x720
// reference canvas (centre of the widget), whatever the parent.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <functional>
#include <string>

namespace wf::scenes {

// White keeps the panel sprite's own slate colour.
inline constexpr Color kPanelColor{1, 1, 1, 0.96f};
inline constexpr Color kDimColor{0, 0, 0, 0.55f};
inline constexpr Color kButtonColor{0.93f, 0.62f, 0.16f, 1};
inline constexpr Color kFireColor{0.86f, 0.2f, 0.16f, 1};
inline constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};

// A UI object of `size` centred at canvas point `at`.
SceneObject& uiObject(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size);
Image& addImage(SceneObject& o, const std::string& sprite, Color color = kWhite);
Text& addText(SceneObject& o, const std::string& text, float fontSize, Color color = kWhite,
              TextAlign align = TextAlign::Center, bool bold = false);
// A picture object: an image that never catches the pointer (a press goes to the button below,
// a drag to the world), for read-out boxes, icons and notices.
SceneObject& picture(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                     const std::string& sprite, Color color = kWhite);
// A text label object.
SceneObject& label(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                   const std::string& text, float fontSize, Color color = kWhite,
                   TextAlign align = TextAlign::Center, bool bold = false);
// A title or a big figure (coins, counters, a clock): a label in the display face.
SceneObject& displayLabel(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                          const std::string& text, float fontSize, Color color = kWhite,
                          TextAlign align = TextAlign::Center);
// A button whose press goes to the scene's ButtonCommands with command id `id`.
// `icon` (a sprite name) is drawn on the left of the caption, or alone when there is none.
SceneObject& commandButton(SceneObject& parent, const std::string& name, const std::string& id,
                           Vec2 at, Vec2 size, const std::string& caption,
                           const std::string& icon = "", bool transition = true);
// Gives a command button another look: "button_go" for the one action a screen is about,
// "button_quiet" for the secondary ones; its press look follows.
void styleButton(SceneObject& button, const std::string& look);
// Greys a command button while `when` holds, keeping it pressable: for a button that answers
// a press with why it cannot act now (a lock, an empty stock), not with the action.
void greyWhile(SceneObject& button, std::function<bool()> when);
// A button bound straight to the operation named `operation` (no command id); round when it
// has only an icon.
SceneObject& directButton(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                          const std::string& caption, const std::string& operation,
                          std::function<void()> onClick, const std::string& icon = "");
// A full-canvas screen (child of the canvas), hidden unless `shown`.
SceneObject& screen(SceneObject& canvas, const std::string& name, bool dim, bool shown = false);
// A framed window on a screen, with a title.
SceneObject& window(SceneObject& screenObj, Vec2 size, const std::string& title,
                    Color titleColor = kGold);
// Where a window of `size` puts its title row (the centre of the row), and a round back
// button placed at the row's left end.
Vec2 windowTitleAt(Vec2 size);
SceneObject& windowBackButton(SceneObject& screenObj, Vec2 windowSize);

}  // namespace wf::scenes
