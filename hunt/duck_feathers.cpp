/*
 * Creates a burst as separate objects that move, shrink or grow, and destroy themselves, so the
 * caller has nothing to keep or clean up. burstFeathers takes colours, count and speeds from
 * lookOf and gives each feather its own random motion. Feathers age in game time and the flash in
 * real time, so slow motion stretches only the feathers.
 */
#include "hunt/duck_feathers.h"

#include "platform/core/random.h"
#include "platform/render.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace wf {

namespace {

constexpr float kFall = 2.2f;      // units/s^2: a feather falls slowly
constexpr float kAirDrag = 2.5f;   // per second
constexpr float kFlashSeconds = 0.09f;  // real seconds: a blink even in the lock-on's slow motion

struct Look {
  Color first, second;
  int count;
  float speed, size, flash;
};

Look lookOf(FeatherKind kind) {
  if (kind == FeatherKind::Crow)
    return {{0.08f, 0.08f, 0.1f, 1}, {0.2f, 0.2f, 0.24f, 1}, 22, 6.0f, 0.45f, 1.4f};
  return {{0.95f, 0.93f, 0.88f, 1}, {0.55f, 0.42f, 0.3f, 1}, 16, 5.0f, 0.38f, 1.2f};
}

// The burst's own generator: the feathers must not shift the game's seeded random sequence.
Random& featherRandom() {
  static Random r;
  return r;
}

// The flash of the strike, gone in real time.
class ImpactFlash : public Component {
 public:
  float seconds = kFlashSeconds;
  float size = 0.5f;
  void update() override {
    age_ += gameClock().unscaledDeltaTime();
    if (age_ >= seconds) {
      engine().destroy(&object());
      return;
    }
    if (const Camera* cam = mainCamera()) transform().lookAt(cam->transform().position());
    // Grows from 0.6 to 1.2 times size, passing 0.9 halfway through.
    transform().setLocalScale(Vec3(size * (0.6f + 0.6f * age_ / seconds)));
  }

 private:
  float age_ = 0;
};

}  // namespace

void Feather::update() {
  const float dt = gameClock().deltaTime();
  age_ += dt;
  if (age_ >= life) {
    engine().destroy(&object());
    return;
  }
  // The exponential makes the drag independent of frame rate: after one second about 8 percent of
  // the starting speed is left.
  velocity *= std::exp(-kAirDrag * dt);
  velocity.y -= kFall * dt;
  // A feather sways as it falls.
  const Vec3 sway(std::sin(age_ * 7 + spin) * 0.4f, 0, std::cos(age_ * 5 + spin) * 0.4f);
  transform().translate((velocity + sway) * dt);
  transform().rotate(spinAxis, spin * dt, true);
  // Full size until the last 0.3 seconds, then shrinking to nothing; with 0.15 seconds left it is
  // half size.
  const float left = std::min(1.0f, (life - age_) / 0.3f);
  transform().setLocalScale(Vec3(size * left));
}

void burstFeathers(Vec3 at, FeatherKind kind) {
  const Look look = lookOf(kind);
  Random& r = featherRandom();
  for (int i = 0; i < look.count; ++i) {
    SceneObject& o = engine().create("Feather");
    o.transform().setPosition(at);
    o.transform().setRotation(eulerDegrees(r.range(0.0f, 360.0f), r.range(0.0f, 360.0f), 0));
    // Every third feather, from the first on, takes the second colour: 6 of a duck's 16.
    o.add<MeshRenderer>("feather", i % 3 ? look.first : look.second);
    Feather& f = o.add<Feather>();
    Vec3 dir(r.range(-1.0f, 1.0f), r.range(-0.3f, 1.0f), r.range(-1.0f, 1.0f));
    // A vector of almost no length cannot be normalized, so such a feather goes straight up.
    if (glm::length(dir) < 1e-3f) dir = Vec3(0, 1, 0);
    f.velocity = glm::normalize(dir) * look.speed * r.range(0.5f, 1.0f);
    // The fixed 1 keeps this axis from having zero length.
    f.spinAxis = glm::normalize(Vec3(r.range(-1.0f, 1.0f), 1, r.range(-1.0f, 1.0f)));
    f.spin = r.range(-400.0f, 400.0f);
    f.life = r.range(0.9f, 1.6f);
    f.size = look.size * r.range(0.7f, 1.2f);
    o.transform().setLocalScale(Vec3(f.size));
  }
  SceneObject& flash = engine().create("ImpactFlash");
  flash.transform().setPosition(at);
  flash.add<MeshRenderer>("impact", kind == FeatherKind::Crow ? Color{1, 0.55f, 0.45f, 1} : kWhite);
  flash.add<ImpactFlash>().size = look.flash;
}

}  // namespace wf
