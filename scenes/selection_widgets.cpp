/*
 * Builds the pieces the selection screens share: windows, readouts, price tags, upgrade rows,
 * highlights and message popups. The builders create the objects once and attach small components
 * that ask for the current state on every update, so nothing has to tell a readout or a mark that
 * the profile changed. A component that shows and hides something must sit on an object that stays
 * active itself. The callbacks outlive the builder call, so they hold copies or checked
 * references, not references to its arguments.
 */
#include "scenes/selection_widgets.h"

#include "platform/media.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "progression/upgrade.h"
#include "scenes/ui_build.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <cmath>

namespace wf::scenes::selection {

namespace {

class ReadoutText : public Component {
 public:
  CompRef<Text> text;
  std::function<std::string()> says;
  void update() override {
    if (!text || !says) return;
    // The text is assigned just when it differs, so an unchanged value costs a comparison and no
    // new text.
    if (std::string now = says(); text->text != now) text->text = std::move(now);
  }
};

class ShowWhile : public Component {
 public:
  ObjectRef target;
  std::function<bool()> shown;
  void update() override {
    if (!target || !shown) return;
    // Acts on a change alone, so the target is not switched again on every update.
    bool on = shown();
    if (target->activeSelf() != on) target->setActive(on);
  }
};

// Pulses a frame while the tied Animator is enabled; invisible otherwise. It lives on the
// frame, which stays active so that this keeps running.
class HighlightPulse : public Component {
 public:
  CompRef<Animator> animator;
  void update() override {
    auto* image = object().get<Image>();
    if (!image) return;
    bool on = animator && animator->enabled();
    // Unscaled time keeps the pulse going when the game clock is slowed or stopped. The phase is
    // kept while the frame is off, so the pulse resumes where it left off.
    if (on) phase_ += gameClock().unscaledDeltaTime();
    // The alpha swings between 0.15 and 0.95, about once every 1.26 seconds (2 pi / 5), so a lit
    // frame never fades out fully.
    image->color.a = on ? 0.55f + 0.4f * std::sin(phase_ * 5.0f) : 0.0f;
  }

