/*
 * Builds widgets as children of a given parent, each with a position, a rectangle and something to
 * draw. button is made from the other two: a box that takes hits, with a text on top as its label.
 * The returned references belong to objects created by the engine.
 */
#include "engine/services/stand_in_ui.h"

#include <algorithm>

namespace wf::eng::standin {

SceneObject& box(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                 const std::string& sprite, Color color, bool hit) {
  SceneObject& o = engine().create(name, &parent);
  o.transform().setPosition(Vec3(at, 0));
  o.add<UiRect>(size).hitTarget = hit;
  Image& img = o.add<Image>();
  img.sprite = Sprite{sprite};
  img.color = color;
  return o;
}

Text& text(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
           const std::string& words, float fontSize, Color color, bool bold, TextAlign align) {
  SceneObject& o = engine().create(name, &parent);
  o.transform().setPosition(Vec3(at, 0));
  // Words are not a hit target, so a label does not compete with the button under it.
  o.add<UiRect>(size).hitTarget = false;
  Text& t = o.add<Text>();
  t.text = words;
  t.fontSize = fontSize;
  t.color = color;
  t.bold = bold;
  t.align = align;
  return t;
}

SceneObject& button(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                    const std::string& caption, const std::string& operation,
                    std::function<void()> onClick, const std::string& sprite) {
  SceneObject& b = box(parent, name, at, size, sprite, kWhite, true);
  Button& button = b.add<Button>();
  button.operation = operation;
  button.onClick = std::move(onClick);
  // The caption takes half the button's height, at most 30: a height of 40 gives 20, a height of
  // 80 gives 30. An empty caption creates no label.
  if (!caption.empty()) text(b, "Label", at, size, caption, std::min(30.0f, size.y * 0.5f), kWhite, true);
  return b;
}

}  // namespace wf::eng::standin
