#include "app/shooting_bot.h"

#include "minigames/balloon.h"
#include "minigames/board.h"
#include "minigames/crosshair.h"
#include "minigames/crosshair_prize.h"
#include "minigames/duck2d_manager.h"
#include "minigames/duck2d_movement.h"
#include "platform/physics2d.h"
#include "platform/ui.h"

#include <cmath>
#include <sstream>

namespace wf::program {

namespace {

constexpr float kMaxMove = 45;  // canvas pixels a frame
constexpr int kShotPause = 8;   // frames between shots: a finger needs a moment

struct Stage {
  SceneObject* game = nullptr;
  SceneObject* canvas = nullptr;
  Camera2D* camera = nullptr;
  SceneObject* pointer = nullptr;
  SceneObject* dragArea = nullptr;
  SceneObject* fire = nullptr;
  explicit operator bool() const { return game && canvas && camera && pointer && dragArea && fire; }

  Vec2 crosshair() const {
    Vec3 p = pointer->transform().position();
    return {p.x, p.y};
  }
  Vec2 onCanvas(Vec3 world) const { return camera->worldToCanvas(world); }
  // Drags toward `target`; true when the crosshair is within `slack` pixels of it after the drag.
  bool moveToward(Vec2 target, float slack) const {
    Vec2 d = target - crosshair();
    float len = glm::length(d);
    if (len > kMaxMove) d *= kMaxMove / len;
    auto* swip = dragArea->get<PointerSwip>();
    float gain = swip ? swip->speed * gameClock().deltaTime() : 0;
    if (gain > 0 && len > 0.25f) uiInput().drag(dragArea, d / gain);
    return glm::distance(crosshair(), target) <= slack;
  }
};

Stage stageOf(const char* gameName) {
  Stage s;
  s.game = engine().find(gameName);
  if (!s.game) return s;
  s.canvas = s.game->parentPtr();
  s.pointer = engine().find("GunPointer");
  if (!s.canvas) return s;
  if (SceneObject* c = s.canvas->findChild("StageCamera")) s.camera = c->get<Camera2D>();
  s.dragArea = s.canvas->findChild("DragArea");
  s.fire = s.canvas->findChild("FireButton");
  return s;
}

bool onScreen(Vec2 c) { return c.x > 40 && c.x < kCanvasWidth - 40 && c.y > 110 && c.y < kCanvasHeight - 30; }

struct Target {
  Vec2 aim{0};
  float radius = 0;  // canvas pixels
  float value = 0;   // 0: nothing worth aiming at
};

// Weighs something in sight by `value(distance from the crosshair in pixels)`, leading it by
// four frames of its motion, and keeps it in `best` when it is worth more.
template <class Value>
void consider(const Stage& s, Target& best, Vec3 centre, Vec2 velocity, float radius, Value value) {
  Vec2 c = s.onCanvas(centre + Vec3(velocity * (4 * gameClock().deltaTime()), 0));
  if (!onScreen(c)) return;
  float v = value(glm::distance(c, s.crosshair()));
  if (v > best.value) best = {c, radius / s.camera->unitsPerPixel(), v};
}

// Moves onto the target and fires once the crosshair is within `slack` of its radius, with a
// pause between shots.
void aimAndFire(const Stage& s, const Target& t, float slack, int& cooldown) {
  if (cooldown > 0) --cooldown;
  if (t.value > 0 && s.moveToward(t.aim, t.radius * slack) && cooldown == 0) {
    uiInput().click(s.fire);
    cooldown = kShotPause;
  }
}

std::string prizeCode(const ShotPrize& p) { return p.event.empty() ? "none" : p.event; }

}  // namespace

float ShootingBot::chance() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return static_cast<float>(rng_ >> 40) / static_cast<float>(1u << 24);
}

void ShootingBot::begin(const std::string& game) {
  outcome_ = ShootingOutcome{game, 0, "", false};
  cooldown_ = 0;
  boardFrames_ = 0;
  boardPatience_ = 1.0f + 2.0f * chance();
  // Nobody hits the dead centre every time: each game aims a little off it, by up to about
  // five rings.
  float angle = 6.2831853f * chance();
  float off = 1.2f * chance();
  aimOffX_ = off * std::cos(angle);
  aimOffY_ = off * std::sin(angle);
  seenBoard_ = false;
}

