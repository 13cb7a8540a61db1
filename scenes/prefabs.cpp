/*
 * Makes the recipes for ducks, flocks, the crow, guns, bullets and effects. Calling one of these
 * functions puts nothing in the scene: it returns a Prefab, a name with a function that later fits
 * out the object it is given. Recipes nest: a gun carries its bullets and flash, a bullet its hit
 * effects, a duck its landing effects, and a flock builds its children from flockDuck. What a
 * recipe captures is held by value, so one recipe can fit out several objects.
 */
#include "scenes/prefabs.h"

#include "hunt/activity_crow.h"
#include "hunt/bullet.h"
#include "hunt/duck.h"
#include "hunt/duck_group.h"
#include "hunt/gun.h"
#include "platform/media.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/tuning.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace wf::prefabs {

using namespace tuning;

namespace {

// Removes its object a fixed time after it appears: effects clean up after themselves.
class SelfDestroy : public Component {
 public:
  // Destruction is requested once, in start(), with the delay handed to the engine, so this needs
  // no update of its own.
  explicit SelfDestroy(double s) : seconds(s) {}
  double seconds;
  void start() override { engine().destroy(&object(), seconds); }
};

// The same in real seconds. A flash is over in a blink whatever the game clock does: counted
// in game time, the lock-on's slow motion kept it burning, frozen, for seconds.
class FlashLife : public Component {
 public:
  explicit FlashLife(double s) : seconds(s) {}
  double seconds;
  double age = 0;
  void update() override {
    age += gameClock().unscaledDeltaTime();
    // The destroying() check avoids a second request if update runs again before the object is
    // gone.
    if (age >= seconds && !object().destroying()) engine().destroy(&object());
  }
};

// Keeps a model at least a given size on screen: beyond `near` units from the camera it grows
// with the distance, so the lock-on bullet stays a shape to follow (not a dot) to the duck,
// while close to the camera, at the muzzle, it is its own size.
class FarLook : public Component {
 public:
  // nearUnits is a divisor and must be above zero; most must be at least 1, since std::clamp is
  // undefined when its bounds cross. With nearUnits 10 and most 4, a distance of 5 gives scale 1,
  // 25 gives 2.5 and 80 gives 4.
  FarLook(float nearUnits, float most) : nearUnits(nearUnits), most(most) {}
  float nearUnits, most;
  // Done late so that the distance is measured after the frame's update() calls have moved things.
  void lateUpdate() override {
    Camera* cam = mainCamera();
    if (!cam) return;
    float d = glm::length(transform().position() - cam->transform().position());
    // Across only: seen from behind that is its size. Its trail (1.2 units back) is cut short
    // while the camera is right behind it, or it would cross the camera and streak the view.
    float s = std::clamp(d / nearUnits, 1.0f, most);
    // Full length from 2 units on (1.4 / 1.4), half at 1.3 (0.7 / 1.4), and never below 0.05, so
    // the model keeps some depth even at the camera.
    float trail = std::clamp((d - 0.6f) / 1.4f, 0.05f, 1.0f);
    transform().setLocalScale(Vec3(s, s, trail));
  }
};

Prefab effect(const char* name, const char* mesh, float scale, double seconds) {
  // The recipe keeps mesh as a bare pointer, so it must be a literal or other text that outlives
  // the recipe. The same goes for the mesh and tag of the duck, gun and bullet recipes.
  return {name, [mesh, scale, seconds](SceneObject& root) {
            root.transform().setLocalScale(Vec3(scale));
            root.add<MeshRenderer>(mesh);
            root.add<SelfDestroy>(seconds);
          }};
}

// These names and lengths are repeated in the clip fields that buildDuck sets on the Duck; change
// both together.
void addBirdClips(AnimationPlayer& anim) {
  anim.addClip({"fly", kFlyClip, true});
  anim.addClip({"death", kDeathClip});
  anim.addClip({"glide", kGlideClip, true});
  anim.addClip({"fallen", kFallenClip});
}

// Everything every duck has: model, wings, voice, body and collider.
Duck& buildDuck(SceneObject& root, const char* tag, const char* mesh) {
  // The tag tells the kinds apart: "Duck" for wave and flock ducks, "BoardGame" and "BalloonGame"
  // for the special ones.
  root.setTag(tag);
  addBirdClips(root.add<AnimationPlayer>());
  root.add<SoundSource>();
  RigidBody& body = root.add<RigidBody>();
  // Without this the body would be pulled down while the duck is still flying.
  body.useGravity = false;
  root.add<SphereCollider>(kDuckRadius);
  root.add<MeshRenderer>(mesh);
  Duck& duck = root.add<Duck>();
  duck.flyAnim = {"fly", kFlyClip, true};
  duck.deathAnim = {"death", kDeathClip};
  duck.glideAnim = {"glide", kGlideClip, true};
  duck.fallenAnim = {"fallen", kFallenClip};
  duck.FallenGroundEffect = groundLandingEffect();
  duck.FallenWaterEffect = waterLandingEffect();
  return duck;
}

Prefab waypointDuck(const char* name, const char* tag, const char* mesh, bool special,
                    std::vector<ObjectRef> waypoints, float speed, int score, bool editorPosition) {
  // Copies the waypoint list into the recipe, so it does not depend on the caller's vector. The
  // entries still refer to objects of the current scene, which ties the recipe to that scene.
  return {name, [=](SceneObject& root) {
            Duck& duck = buildDuck(root, tag, mesh);
            duck.routes = waypoints;
            duck.speed = speed;
            duck.score = score;
            duck.editorPosition = editorPosition;
            duck.special = special;
            duck.updating = true;
            duck.detachToWorld = false;
          }};
}

// Offsets of the ducks of each arrangement, in the flock's own frame (+Z ahead).
std::vector<Vec3> flockOffsets(FlockShape shape) {
  // Every offset is a multiple of this spacing, so changing it scales a whole arrangement without
  // altering its form. In the line, for example, the four ducks stand at -1.5, -0.5, 0.5 and 1.5
  // spacings, one spacing apart and centred on the flock.
  const float s = kFlockDuckSpacing;
  switch (shape) {
    case FlockShape::Vee:
      return {{0, 0, 0}, {-s, 0, -s}, {s, 0, -s}, {-2 * s, 0, -2 * s}, {2 * s, 0, -2 * s}};
    case FlockShape::Line:
      return {{-1.5f * s, 0, 0}, {-0.5f * s, 0, 0}, {0.5f * s, 0, 0}, {1.5f * s, 0, 0}};
    case FlockShape::Cluster:
      return {{0, 0, 0}, {s, 0.5f * s, 0}, {-s, 0.3f * s, 0.5f * s}, {0, -0.4f * s, -s},
              {0.6f * s, 0, -1.8f * s}, {-0.8f * s, 0.6f * s, -1.6f * s}};
    case FlockShape::Pair:
      return {{-0.6f * s, 0, 0}, {0.6f * s, 0.2f * s, -0.4f * s}};
    case FlockShape::Echelon:
      return {{0, 0, 0}, {s, 0.2f * s, -s}, {2 * s, 0.4f * s, -2 * s}};
  }
  // A value that no case covers gives an empty list, and flock() then builds a group without
  // ducks.
  return {};
}

}  // namespace

