// The ground both hunts stand on: hills around a basin (a lake in wave mode, a swampy pool in
// the jungle), the water, and the decor. The sky is the renderer's.
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/hunt_scene.h"
#include "scenes/tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wf::scenes {

namespace {

// A fixed layout: decor is the same in every run, whatever the game's seed.
struct Scatter {
  std::uint32_t s;
  float next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

float basinHalf(Biome b) { return b == Biome::Lake ? tuning::kLakeRadius : 9.0f; }

float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

void place(Engine& engine, SceneObject& parent, Biome biome, const std::string& mesh, Color c,
           float x, float z, float scale, float yaw) {
  SceneObject& o = engine.create(mesh, &parent);
  o.transform().setPosition(Vec3(x, groundHeight(biome, x, z), z));
  o.transform().setRotation(eulerDegrees(0, yaw));
  o.transform().setLocalScale(Vec3(scale));
  o.add<MeshRenderer>(mesh, c);
}

// Reeds along the shore, then trees, bushes and rocks on the slopes and hills. Every piece is
// an object the engine visits each frame, so there are as many as make the place look lived
// in and no more.
bool nearAny(const std::vector<Vec3>& spots, float x, float z, float radius) {
  for (const Vec3& p : spots)
    if ((p.x - x) * (p.x - x) + (p.z - z) * (p.z - z) < radius * radius) return true;
  return false;
}

void buildDecor(Engine& engine, Biome biome, const std::vector<Vec3>& stands) {
  SceneObject& decor = engine.create("Decor");
  Scatter rnd{biome == Biome::Lake ? 7u : 11u};
  const bool jungle = biome == Biome::Jungle;
  const float half = basinHalf(biome);
  int reeds = jungle ? 36 : 48;
  for (int i = 0; i < reeds; ++i) {
    float side = rnd.range(-half - 1, half + 1);
    float off = half + rnd.range(-0.8f, 1.5f);
    int edge = static_cast<int>(rnd.next() * 4) % 4;
    float x = edge < 2 ? side : (edge == 2 ? off : -off);
    float z = edge < 2 ? (edge == 0 ? off : -off) : side;
    if (nearAny(stands, x, z, 4.0f)) continue;
    // One draw per statement: the order of a call's arguments is the compiler's choice, and the
    // same seed must build the same place with every compiler (this is the order the lake was
    // first built in).
    float yaw = rnd.range(0, 360);
    float scale = rnd.range(0.8f, 1.4f);
    // The jungle's pool is edged with big leaves and ferns among its reeds.
    const char* shore = !jungle || i % 3 == 0 ? "reed" : (i % 3 == 1 ? "broadleaf" : "fern");
    const bool reed = shore[0] == 'r';
    const Color tint = reed ? Color{0.75f, 0.85f, 0.5f, 1} : Color{0.85f, 1, 0.8f, 1};
    place(engine, decor, biome, shore, tint, x, z, reed ? scale : scale * 0.7f, yaw);
  }
  int trees = jungle ? 115 : 84;
  for (int i = 0; i < trees; ++i) {
    float a = rnd.range(0, 6.2832f);
    // The jungle opens a clearing around the pool, so flocks are seen coming over the trees.
    float r = rnd.range(half + (jungle ? 24 : 9), tuning::kTerrainSize / 2 - 8);
    float x = std::cos(a) * r, z = std::sin(a) * r;
    if (nearAny(stands, x, z, 8.0f)) continue;
    float pick = rnd.next();
    float yaw = rnd.range(0, 360);
    float scale = jungle ? rnd.range(1.0f, 1.8f) : rnd.range(0.8f, 1.5f);
    float green = rnd.range(0.85f, 1.0f);
    if (jungle) {
      // Palms and tall crowned trees hung with vines over big-leaved undergrowth.
      const char* mesh = pick < 0.38f ? "palm"
                         : pick < 0.66f ? "jungle_tree"
                         : pick < 0.9f  ? "broadleaf"
                                        : "fern";
      place(engine, decor, biome, mesh, Color{0.85f, green, 0.8f, 1}, x, z, scale, yaw);
    } else {
      const char* mesh = pick < 0.65f ? "tree" : (pick < 0.85f ? "bush" : "rock");
      place(engine, decor, biome, mesh, Color{0.9f, green, 0.85f, 1}, x, z, scale, yaw);
    }
  }
  for (int i = 0; i < 7; ++i) {
    SceneObject& cloud = engine.create("cloud", &decor);
    float cz = rnd.range(-120, 120);
    float cy = rnd.range(45, 70);
    float cx = rnd.range(-120, 120);
    cloud.transform().setPosition(Vec3(cx, cy, cz));
    cloud.transform().setLocalScale(Vec3(rnd.range(3, 6)));
    cloud.add<MeshRenderer>("cloud", kWhite);
  }
}

}  // namespace

float groundHeight(Biome biome, float x, float z) {
  const float half = basinHalf(biome);
  // A square basin that the rectangular water fills exactly; hills rise beyond the shore.
  float d = std::max(std::fabs(x), std::fabs(z));
  float r = std::sqrt(x * x + z * z);
  float basin = -1.8f * (1 - smooth(half - 4, half, d));
  float shore = 0.3f * smooth(half, half + 2, d);
  float hills = (biome == Biome::Jungle ? 9.0f : 14.0f) * smooth(half + 12, 95, r);
  float ripple = 1.6f * std::sin(x * 0.11f) * std::cos(z * 0.09f) * smooth(half + 6, half + 30, r);
  return basin + shore + hills + ripple;
}

void buildWorld(Engine& engine, Biome biome, const std::vector<Vec3>& stands) {
  SceneObject& terrain = engine.create("Terrain");
  terrain.setTag("Terrain");
  TerrainCollider& ground = terrain.add<TerrainCollider>();
  ground.resolution = tuning::kTerrainResolution;
  ground.size = tuning::kTerrainSize;
  ground.heights.resize(static_cast<std::size_t>(ground.resolution) * ground.resolution);
  for (int zi = 0; zi < ground.resolution; ++zi)
    for (int xi = 0; xi < ground.resolution; ++xi) {
      float x = (xi / float(ground.resolution - 1) - 0.5f) * ground.size;
      float z = (zi / float(ground.resolution - 1) - 0.5f) * ground.size;
      ground.heights[static_cast<std::size_t>(zi) * ground.resolution + xi] = groundHeight(biome, x, z);
    }
  Color grass = biome == Biome::Jungle ? Color{0.35f, 0.62f, 0.25f, 1} : Color{0.55f, 0.7f, 0.35f, 1};
  terrain.add<MeshRenderer>("terrain", grass);

  SceneObject& water = engine.create("Water");
  water.setTag("Water");
  float side = 2 * basinHalf(biome);
  water.add<WaterCollider>().size = Vec2(side, side);
  Color tint = biome == Biome::Jungle ? Color{0.4f, 0.65f, 0.5f, 1} : Color{0.45f, 0.65f, 0.95f, 1};
  water.add<MeshRenderer>("water", tint);
  buildDecor(engine, biome, stands);
}

SceneObject& buildStand(Engine& engine, SceneObject& parent, int index, Vec3 at, Vec3 lookAt) {
  SceneObject& stand = engine.create("Stand (" + std::to_string(index + 1) + ")", &parent);
  // The stand is where the eyes are: the player object takes this pose as it is.
  stand.transform().setPosition(at + Vec3(0, tuning::kEyeHeight, 0));
  Vec3 dir = lookAt - at;
  dir.y = 0;
  stand.transform().setRotation(lookRotation(dir));
  SceneObject& model = engine.create("Platform", &stand);
  model.transform().setLocalPosition(Vec3(0, -tuning::kEyeHeight, -0.3f));
  model.add<MeshRenderer>("stand", kWhite);
  return stand;
}

}  // namespace wf::scenes