 private:
  float phase_ = 0;
};

// A popup goes back to the screen it was opened over; commands that name a target set it
// afterwards. The running hunt's screen name is not a canvas child: its screen is the HUD.
class BackToOpener : public Component {
 public:
  // Runs on each opening, so one popup can serve many screens. It relies on the manager still
  // naming the screen underneath at this moment, and needs a BackTarget on the same object.
  void onEnable() override {
    auto* escape = object().get<BackTarget>();
    if (!escape) return;
    std::string under = ScreenManager::currentScreenName();
    escape->goBackPanel = under == ScreenList::GAMEPLAY ? ScreenList::HUD_PANEL : under;
  }
};

}  // namespace

// Returns the inner box, where the content goes; screenOf(box) leads to the screen itself for
// components that belong there, such as BackTarget.
SceneObject& dialogScreen(SceneObject& canvas, const std::string& name, Vec2 size,
                          const std::string& title) {
  SceneObject& s = screen(canvas, name, true);
  SceneObject& box = window(s, size, title);
  box.setName("DialogBox");
  return box;
}

// Adds a BackTarget to the screen on each call, so call it once per screen. The size must be the
// one the window was built with, or the button misses the title row.
void backButton(SceneObject& box, Vec2 size, const std::string& back) {
  screenOf(box).add<BackTarget>().goBackPanel = back;
  Vec2 row = windowTitleAt(size);
  commandButton(box, "BackButton", "BackButton", Vec2(row.x - size.x / 2 + 50, row.y),
                Vec2(64, 64), "", "back");
}

SceneObject& textReadout(SceneObject& parent, const std::string& name, Vec2 at, float width,
                         const std::string& icon, std::function<std::string()> text) {
  SceneObject& box = picture(parent, name, at, Vec2(width, 50), "bar", kDark);
  picture(box, "Icon", Vec2(at.x - width / 2 + 28, at.y), Vec2(36, 36), "icon_" + icon);
  // The text begins 50 from the bar's left edge, 4 past the icon, and ends 14 before the right
  // edge. The "0" stands until the first update.
  SceneObject& t =
      displayLabel(box, "Text", Vec2(at.x + 18, at.y), Vec2(width - 64, 46), "0", 28, kWhite);
  auto& r = box.add<ReadoutText>();
  r.text = t.getRef<Text>();
  r.says = std::move(text);
  return box;
}

SceneObject& keyReadout(SceneObject& parent, const std::string& name, Vec2 at, float width,
                        const std::string& key, const std::string& icon,
                        const std::string& suffix) {
  // The key and suffix are captured by value. A stored 5 with the suffix " / 7" reads "5 / 7".
  return textReadout(parent, name, at, width, icon,
                     [key, suffix] { return std::to_string(prefs().getInt(key)) + suffix; });
}

void coinReadout(SceneObject& box, Vec2 size) {
  Vec2 row = windowTitleAt(size);
  keyReadout(box, "Coins", Vec2(row.x + size.x / 2 - 115, row.y), 170, key::Coins.name, "coin");
}

SceneObject& priceTag(SceneObject& parent, const std::string& name, Vec2 at, int price,
                      float fontSize) {
  SceneObject& tag = uiObject(parent, name, at, Vec2(150, 44));
  tag.get<UiRect>()->hitTarget = false;
  std::string text = std::to_string(price);
  // Centres coin and number as one group, estimating 0.62 of the font size per digit. For 1200 at
  // size 30 the coin is 34 and the text 74.4; with the gap of 8 that makes 116.4, so the group
  // starts 58.2 left of the centre.
  const float coin = fontSize + 4, textWidth = fontSize * 0.62f * static_cast<float>(text.size());
  const float left = at.x - (coin + 8 + textWidth) / 2;
  picture(tag, "Coin", Vec2(left + coin / 2, at.y), Vec2(coin, coin), "icon_coin");
  displayLabel(tag, "Price", Vec2(left + coin + 8 + textWidth / 2, at.y), Vec2(textWidth + 10, 44),
               text, fontSize, kGold);
  return tag;
}

SceneObject& note(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                  const std::string& text, float fontSize, Color color) {
  return label(parent, name, at, size, text, fontSize, color);
}

// The host must not be the target or lie inside it: once hidden, it would stop updating and never
// show again. One host can carry several of these.
void showWhile(SceneObject& host, SceneObject& target, std::function<bool()> shown) {
  auto& s = host.add<ShowWhile>();
  s.target = target.ref();
  s.shown = std::move(shown);
}

// Reaches 9 past the button on each side and starts with alpha 0. Build it before its button, so
// that it lies underneath.
SceneObject& highlightFrame(SceneObject& parent, Vec2 at, Vec2 size) {
  return picture(parent, "Highlight", at, size + Vec2(18, 18), "bar", Color{1, 0.86f, 0.3f, 0});
}

void addHighlight(SceneObject& owner, SceneObject& frame) {
  // The Animator serves here as a switch: it starts disabled, and enabling it lights the frame.
  owner.add<Animator>().setEnabled(false);
  frame.add<HighlightPulse>().animator = owner.getRef<Animator>();
}

SceneObject& trackRow(SceneObject& box, float y, float left, float width, const TrackSpec& spec) {
  const std::string name = std::string(spec.caption) + "Track";
  SceneObject& row = uiObject(box, name, Vec2(left + width / 2, y), Vec2(width, 64));
  row.get<UiRect>()->hitTarget = false;
  addImage(row, "bar", kDark);
  label(row, "Caption", Vec2(left + 82, y), Vec2(150, 50), spec.caption, 28, kWhite,
        TextAlign::Left, true);
  // Pips: dark slots always, the lit ones shown up to the level.
  const float pipW = 28, gap = 6, pipsLeft = left + 168;
  std::vector<ObjectRef> lit;
  for (int i = 0; i < spec.fullLevel; ++i) {
    Vec2 at(pipsLeft + i * (pipW + gap) + pipW / 2, y);
    picture(row, "Slot" + std::to_string(i + 1), at, Vec2(pipW, 26), "bar",
            Color{0.15f, 0.16f, 0.18f, 0.9f});
    SceneObject& pip = picture(row, "Pip" + std::to_string(i + 1), at, Vec2(pipW, 26), "bar",
                               Color{0.45f, 0.85f, 0.35f, 1});
    pip.setActive(false);
    // Kept in level order, the first level's pip first, and handed to the Upgrade below.
    lit.push_back(pip.ref());
  }
  const float right = left + width;
  SceneObject& button = commandButton(row, spec.command, spec.command, Vec2(right - 42, y),
                                      Vec2(64, 54), "+");
  // The price marker, hidden with the "+" when the track is full.
  SceneObject& marker = uiObject(button, "Image", Vec2(right - 135, y), Vec2(100, 50));
  marker.get<UiRect>()->hitTarget = false;
  priceTag(marker, "Price", Vec2(right - 135, y), catalogue::kGunUpgradeStep, 26);
  Upgrade& upgrade = button.add<Upgrade>();
  upgrade.maximumLevel = spec.fullLevel;
  upgrade.data = spec.key;
  upgrade.levels = lit;
  // MAX takes the price marker's place. It belongs to the row, as does its check, because the "+"
  // is hidden once the track is full and would take its children with it.
  SceneObject& max = label(row, "Max", Vec2(right - 135, y), Vec2(100, 50), "MAX", 28,
                           Color{0.45f, 0.9f, 0.4f, 1}, TextAlign::Center, true);
  max.setActive(false);
  CompRef<Upgrade> ref = button.getRef<Upgrade>();
  showWhile(row, max, [ref] { return ref && ref->Full(); });
  if (spec.badge) {
    const Vec2 at(left + 255, y - 30);
    // The badge is a child of the box, not of the row, and carries the name from the spec. It
    // straddles the row's top edge and starts hidden.
    SceneObject& badge = picture(box, spec.badge, at, Vec2(200, 24), "bar",
                                 Color{0.85f, 0.2f, 0.45f, 0.95f});
    label(badge, "Text", at, Vec2(195, 22),
          "FULL - limited time", 17, kWhite, TextAlign::Center, true);
    badge.setActive(false);
  }
  return button;
}

void goesBackToOpener(SceneObject& popup) {
  // BackTarget goes on first, because BackToOpener does nothing when it finds none beside it.
  popup.add<BackTarget>();
  popup.add<BackToOpener>();
}

SceneObject& messagePopup(SceneObject& canvas, const std::string& name, const std::string& title,
                          const std::string& message, bool good) {
  const Vec2 size(640, 380);
  SceneObject& s = screen(canvas, name, true);
  window(s, size, title, good ? Color{0.55f, 0.95f, 0.45f, 1} : kGold);
  label(s, "Message", Vec2(kCentre.x, kCentre.y - 20), Vec2(540, 140), message, 30);
  goesBackToOpener(s);
  // Returns the screen, unlike dialogScreen, so callers place their buttons relative to the
  // screen's centre. The message ends 50 below it, which leaves the lower part of the window for
  // them.
  return s;
}

}  // namespace wf::scenes::selection
