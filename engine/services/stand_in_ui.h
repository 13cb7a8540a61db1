// Widgets of the stand-ins' own screens (ads, share sheet), built from the platform's UI
// components so the stand-ins need nothing of the game's scenes.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <functional>
#include <string>

namespace wf::eng::standin {

inline constexpr Color kDim{0, 0, 0, 0.82f};
inline constexpr Color kAccent{0.55f, 0.19f, 1.0f, 1};  // the ad request's background colour
inline constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};

SceneObject& box(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                 const std::string& sprite, Color color, bool hit);
Text& text(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
           const std::string& words, float fontSize, Color color = kWhite, bool bold = false,
           TextAlign align = TextAlign::Center);
// A button bound straight to `operation` (scripts press it by that name).
SceneObject& button(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                    const std::string& caption, const std::string& operation,
                    std::function<void()> onClick, const std::string& sprite = "button");

}  // namespace wf::eng::standin