Prefab waveDuck(std::vector<ObjectRef> waypoints, float speed, int score, bool editorPosition) {
  return waypointDuck("Duck", "Duck", "duck", false, std::move(waypoints), speed, score,
                      editorPosition);
}

// The counterpart of waypointDuck: it gets no routes or speed of its own, so updating is off and
// detachToWorld on, the reverse of the settings there. The speed belongs to the DuckGroup above
// it.
Prefab flockDuck(int score) {
  return {"FlockDuck", [score](SceneObject& root) {
            Duck& duck = buildDuck(root, "Duck", "duck");
            duck.score = score;
            duck.updating = false;
            duck.detachToWorld = true;
          }};
}

// Special ducks carry a score of 0; what marks them out is their tag and the special flag.
Prefab boardDuck(std::vector<ObjectRef> waypoints, float speed) {
  return waypointDuck("BoardDuck", "BoardGame", "duck_board", true, std::move(waypoints), speed, 0,
                      false);
}

Prefab balloonDuck(std::vector<ObjectRef> waypoints, float speed) {
  return waypointDuck("BalloonDuck", "BalloonGame", "duck_balloon", true, std::move(waypoints),
                      speed, 0, false);
}

Prefab flock(FlockShape shape) {
  return {"Flock", [shape](SceneObject& root) {
            root.setTag("Group");
            DuckGroup& group = root.add<DuckGroup>();
            group.speed = kFlockSpeed;
            group.destroyDistance = kFlockDestroyDistance;
            Prefab duckPrefab = flockDuck(kFlockDuckScore);
            int n = 0;
            // Each duck is a child of the flock placed by local offset, so the arrangement moves
            // and turns with the group. The shared recipe is built straight onto the child, after
            // it has been positioned.
            for (Vec3 offset : flockOffsets(shape)) {
              SceneObject& d = root.engine().create("Duck " + std::to_string(++n), &root);
              d.transform().setLocalPosition(offset);
              duckPrefab.build(d);
            }
          }};
}

std::vector<Prefab> flockTemplates() {
  // Adding an arrangement takes a case in flockOffsets and an entry here.
  return {flock(FlockShape::Vee), flock(FlockShape::Line), flock(FlockShape::Cluster),
          flock(FlockShape::Pair), flock(FlockShape::Echelon)};
}

