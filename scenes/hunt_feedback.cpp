// What the heads-up display tells the hunter beside the read-outs: a marker around the
// crosshair when a shot strikes, the coins of each kill rising from where the duck fell (a
// double kill's bonus on a line of its own), the jungle's kill counter, a "Wave passed!"
// moment counting the kills and coins up while the result is on its way, and on the failure
// screen why the hunt was lost.
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_signals.h"
#include "hunt/hunt_controller.h"
#include "hunt/kill_counters.h"
#include "profile/profile_keys.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/hunt_scene.h"
#include "scenes/ui_build.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr float kMarkerSeconds = 0.25f;  // real seconds: the lock-on shot slows the game clock
constexpr float kRiseSeconds = 1.2f, kRisePixels = 80;
constexpr int kRisingLabels = 6;
constexpr Color kBonusColor{1.0f, 0.55f, 0.2f, 1};
constexpr float kCountSeconds = 1.6f;  // real seconds for the figures to count up
constexpr float kPassPopSeconds = 0.25f;

// A widget tree's own layout, kept to draw it at another scale around its centre: the
// interface places every widget by its own canvas position and size, so a pop scales those
// (and the texts' sizes), not the transform.
class PopLayout {
 public:
  void capture(SceneObject& root) {
    parts_.clear();
    centre_ = Vec2(root.transform().position());
    add(root);
  }
  void apply(float scale) {
    for (Part& p : parts_) {
      if (!p.object) continue;
      const Vec2 at = centre_ + (p.at - centre_) * scale;
      p.object->transform().setPosition(Vec3(at, 0));
      if (auto* r = p.object->get<UiRect>()) r->size = p.size * scale;
      if (auto* t = p.object->get<Text>()) t->fontSize = p.fontSize * scale;
    }
  }
  bool empty() const { return parts_.empty(); }

 private:
  struct Part {
    ObjectRef object;
    Vec2 at{0}, size{0};
    float fontSize = 0;
  };
  void add(SceneObject& o) {
    const auto* r = o.get<UiRect>();
    const auto* t = o.get<Text>();
    parts_.push_back({o.ref(), Vec2(o.transform().position()), r ? r->size : Vec2(0),
                      t ? t->fontSize : 0});
    for (auto& c : o.children()) add(*c);
  }
  Vec2 centre_{0};
  std::vector<Part> parts_;
};

struct Rising {
  ObjectRef object;
  CompRef<Text> text;
  Vec2 from{0};
  float age = kRiseSeconds;
};

class HuntFeedback : public Component {
 public:
  CompRef<HuntController> player;
  ObjectRef marker, gameOver;
  CompRef<Text> killText, reasonText;
  std::vector<Rising> rising;
  ObjectRef passMoment;
  CompRef<Text> passDucks, passCoins;

  void start() override {
    CompRef<HuntFeedback> self = object().getRef<HuntFeedback>();
    HuntSignals::hit = [self](Vec3) {
      if (self) self->markerAge_ = 0;
    };
    HuntSignals::kill = [self](const HuntSignals::Kill& k) {
      if (self) self->showKill(k);
    };
    HuntSignals::listener = this;
  }
  void onDestroy() override {
    if (HuntSignals::listener != this) return;
    HuntSignals::hit = nullptr;
    HuntSignals::kill = nullptr;
    HuntSignals::listener = nullptr;
  }

  void update() override {
    const float dt = gameClock().unscaledDeltaTime();
    markerAge_ += dt;
    if (marker) {
      const bool on = markerAge_ < kMarkerSeconds;
      if (marker->activeSelf() != on) marker->setActive(on);
    }
    for (Rising& r : rising) {
      if (!r.object || !r.object->activeSelf()) continue;
      r.age += dt;
      if (r.age >= kRiseSeconds) {
        r.object->setActive(false);
        continue;
      }
      const float t = r.age / kRiseSeconds;
      r.object->transform().setPosition(Vec3(r.from.x, r.from.y - kRisePixels * t, 0));
      if (r.text) r.text->color.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    }
    if (killText) {
      std::string line = std::to_string(KillCounters::Killed) + "/" + std::to_string(KillCounters::Target);
      if (killText->text != line) killText->text = line;
    }
    watchFailure();
    passMomentStep(dt);
  }

