// Factories for the objects the hunt scenes place or spawn: ducks, flocks, crows, the two guns,
// their bullets and the hit and landing effects. Tuning values live in scenes/tuning.h.
#pragma once

#include "platform/engine.h"

#include <vector>

namespace wf::prefabs {

// A duck of a wave object: flies its waypoint loop by itself and comes back after a crash.
Prefab waveDuck(std::vector<ObjectRef> waypoints, float speed, int score, bool editorPosition);
// A duck carried by a flock: moved by the flock, leaves it on death and is destroyed at the end.
Prefab flockDuck(int score);
// The special ducks that earn a mini-game play (tags "BoardGame" and "BalloonGame").
Prefab boardDuck(std::vector<ObjectRef> waypoints, float speed);
Prefab balloonDuck(std::vector<ObjectRef> waypoints, float speed);

// Flock templates (tag "Group", a DuckGroup and its child ducks), one per arrangement.
enum class FlockShape { Vee, Line, Cluster, Pair, Echelon };
Prefab flock(FlockShape shape);
// Every arrangement, for the spawner's `duckGroup`.
std::vector<Prefab> flockTemplates();

// A crow flying between the two points.
Prefab crow(ObjectRef pointA, ObjectRef pointB);

// The two guns, each with its Gun, the muzzle "firingPosition" and "RangePosition".
Prefab gun1();
Prefab gun2();

// Bullets: tag "Bullet", kinematic body, small sphere collider, Bullet, mesh "bullet".
Prefab primaryBullet();
Prefab specialBullet();

// Effects that remove themselves after about a second.
Prefab groundHitEffect();
Prefab waterHitEffect();
Prefab groundLandingEffect();
Prefab waterLandingEffect();
Prefab muzzleFlash();

}  // namespace wf::prefabs
