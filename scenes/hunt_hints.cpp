// Short hints for a new hunter, each the first time its moment comes: aiming, firing, the zoom,
// the lock-on, the jungle's whistle and the special ducks. One shows at a time, on a card at
// the foot of the view that a tap closes; the hunt goes on under it, and doing what it says
// closes it too. Each is shown once, remembered in the profile under a key of its own.
#include "commands/service_back_key.h"
#include "hunt/duck.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "profile/profile_keys.h"
#include "scenes/hunt_scene.h"
#include "scenes/ui_build.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace wf::scenes {

namespace {

// Between the bag's read-out and the whistle, over no button.
constexpr Vec2 kCardAt{kCanvasWidth / 2, 572};
constexpr Vec2 kCardSize{550, 100};
constexpr float kAimHintAfter = 0.8f;    // seconds of hunt before the first hint
constexpr float kFireCone = 5.0f;        // degrees between the view and a duck worth a shot
constexpr float kFarDuck = 24.0f;        // units: a duck this far is worth zooming in on
constexpr float kZoomHintAfter = 12.0f;  // or this long into the first hunt
constexpr float kLockHintAfter = 0.5f;   // seconds on a duck before the lock-on is explained
constexpr float kAimTurned = 5.0f;       // degrees turned: the aiming hint has been followed

float angleBetween(Vec3 a, Vec3 b) {
  float c = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

class HuntHints : public Component {
 public:
  CompRef<HuntController> player;
  ObjectRef card, hud, whistle;
  CompRef<Text> text;
  bool waveMode = true;

  struct Hint {
    const char* key;
    const char* text;
    std::function<bool(HuntHints&)> due, followed;
  };
  std::vector<Hint> hints;

  void start() override { buildTable(); }

  void update() override {
    if (!card || !hud) return;
    Gun* g = gun();
    const bool clear = ScreenManager::Started && hud->activeSelf() && !(g && g->prediction) &&
                       !popupShown();
    if (showing_ >= 0) {
      if (hints[showing_].followed(*this)) {
        close();
        return;
      }
      // A card waits, hidden, under a popup or the lock-on's camera and comes back after.
      if (card->activeSelf() != clear) card->setActive(clear);
      holdClock(clear);
      return;
    }
    if (!clear) return;
    running_ += gameClock().deltaTime();
    for (std::size_t i = 0; i < hints.size(); ++i) {
      if (prefs().getInt(hints[i].key) != 0 || !hints[i].due(*this)) continue;
      show(static_cast<int>(i));
      return;
    }
  }

  void close() {
    showing_ = -1;
    if (card) card->setActive(false);
    holdClock(false);
  }
  void onDestroy() override { holdClock(false); }

 private:
  int showing_ = -1;
  float running_ = 0;
  Vec3 aimAtShow_{0, 0, 1};
  int shotsAtShow_ = 0;
  ObjectRef special_;

  void holdClock(bool held) {
    if (HuntController* p = player.get()) p->clockHeld = held;
  }
  // Any popup of the hunt's canvas on screen, or an ad or a service's sheet over the whole
  // game (an interstitial shown over the loading screen is still up as the hunt begins).
  bool popupShown() const {
    if (serviceCovers()) return true;
    SceneObject* canvas = hud ? hud->parentPtr() : nullptr;
    if (!canvas) return false;
    for (const auto& c : canvas->children()) {
      const std::string& n = c->name();
      if (c->activeSelf() && n.size() >= 5 && n.compare(n.size() - 5, 5, "Popup") == 0) return true;
    }
    return false;
  }

  Gun* gun() const {
    return player && player->gunManager ? player->gunManager->CurrentGun() : nullptr;
  }
  SceneObject* eye() const {
    return player ? player->object().findChild("Main Camera") : nullptr;
  }
  Vec3 aim() const {
    SceneObject* e = eye();
    return e ? e->transform().forward() : Vec3(0, 0, 1);
  }

  void show(int i) {
    showing_ = i;
    prefs().setInt(hints[i].key, 1);
    aimAtShow_ = aim();
    shotsAtShow_ = Gun::bulletcount;
    if (text) text->text = hints[i].text;
    card->setActive(true);
    holdClock(true);
  }

  // The living, shown ducks, ordinary or special.
  template <class Fn>
  void forDucks(bool special, Fn fn) const {
    for (Duck* d : engine().findAll<Duck>())
      if (d->IsAlive() && d->special == special && d->object().visible()) fn(*d);
  }

  bool duckInCrosshair() const {
    SceneObject* e = eye();
    if (!e) return false;
    bool found = false;
    forDucks(false, [&](Duck& d) {
      Vec3 to = d.object().transform().position() - e->transform().position();
      found = found || angleBetween(e->transform().forward(), to) < kFireCone;
    });
    return found;
  }

  bool duckFarAway() const {
    SceneObject* e = eye();
    if (!e) return false;
    float nearest = 1e9f;
    forDucks(false, [&](Duck& d) {
      nearest = std::min(nearest, glm::length(d.object().transform().position() -
                                              e->transform().position()));
    });
    return nearest < 1e8f && nearest > kFarDuck;
  }

  void buildTable() {
    hints = {
        {key::HintAimShown.name, "Drag anywhere on the screen to aim",
         [](HuntHints& h) { return h.running_ > kAimHintAfter; },
         [](HuntHints& h) { return angleBetween(h.aimAtShow_, h.aim()) > kAimTurned; }},
        {key::HintFireShown.name, "A duck in the crosshair: tap FIRE!",
         [](HuntHints& h) { return h.duckInCrosshair(); },
         [](HuntHints& h) { return Gun::bulletcount > h.shotsAtShow_; }},
        {key::HintLockShown.name,
         "Hold the crosshair on a duck until it turns red, then FIRE: a slow-motion "
         "shot that cannot miss",
         [](HuntHints& h) {
           Gun* g = h.gun();
           return g && g->lockTime > kLockHintAfter && !g->IsLocked();
         },
         [](HuntHints& h) {
           Gun* g = h.gun();
           return g && (g->IsLocked() || g->prediction);
         }},
        {key::HintZoomShown.name, "Too far away? The magnifiers zoom in (+) and out (-)",
         [](HuntHints& h) { return h.duckFarAway() || h.running_ > kZoomHintAfter; },
         [](HuntHints& h) {
           Gun* g = h.gun();
           return g && g->zoom;
         }},
        {key::HintWhistleShown.name, "Tap the WHISTLE to call the flock over the water",
         [](HuntHints& h) {
           Button* b = h.whistle ? h.whistle->get<Button>() : nullptr;
           return !h.waveMode && b && h.whistle->visible() && b->interactable;
         },
         [](HuntHints& h) {
           Button* b = h.whistle ? h.whistle->get<Button>() : nullptr;
           return !b || !h.whistle->activeSelf() || !b->interactable;
         }},
        {key::HintSpecialShown.name, "A special duck! Hit it to win a mini-game play",
         [](HuntHints& h) {
           h.special_ = {};
           h.forDucks(true, [&](Duck& d) { h.special_ = d.object().ref(); });
           return static_cast<bool>(h.special_);
         },
         [](HuntHints& h) {
           Duck* d = h.special_ ? h.special_->get<Duck>() : nullptr;
           return !d || !d->IsAlive() || !h.special_->visible();
         }},
    };
  }
};

}  // namespace

void buildHuntHints(Engine& engine, SceneObject& canvas, HuntController& player, bool waveMode) {
  SceneObject* hud = canvas.findChild(ScreenList::HUD_PANEL);
  if (!hud) return;
  HuntHints& hints = engine.create("HuntHints").add<HuntHints>();
  hints.player = player.object().getRef<HuntController>();
  hints.hud = hud->ref();
  hints.waveMode = waveMode;
  if (SceneObject* w = hud->findChild("WhistleButton")) hints.whistle = w->ref();
  // The card is a button: a tap anywhere on it closes it.
  SceneObject& card = uiObject(*hud, "HintCard", kCardAt, kCardSize);
  addImage(card, "bar", Color{0.05f, 0.07f, 0.1f, 0.82f});
  CompRef<HuntHints> self = hints.object().getRef<HuntHints>();
  Button& b = card.add<Button>();
  b.operation = "dismisshint";
  b.onClick = [self] {
    if (self) self->close();
  };
  hints.text = label(card, "Text", kCardAt - Vec2(0, 14), kCardSize - Vec2(30, 40), "", 24, kWhite,
                     TextAlign::Center, true)
                   .getRef<Text>();
  label(card, "Close", kCardAt + Vec2(0, 34), Vec2(kCardSize.x - 30, 22), "Tap to close", 17,
        Color{0.75f, 0.8f, 0.85f, 1});
  card.setActive(false);
  hints.card = card.ref();
}

}  // namespace wf::scenes