bool ShootingBot::step() {
  if (playBalloon() || playBoard() || playDucks()) return !outcome_.finished;
  return false;
}

bool ShootingBot::playBalloon() {
  Stage s = stageOf("BalloonGame");
  if (!s) return false;
  Balloon* b = s.game->get<Balloon>();
  if (!b) return false;
  if (outcome_.game != "balloon" || (outcome_.finished && !b->istimeover)) begin("balloon");
  if (outcome_.finished) return true;
  if (b->istimeover) {
    outcome_.score = b->score;
    outcome_.prize = prizeCode(balloonPrize(b->score));
    outcome_.finished = true;
    return true;
  }
  // The most worth among those in sight, the near ones first; golden ones buy time.
  Target best;
  for (auto& child : s.game->children()) {
    if (child->destroying()) continue;
    const std::string& tag = child->tag();
    float worth = tag == "RedBalloon" ? 10 : tag == "BlueBalloon" ? 5 : tag == "YellowBalloon" ? 1
                : tag == "GoldenBalloon" ? 8 : 0;
    auto* col = child->get<CircleCollider2D>();
    auto* rb = child->get<RigidBody2D>();
    if (worth <= 0 || !col) continue;
    Vec2 velocity = rb ? rb->velocity : Vec2(0);
    consider(s, best, child->transform().position() + Vec3(col->offset, 0), velocity, col->radius,
             [&](float pixels) { return worth / (1 + pixels / 250); });
  }
  aimAndFire(s, best, 0.5f, cooldown_);
  return true;
}

bool ShootingBot::playBoard() {
  Stage s = stageOf("BoardGame");
  if (!s) return false;
  Board* b = s.game->get<Board>();
  if (!b) return false;
  if (outcome_.game != "board" || (outcome_.finished && b->bullets > 0)) begin("board");
  if (outcome_.finished) return true;
  if (b->bullets <= 0) {
    outcome_.score = b->shotname.empty() ? 0 : std::stoi(b->shotname);
    outcome_.prize = prizeCode(boardPrize(b->shotname));
    outcome_.finished = true;
    return true;
  }
  // Follows the board's centre, leading it by its motion since the last frame, and shoots
  // once it has kept on it for a moment.
  Vec3 at = s.game->transform().position();
  Vec3 lead(0);
  if (seenBoard_) lead = (at - Vec3(lastBoardX_, lastBoardY_, 0)) * 3.0f;
  lastBoardX_ = at.x;
  lastBoardY_ = at.y;
  seenBoard_ = true;
  ++boardFrames_;
  bool on = s.moveToward(s.onCanvas(at + lead + Vec3(aimOffX_, aimOffY_, 0)), 6);
  if (on && boardFrames_ * gameClock().deltaTime() > boardPatience_) uiInput().click(s.fire);
  return true;
}

bool ShootingBot::playDucks() {
  Stage s = stageOf("Duck2DGame");
  if (!s) return false;
  Duck2DManager* m = s.game->get<Duck2DManager>();
  if (!m) return false;
  if (outcome_.game != "duck2d" || (outcome_.finished && !m->istimeover)) begin("duck2d");
  if (outcome_.finished) return true;
  if (m->istimeover) {
    outcome_.score = m->score;
    outcome_.prize = prizeCode(balloonPrize(m->score));
    outcome_.finished = true;
    return true;
  }
  // The nearest duck in sight.
  Target best;
  for (auto& child : s.game->children()) {
    auto* d = child->get<Duck2DMovement>();
    auto* col = child->get<CircleCollider2D>();
    if (!d || !col || !d->isalive || child->destroying() || !child->activeSelf()) continue;
    consider(s, best, child->transform().position(), Vec2(d->speed, 0), col->radius,
             [](float pixels) { return 1 / (1 + pixels); });
  }
  aimAndFire(s, best, 0.45f, cooldown_);
  return true;
}

std::string ShootingBot::outcomeLine() const {
  std::ostringstream o;
  o << "game=" << (outcome_.game.empty() ? "none" : outcome_.game) << " score=" << outcome_.score
    << " prize=" << (outcome_.prize.empty() ? "none" : outcome_.prize);
  return o.str();
}

}  // namespace wf::program