Prefab crow(ObjectRef pointA, ObjectRef pointB) {
  return {"Crow", [pointA, pointB](SceneObject& root) {
            root.setTag("Crow");
            AnimationPlayer& anim = root.add<AnimationPlayer>();
            anim.addClip({"fly", kFlyClip, true});
            // The crow shares the ducks' fly clip length but has a death length of its own, which
            // must match deathClip below.
            anim.addClip({"death", kCrowDeathClip});
            RigidBody& body = root.add<RigidBody>();
            body.useGravity = false;
            root.add<SphereCollider>(kCrowRadius);
            root.add<MeshRenderer>("crow");
            root.add<SoundSource>();  // its caws
            ActivityCrow& c = root.add<ActivityCrow>();
            c.deathClip = {"death", kCrowDeathClip};
            c.flyingPointA = pointA;
            c.flyingPointB = pointB;
            // Speed and turning distance keep the crow's own defaults; each scene sets its own.
          }};
}

namespace {

// The two guns differ only in name, mesh and chamber size; clips, timings and bullets are common
// to both.
Prefab gun(const char* name, const char* mesh, int chamber) {
  return {name, [mesh, chamber](SceneObject& root) {
            root.setTag("Gun");
            AnimationPlayer& anim = root.add<AnimationPlayer>();
            anim.addClip({"idle", 1.0f, true});
            anim.addClip({"fire", kFireClip});
            anim.addClip({"reload", kReloadClip});
            anim.addClip({"pick", kPickClip});
            anim.addClip({"ReloadStart", kReloadStartClip});
            anim.addClip({"ReloadCycle", kReloadCycleClip});
            anim.addClip({"ReloadEnd", kReloadEndClip});
            root.add<SoundSource>();
            root.add<MeshRenderer>(mesh);
            SceneObject& muzzle = root.engine().create("firingPosition", &root);
            muzzle.transform().setLocalPosition(Vec3(0, 0.05f, kMuzzleAhead));
            SceneObject& rangePoint = root.engine().create("RangePosition", &root);
            // Lies 20 units beyond the muzzle at the same height and side offset, so the two
            // points mark a straight line along the gun's own z axis.
            rangePoint.transform().setLocalPosition(Vec3(0, 0.05f, kMuzzleAhead + 20.0f));
            Gun& g = root.add<Gun>();
            g.fireAnim = {"fire", kFireClip};
            g.reloadAnim = {"reload", kReloadClip};
            g.pickAnim = {"pick", kPickClip};
            g.firingPosition = muzzle.ref();
            // The gun stores recipes here, not bullets; nothing is fired or created by setting
            // them.
            g.primaryBullet = primaryBullet();
            g.specialBullet = specialBullet();
            g.fireEffect = muzzleFlash();
            g.chamber = chamber;
            g.fireDelay = kFireDelay;
            g.lockDelay = kLockDelay;
          }};
}

Prefab bullet(const char* name, const char* mesh, float speed, float look = 1) {
  return {name, [mesh, speed, look](SceneObject& root) {
            root.setTag("Bullet");
            RigidBody& body = root.add<RigidBody>();
            // A kinematic body is not driven by forces or collisions, so the bullet's flight is
            // left to code.
            body.isKinematic = true;
            body.useGravity = false;
            root.add<SphereCollider>(kBulletRadius);
            Bullet& b = root.add<Bullet>();
            b.speed = speed;
            b.GroundHitEffect = groundHitEffect();
            b.WaterHitEffect = waterHitEffect();
            // An exact comparison is fine because the default is the literal 1. In that case the
            // mesh goes on the root and no scaling component is needed.
            if (look == 1) {
              root.add<MeshRenderer>(mesh);
              return;
            }
            // Drawn larger than it hits: the collider keeps the bullet's own size.
            SceneObject& model = root.engine().create("Model", &root);
            model.add<MeshRenderer>(mesh);
            model.add<FarLook>(kSpecialBulletNear, look);
          }};
}

}  // namespace

Prefab gun1() { return gun("Gun1", "gun1", kGun1Chamber); }
Prefab gun2() { return gun("Gun2", "gun2", kGun2Chamber); }

Prefab primaryBullet() { return bullet("Bullet", "bullet", kBulletSpeed); }
Prefab specialBullet() {
  return bullet("SpecialBullet", "bullet_special", kSpecialBulletSpeed, kSpecialBulletLook);
}

// Bullet hits and duck landings share the same two meshes and differ in size: dust is 0.5 for a
// bullet and 1.2 for a duck.
Prefab groundHitEffect() { return effect("GroundHit", "dust", 0.5f, kEffectSeconds); }
Prefab waterHitEffect() { return effect("WaterHit", "splash", 0.5f, kEffectSeconds); }
Prefab groundLandingEffect() { return effect("DuckLandedGround", "dust", 1.2f, kEffectSeconds); }
Prefab waterLandingEffect() { return effect("DuckLandedWater", "splash", 1.5f, kEffectSeconds); }
Prefab muzzleFlash() {
  // Does not go through effect(), which would attach SelfDestroy and count the flash in game time.
  return {"MuzzleFlash", [](SceneObject& root) {
            root.add<MeshRenderer>("muzzle");
            root.add<FlashLife>(kMuzzleFlashSeconds);
          }};
}

}  // namespace wf::prefabs
