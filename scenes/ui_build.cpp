#include "scenes/ui_build.h"

#include <algorithm>

#include "platform/media.h"
#include "scenes/tuning.h"
#include "screens/button_commands.h"
#include "screens/button_transition.h"

namespace wf::scenes {

SceneObject& uiObject(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
  SceneObject& o = engine().create(name, &parent);
  o.transform().setPosition(Vec3(at, 0));
  o.add<UiRect>(size);
  return o;
}

Image& addImage(SceneObject& o, const std::string& sprite, Color color) {
  Image& img = o.add<Image>();
  img.sprite = Sprite{sprite};
  img.color = color;
  return img;
}

Text& addText(SceneObject& o, const std::string& text, float fontSize, Color color,
              TextAlign align, bool bold) {
  Text& t = o.add<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  t.bold = bold;
  return t;
}

SceneObject& label(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                   const std::string& text, float fontSize, Color color, TextAlign align,
                   bool bold) {
  SceneObject& o = uiObject(parent, name, at, size);
  // Captions and read-outs never catch the pointer: a press goes to the button below, a drag
  // to the world.
  o.get<UiRect>()->hitTarget = false;
  addText(o, text, fontSize, color, align, bold);
  return o;
}

SceneObject& displayLabel(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                          const std::string& text, float fontSize, Color color, TextAlign align) {
  SceneObject& o = label(parent, name, at, size, text, fontSize, color, align, true);
  o.get<Text>()->face = TextFace::Display;
  return o;
}

namespace {

// A read-out box is a dark, see-through "bar" or "panel" behind a value. Over bright sky or
// busy foliage a thin shade lets the world show through the digits, so such boxes get at least
// this much cover; a box already darker than that keeps its own.
constexpr float kReadoutCover = 0.78f;

Color readoutColor(const std::string& sprite, Color c) {
  bool box = sprite == "bar" || sprite == "panel";
  bool dark = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f < 0.3f;
  if (box && dark && c.a > 0 && c.a < kReadoutCover) c.a = kReadoutCover;
  return c;
}

}  // namespace

SceneObject& picture(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                     const std::string& sprite, Color color) {
  SceneObject& o = uiObject(parent, name, at, size);
  o.get<UiRect>()->hitTarget = false;
  addImage(o, sprite, readoutColor(sprite, color));
  return o;
}

namespace {

void decorate(SceneObject& b, Vec2 at, Vec2 size, const std::string& caption,
              const std::string& icon) {
  if (!icon.empty()) {
    bool alone = caption.empty();
    float side = std::min(size.x, size.y) * (alone ? 0.6f : 0.55f);
    Vec2 iconAt = alone ? at : Vec2(at.x - size.x / 2 + side * 0.9f, at.y);
    picture(b, "Icon", iconAt, Vec2(side), "icon_" + icon);
  }
  if (!caption.empty()) {
    // With an icon the caption is centred in the room right of it, so a long word on a
    // narrow button does not run into the icon.
    float left = at.x - size.x / 2 + 8, right = at.x + size.x / 2 - 8;
    if (!icon.empty()) left = at.x - size.x / 2 + std::min(size.x, size.y) * 0.55f * 1.4f + 4;
    // Short captions (wave numbers) get larger type; words stay at one size across buttons.
    // A caption is one line: its box is too low for two, so a long one is set smaller rather
    // than broken over the button's edges.
    float cap = std::min(caption.size() <= 2 ? 40.0f : 30.0f, size.y * 0.45f);
    SceneObject& text = label(b, "Label", Vec2((left + right) / 2, at.y - 2),
                              Vec2(right - left, std::min(size.y, cap * 1.6f)), caption, cap,
                              kWhite, TextAlign::Center, true);
    // A number standing for its button (a wave) is a figure, set as the read-outs are.
    if (std::all_of(caption.begin(), caption.end(), [](char c) { return c >= '0' && c <= '9'; }))
      text.get<Text>()->face = TextFace::Display;
  }
}

}  // namespace

SceneObject& commandButton(SceneObject& parent, const std::string& name, const std::string& id,
                           Vec2 at, Vec2 size, const std::string& caption,
                           const std::string& icon, bool transition) {
  SceneObject& b = uiObject(parent, name, at, size);
  bool round = caption.empty();
  addImage(b, round ? "round" : "button", kWhite);
  ButtonTransition& t = b.add<ButtonTransition>();
  t.id = id;
  t.useTransition = transition;
  t.transitionDelay = tuning::kPressLook;
  t.triggerDelay = tuning::kPressSettle;
  t.unpressed = Sprite{round ? "round" : "button"};
  t.pressed = Sprite{round ? "round" : "button_pressed"};
  t.lockedUnpressed = Sprite{"button_locked"};
  t.lockedPressed = Sprite{"button_locked_pressed"};
  t.useAudio = true;
  t.clickAudio = SoundClip{"click"};
  t.lockedClickedAudio = SoundClip{"click"};
  Button& button = b.add<Button>();
  ObjectRef self = b.ref();
  button.onClick = [self] {
    SceneObject* dispatcher = engine().find("TransitionManager");
    ButtonCommands* tm = dispatcher ? dispatcher->get<ButtonCommands>() : nullptr;
    if (!tm || !self) {
      gameLog().error("No TransitionManager for a button press.");
      return;
    }
    tm->Click(self.get());
  };
  decorate(b, at, size, caption, icon);
  return b;
}

void styleButton(SceneObject& button, const std::string& look) {
  if (auto* image = button.get<Image>()) image->sprite = Sprite{look};
  if (auto* t = button.get<ButtonTransition>()) {
    t->unpressed = Sprite{look};
    t->pressed = Sprite{look + "_pressed"};
  }
}

namespace {

class GreyedLook : public Component {
 public:
  std::function<bool()> when;
  std::string live;
  void update() override {
    const Button* b = object().get<Button>();
    auto* t = object().get<ButtonTransition>();
    if (!b || !t || t->locked || b->held) return;
    const std::string look = when() ? "button_greyed" : live;
    if (t->unpressed.name != look) styleButton(object(), look);
  }
};

}  // namespace

void greyWhile(SceneObject& button, std::function<bool()> when) {
  GreyedLook& g = button.add<GreyedLook>();
  g.when = std::move(when);
  if (auto* t = button.get<ButtonTransition>()) g.live = t->unpressed.name;
}

SceneObject& directButton(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                          const std::string& caption, const std::string& operation,
                          std::function<void()> onClick, const std::string& icon) {
  SceneObject& b = uiObject(parent, name, at, size);
  addImage(b, caption.empty() ? "round" : "button", kWhite);
  Button& button = b.add<Button>();
  button.onClick = std::move(onClick);
  button.operation = operation;
  decorate(b, at, size, caption, icon);
  return b;
}

SceneObject& screen(SceneObject& canvas, const std::string& name, bool dim, bool shown) {
  SceneObject& s = uiObject(canvas, name, Vec2(kCanvasWidth / 2, kCanvasHeight / 2),
                            Vec2(kCanvasWidth, kCanvasHeight));
  // A dimmed screen holds the pointer; the heads-up screen lets drags through to the world.
  s.get<UiRect>()->hitTarget = dim;
  if (dim) addImage(s, "", kDimColor);
  s.setActive(shown);
  return s;
}

Vec2 windowTitleAt(Vec2 size) {
  return Vec2(kCanvasWidth / 2, kCanvasHeight / 2 - size.y / 2 + 40);
}

SceneObject& window(SceneObject& screenObj, Vec2 size, const std::string& title,
                    Color titleColor) {
  Vec2 c(kCanvasWidth / 2, kCanvasHeight / 2);
  SceneObject& w = uiObject(screenObj, "Window", c, size);
  addImage(w, "panel", kPanelColor);
  // The title keeps clear of a back button at either end of its row.
  displayLabel(w, "Title", windowTitleAt(size), Vec2(size.x - 200, 60), title, 40, titleColor);
  return w;
}

SceneObject& windowBackButton(SceneObject& screenObj, Vec2 windowSize) {
  Vec2 row = windowTitleAt(windowSize);
  return commandButton(screenObj, "MenuButton", "MenuButton",
                       Vec2(row.x - windowSize.x / 2 + 50, row.y), Vec2(64, 64), "", "back");
}

}  // namespace wf::scenes
