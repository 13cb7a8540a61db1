#include "app/hunt_bot.h"

#include "app/human_aim.h"

#include "hunt/activity_crow.h"
#include "hunt/duck.h"
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "hunt/kill_counters.h"
#include "platform/input.h"
#include "platform/look.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "profile/profile_keys.h"
#include "scenes/tuning.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace wf::program {

namespace {

constexpr float kMaxTurnPerFrame = 6.0f;  // degrees: a quick but human flick
constexpr float kWhistleDistance = 16.0f;
constexpr int kLastState = 26;

struct Aim {
  float yaw = 0, pitch = 0;  // degrees relative to the stand
};

Aim aimOf(Quat base, Vec3 dir) {
  Vec3 d = glm::inverse(base) * glm::normalize(dir);
  return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)))};
}

float angleBetween(Vec3 a, Vec3 b) {
  float c = glm::dot(glm::normalize(a), glm::normalize(b));
  return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

class HuntBot : public HuntBotRun {
 public:
  HuntBot(Runtime& rt, std::ostream& out, bool quitAtEnd, bool killLines)
      : rt_(rt), out_(out), quitAtEnd_(quitAtEnd), killLines_(killLines) {
    wallStart_ = std::chrono::steady_clock::now();
    simStart_ = rt.engine().clock().time();
    HuntController* p = findPlayer();
    waveMode_ = p && p->isWaveMode;
    level_ =
        waveMode_ ? key::SelectedWave.index(rt.prefs()) + 1 : key::SelectedState.index(rt.prefs());
    lookAround();
    const std::string& aim = rt.options().aim;
    if (AimHand hand; aimHandNamed(aim, hand))
      human_ = std::make_unique<HumanAim>(rt.engine(), hand,
                                          rt.options().seed + static_cast<std::uint64_t>(simStart_ * 1000));
  }
  void frame() override;
  bool done() const override { return done_; }
  void waitThroughRefills() override { throughRefills_ = true; }
  void end(const std::string& outcome) override {
    if (!done_) finish(outcome);
  }
  std::string stalled() const override;

 private:
  void lookAround();
  void collectDucks();
  Gun* gun() const;
  void track();
  void steer(HuntController& player, SceneObject& camera, Gun& g);
  SceneObject* chooseTarget(Vec3 eyePos, Vec3 forward, float range, Quat base,
                            const LookController& look);
  Vec3 predicted(SceneObject& duck, Vec3 eyePos) const;
  bool crowInLine(Vec3 eyePos, Vec3 forward, float range) const;
  void whistle();
  void finish(const std::string& outcome);
  std::string outcome() const;

  Runtime& rt_;
  std::ostream& out_;
  bool quitAtEnd_, killLines_;
  std::chrono::steady_clock::time_point wallStart_;
  double simStart_ = 0;
  bool waveMode_ = true, done_ = false, ran_ = false, throughRefills_ = false;
  int framesSeen_ = 0, coinsAtKills_ = -1;
  int level_ = 0, kills_ = 0, target_ = 0, shots_ = 0, coins_ = 0, lastBulletCount_ = 0;
  int lockKills_ = 0;
  bool lockShotFlying_ = false;  // the kill camera rides a lock-on shot
  std::unique_ptr<HumanAim> human_;
  ObjectRef target_obj_;
  // Where each duck in sight was last frame and how fast it moved: enough to lead it.
  struct Sighting {
    const SceneObject* duck;
    Vec3 position, velocity;
  };
  std::vector<Sighting> sightings_, seen_;
  // What a hunter knows of the place once he has looked around: where his gun, his eyes and
  // the buttons are, and the crows.
  CompRef<HuntController> player_;
  CompRef<GunManager> guns_;
  ObjectRef eye_, fire_, whistle_, allWaves_, noCartridges_, flock_, hint_, specialOffer_;
  std::vector<CompRef<ActivityCrow>> crows_;
  std::vector<Duck*> ducks_;  // the living, visible ones of this frame
};

void HuntBot::lookAround() {
  HuntController* p = findPlayer();
  if (!p) return;
  player_ = p->object().getRef<HuntController>();
  guns_ = p->gunManager;
  // The hunter's own eyes, even while the chase camera rides a lock-on bullet.
  if (SceneObject* e = p->object().findChild("Main Camera")) eye_ = e->ref();
  auto ref = [](const char* path) {
    SceneObject* o = engine().findPath(path);
    return o ? o->ref() : ObjectRef();
  };
  fire_ = ref("Canvas/HudPanel/FireButton");
  whistle_ = ref("Canvas/HudPanel/WhistleButton");
  allWaves_ = ref("Canvas/AllSeasonsCompletedMessage");
  noCartridges_ = ref("Canvas/NoCartridgePopup");
  hint_ = ref("Canvas/HudPanel/HintCard");
  specialOffer_ = ref("Canvas/RewardedGame Popup");
  engine().forEachObject([&](SceneObject& o) {
    if (o.get<ActivityCrow>()) crows_.push_back(o.getRef<ActivityCrow>());
  });
}

// The ducks in sight: on the lake the wave ducks that are shown, in the jungle those of the
// flock in the air.
void HuntBot::collectDucks() {
  ducks_.clear();
  if (waveMode_) {
    if (!player_) return;
    for (const ObjectRef& wave : player_->waves) {
      SceneObject* w = wave.get();
      if (!w || !w->activeSelf()) continue;
      for (const auto& child : w->children())
        if (child->activeSelf())
          if (Duck* d = child->get<Duck>()) ducks_.push_back(d);
    }
    return;
  }
  if (!flock_ || flock_->destroying()) {
    SceneObject* f = engine().findWithTag("Group");
    flock_ = f ? f->ref() : ObjectRef();
  }
  if (!flock_) return;
  for (auto& child : flock_->children())
    if (Duck* d = child->get<Duck>()) ducks_.push_back(d);
}

Gun* HuntBot::gun() const { return guns_ ? guns_->CurrentGun() : nullptr; }

void HuntBot::frame() {
  if (done_) return;
  track();
  std::string result = outcome();
  if (!result.empty()) return finish(result);
  const Options& o = rt_.options();
  double sim = rt_.engine().clock().time() - simStart_;
  if (o.seconds >= 0 && sim + 1.5 / 60.0 >= o.seconds) return finish("fail");
  // A special duck hit on the way stops the hunt with its offer: he keeps hunting (the play it
  // earned waits in the menu).
  if (SceneObject* offer = specialOffer_.get(); offer && offer->visible())
    if (SceneObject* keep = offer->findChild("ContinueHunting")) uiInput().click(keep);
  if (!ScreenManager::Started) {
    if (human_) human_->letGo();
    return;
  }
  // A hint card at the foot of the view: tapped away, as a player would once he has read it.
  if (SceneObject* card = hint_.get(); card && card->visible()) uiInput().click(card);
  HuntController* player = player_.get();
  SceneObject* camera = eye_.get();
  Gun* g = gun();
  if (!player || !camera || !g) return;
  steer(*player, *camera, *g);
  if (!waveMode_) whistle();
}

// What the player sees: kills, shots and coins of the running hunt.
void HuntBot::track() {
  // A hunt can also end in its very first frame (an empty bag), before it was seen running.
  bool running = ScreenManager::Started;
  if (running || ++framesSeen_ == 2) {
    ran_ = true;
    target_ = KillCounters::Target;
    // Coins change with kills only; read them then, and once more when the hunt stops.
    if (KillCounters::Killed != coinsAtKills_ || !running) {
      static const std::string kCoins = key::HuntCoins.name, kBonus = key::HuntBonus.name;
      coins_ = rt_.prefs().getInt(kCoins) + rt_.prefs().getInt(kBonus);
      coinsAtKills_ = KillCounters::Killed;
    }
  }
  if (Gun::bulletcount > lastBulletCount_) shots_ += Gun::bulletcount - lastBulletCount_;
  lastBulletCount_ = Gun::bulletcount;
  if (Gun* g = gun()) {
    if (ran_ && lockShotFlying_ && KillCounters::Killed > kills_ && KillCounters::Target == target_)
      ++lockKills_;
    lockShotFlying_ = g->prediction;
  }
  if (ran_ && KillCounters::Killed > kills_ && KillCounters::Target == target_) {
    for (int k = kills_ + 1; killLines_ && k <= KillCounters::Killed; ++k)
      out_ << "kill " << k << "/" << target_ << " t=" << std::fixed << std::setprecision(2)
           << rt_.engine().clock().time() - simStart_ << "\n";
    kills_ = KillCounters::Killed;
  }
}

std::string HuntBot::outcome() const {
  // The last state never ends by itself: reaching its target is its pass.
  if (ran_ && !waveMode_ && level_ == kLastState && KillCounters::Target > 0 &&
      KillCounters::Killed >= KillCounters::Target)
    return "pass";
  if (!ran_ || ScreenManager::Started) return "";
  std::string screen = ScreenManager::currentScreenName();
  if (screen == ScreenList::SEASON_COMPLETED_MESSAGE ||
      screen == ScreenList::STATE_COMPLETED_MESSAGE)
    return "pass";
  if (screen == ScreenList::GAME_OVER_PANEL || screen == ScreenList::WEAPON_UPDATE_POPUP)
    return "fail";
  if (allWaves_ && allWaves_->visible()) return "pass";
  if (noCartridges_ && noCartridges_->visible() && !throughRefills_) return "no_cartridges";
  return "";
}

std::string HuntBot::stalled() const {
  if (done_ || !ran_ || ScreenManager::Started) return "";
  std::string why = "the hunt is not running (screen " + ScreenManager::currentScreenName() + ")";
  Gun* g = gun();
  if (g && g->IsBagEmpty()) why += " and the bag is empty";
  return why;
}

void HuntBot::finish(const std::string& result) {
  done_ = true;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  out_ << "outcome=" << result << " mode=" << (waveMode_ ? "wave" : "state") << " level=" << level_
       << " kills=" << kills_ << " target=" << target_ << " shots=" << shots_
       << " lock_kills=" << lockKills_ << " coins=" << coins_
       << std::fixed << std::setprecision(2)
       << " sim_seconds=" << rt_.engine().clock().time() - simStart_ << " wall_seconds=" << wall
       << std::endl;
  if (quitAtEnd_) rt_.requestQuit();
}

Vec3 HuntBot::predicted(SceneObject& duck, Vec3 eyePos) const {
  for (const Sighting& s : sightings_)
    if (s.duck == &duck)
      return s.position + s.velocity * (glm::length(s.position - eyePos) / tuning::kBulletSpeed);
  return duck.transform().position();
}

SceneObject* HuntBot::chooseTarget(Vec3 eyePos, Vec3 forward, float range, Quat base,
                                   const LookController& look) {
  SceneObject* best = nullptr;
  float bestScore = 1e9f;
  for (Duck* d : ducks_) {
    if (!d->IsAlive() || d->special) continue;
    SceneObject& o = d->object();
    Vec3 to = o.transform().position() - eyePos;
    float dist = glm::length(to);
    Aim a = aimOf(base, to);
    if (std::fabs(a.yaw) > look.yawLimit - 3 || a.pitch > look.maxPitch - 2 ||
        a.pitch < look.minPitch + 2)
      continue;
    // Ducks out of reach are still worth facing: they are on their way in.
    float score = angleBetween(forward, to) + (dist > range * 0.9f ? 90.0f + dist : 0.0f);
    if (target_obj_.get() == &o) score -= 15;  // keep to the duck already followed
    if (score < bestScore) bestScore = score, best = &o;
  }
  return best;
}

bool HuntBot::crowInLine(Vec3 eyePos, Vec3 forward, float range) const {
  for (auto& ref : crows_) {
    ActivityCrow* c = ref.get();
    if (!c || !c->IsAlive || !c->object().visible()) continue;
    Vec3 to = c->object().transform().position() - eyePos;
    if (glm::length(to) < range + 3 && angleBetween(forward, to) < 6) return true;
  }
  return false;
}

void HuntBot::steer(HuntController& player, SceneObject& camera, Gun& g) {
  // Watch the ducks move, frame to frame, to lead them.
  float dt = gameClock().deltaTime();
  collectDucks();
  seen_.clear();
  for (Duck* d : ducks_) {
    Vec3 p = d->object().transform().position();
    Vec3 v(0);
    for (const Sighting& last : sightings_)
      if (last.duck == &d->object() && dt > 0) v = (p - last.position) / dt;
    seen_.push_back({&d->object(), p, v});
  }
  sightings_.swap(seen_);

  auto* look = player.object().get<LookController>();
  if (!look || g.prediction) {
    if (human_) human_->letGo();
    return;
  }
  Vec3 eyePos = camera.transform().position();
  Vec3 forward = camera.transform().forward();
  Quat base = look->baseRotation();
  SceneObject* t = chooseTarget(eyePos, forward, g.range, base, *look);
  target_obj_ = t ? t->ref() : ObjectRef();
  if (human_) {
    // A newcomer aims at what he sees, where he sees it: no lead, no eye for crows.
    SceneObject* fire = fire_.get();
    human_->step(t, camera, *look, g, fire && fire->visible() ? fire : nullptr);
    return;
  }
  if (!t) return;
  Vec3 aimAt = predicted(*t, eyePos);
  Aim want = aimOf(base, aimAt - eyePos), now = aimOf(base, forward);
  float dyaw = std::clamp(want.yaw - now.yaw, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  float dpitch = std::clamp(want.pitch - now.pitch, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  input().addWorldDrag(Vec2(dyaw / look->sensitivity, -dpitch / look->sensitivity));

  float dist = glm::length(aimAt - eyePos);
  float tolerance = glm::degrees(std::atan2(0.3f, dist));
  SceneObject* fire = fire_.get();
  if (dist < g.range * 0.9f && angleBetween(forward, aimAt - eyePos) < tolerance && g.canFire &&
      g.ammo > 0 && fire && fire->visible() && !crowInLine(eyePos, forward, g.range))
    uiInput().click(fire);
}

void HuntBot::whistle() {
  SceneObject* button = whistle_.get();
  Button* b = button ? button->get<Button>() : nullptr;
  SceneObject* flock = flock_.get();
  if (!b || !b->interactable || !button->visible() || !flock || !player_) return;
  float dist = glm::length(flock->transform().position() - player_->transform().position());
  if (dist < kWhistleDistance) uiInput().click(button);
}

}  // namespace

std::unique_ptr<HuntBotRun> startHuntBot(Runtime& runtime, std::ostream& out, bool killLines) {
  if (!findPlayer()) return nullptr;
  return std::make_unique<HuntBot>(runtime, out, false, killLines);
}

bool attachHuntBot(Runtime& runtime, std::ostream& out) {
  if (!findPlayer()) return false;
  // A hunt started straight from the command line never passed the location choice, which is
  // where the menu stores the hunt's scene; the infinity time bonus reads it.
  key::HuntScene.set(runtime.engine().activeSceneName(), runtime.prefs());
  auto bot = std::make_shared<HuntBot>(runtime, out, true, true);
  runtime.addFrameHook([bot] { bot->frame(); });
  return true;
}

bool attachHuntBot(Runtime& runtime) { return attachHuntBot(runtime, std::cout); }

}  // namespace wf::program