 private:
  float passAge_ = -1;
  PopLayout passLayout_;
  int passKills_ = 0, passCoinsWon_ = 0;

  // Between a pass and its result the hunt stands still: the moment fills that wait.
  void passMomentStep(float dt) {
    if (!passMoment || !player) return;
    SceneObject* hud = passMoment->parentPtr();
    const bool due = player->ResultPending() && hud && hud->activeSelf() && !ScreenManager::Started;
    if (!due) {
      if (passMoment->activeSelf()) passMoment->setActive(false);
      passAge_ = -1;
      return;
    }
    if (passAge_ < 0) {
      passAge_ = 0;
      passKills_ = KillCounters::Killed;
      passCoinsWon_ = key::HuntCoins.get();
      passMoment->setActive(true);
    }
    passAge_ += dt;
    const float t = std::min(1.0f, passAge_ / kCountSeconds);
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    if (passDucks) passDucks->text = "Ducks  " + std::to_string(static_cast<int>(passKills_ * eased + 0.5f));
    if (passCoins) passCoins->text = "Coins  +" + std::to_string(static_cast<int>(passCoinsWon_ * eased + 0.5f));
    // The banner lands with a little overshoot, then holds its built size.
    if (passLayout_.empty()) passLayout_.capture(*passMoment.get());
    const float pop = std::min(1.0f, passAge_ / kPassPopSeconds);
    // In tenths: each text size is a font opened once, so the pop reuses a handful of them.
    passLayout_.apply(pop < 1 ? std::round((0.6f + 0.5f * pop) * 10) / 10 : 1.0f);
  }

  float markerAge_ = kMarkerSeconds;
  bool failureShown_ = false;

  void showKill(const HuntSignals::Kill& k) {
    Vec2 at = kCentre;
    if (Camera* cam = mainCamera()) {
      Vec3 p = cam->worldToCanvas(k.at);
      // Just above the duck, so the crosshair stays clear.
      if (p.z > 0) at = Vec2(p) - Vec2(0, 45);
    }
    // Kept clear of the top read-outs and the bottom controls.
    at.y = std::clamp(at.y, 150.0f, 520.0f);
    if (k.special) {
      say("Mini-game play!", kGold, at);
      return;
    }
    if (k.coins > 0) say("+" + std::to_string(k.coins), kGold, at);
    if (k.bonus > 0) say("+" + std::to_string(k.bonus) + " Double kill!", kBonusColor,
                         at + Vec2(0, 40));
  }

  void say(const std::string& text, Color color, Vec2 at) {
    // The oldest label gives way when more kills come at once than there are labels.
    Rising* use = &rising.front();
    for (Rising& r : rising) {
      if (!r.object) continue;
      if (!r.object->activeSelf()) {
        use = &r;
        break;
      }
      if (r.age > use->age) use = &r;
    }
    if (!use->object || !use->text) return;
    use->text->text = text;
    use->text->color = color;
    use->from = at;
    use->age = 0;
    use->object->transform().setPosition(Vec3(at, 0));
    use->object->setActive(true);
  }

  // The failure screen says why: the fourth crow leaves time on the clock, a gun and bag run
  // dry leave the clock to run out, anything else is the clock.
  void watchFailure() {
    const bool shown = gameOver && gameOver->activeSelf();
    if (shown && !failureShown_ && reasonText && player) {
      Gun* gun = player->gunManager ? player->gunManager->CurrentGun() : nullptr;
      std::string why = "Time is up";
      if (player->timeLeft > 0)
        why = "You shot a crow";
      else if (gun && gun->ammo <= 0 && gun->bag <= 0)
        why = "Out of cartridges";
      reasonText->text = why;
    }
    failureShown_ = shown;
  }
};

// Four corner brackets around the crosshair, clear of its ring and of its cross.
SceneObject& hitMarker(SceneObject& hud) {
  SceneObject& m = uiObject(hud, "HitMarker", kCentre, Vec2(96, 96));
  m.get<UiRect>()->hitTarget = false;
  m.get<UiRect>()->anchor = kAnchorCenter;
  const Color stroke{1, 1, 1, 0.95f};
  constexpr float kCorner = 34, kArm = 14, kWidth = 4;
  int n = 0;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const Vec2 corner = kCentre + Vec2(sx, sy) * kCorner;
      // One arm along each axis, pointing back toward the other corners.
      const Vec2 along[] = {{-sx * (kArm - kWidth) / 2, 0}, {0, -sy * (kArm - kWidth) / 2}};
      const Vec2 sizes[] = {{kArm, kWidth}, {kWidth, kArm}};
      for (int a = 0; a < 2; ++a) {
        SceneObject& s = picture(m, "Stroke" + std::to_string(++n), corner + along[a], sizes[a],
                                 "bar", stroke);
        s.get<UiRect>()->hitTarget = false;
        s.get<UiRect>()->anchor = kAnchorCenter;
      }
    }
  m.setActive(false);
  return m;
}

void buildPassMoment(SceneObject& hud, HuntFeedback& fb, bool waveMode) {
  const Vec2 at = kCentre - Vec2(0, 40);
  SceneObject& m = picture(hud, "PassMoment", at, Vec2(520, 250), "panel",
                           Color{0.05f, 0.07f, 0.1f, 0.85f});
  m.get<UiRect>()->anchor = kAnchorCenter;
  displayLabel(m, "Title", at - Vec2(0, 62), Vec2(500, 70),
               waveMode ? "Wave passed!" : "State passed!", 56, kGold);
  fb.passDucks =
      displayLabel(m, "Ducks", at + Vec2(0, 12), Vec2(460, 50), "", 38, kWhite).getRef<Text>();
  fb.passCoins =
      displayLabel(m, "Coins", at + Vec2(0, 70), Vec2(460, 50), "", 38, kGold).getRef<Text>();
  m.setActive(false);
  fb.passMoment = m.ref();
}

}  // namespace

void buildHuntFeedback(Engine& engine, SceneObject& canvas, HuntController& player, bool waveMode) {
  SceneObject* hud = canvas.findChild(ScreenList::HUD_PANEL);
  if (!hud) return;
  HuntFeedback& fb = engine.create("HuntFeedback").add<HuntFeedback>();
  fb.player = player.object().getRef<HuntController>();
  fb.marker = hitMarker(*hud).ref();
  for (int i = 0; i < kRisingLabels; ++i) {
    SceneObject& l = displayLabel(*hud, "KillCoins" + std::to_string(i + 1), kCentre, Vec2(360, 44),
                                  "", 36, kGold);
    l.get<UiRect>()->anchor = kAnchorCenter;
    l.setActive(false);
    fb.rising.push_back({l.ref(), l.getRef<Text>()});
  }
  if (!waveMode)
    if (SceneObject* kills = hud->findChild("DuckTextBox"))
      if (SceneObject* t = kills->findChild("DuckText")) fb.killText = t->getRef<Text>();
  buildPassMoment(*hud, fb, waveMode);
  if (SceneObject* over = canvas.findChild(ScreenList::GAME_OVER_PANEL)) {
    fb.gameOver = over->ref();
    SceneObject& reason = label(*over, "FailReason", Vec2(kCentre.x, kCentre.y - 180),
                                Vec2(560, 40), "", 30, Color{1, 0.75f, 0.65f, 1},
                                TextAlign::Center, true);
    fb.reasonText = reason.getRef<Text>();
  }
}

}  // namespace wf::scenes
