#include "engine/render/world_renderer.h"

#include "engine/render/bird_pose.h"
#include "engine/render/colour.h"
#include "platform/media.h"
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace wf::render {

namespace {

Palette paletteFor(const std::string& scene) {
  bool jungle = scene.find("Infinity") != std::string::npos ||
                scene.find("Jungle") != std::string::npos;
  if (jungle) return {rgb(62, 132, 190), rgb(196, 226, 214), rgb(176, 208, 190), true};
  return {rgb(58, 118, 196), rgb(206, 228, 244), rgb(192, 214, 230), false};
}

// Clips a polygon against z >= near (camera space); returns the vertex count (0, 3 or 4).
int clipNear(const Vec3 in[3], float nearZ, Vec3 out[4]) {
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const Vec3& a = in[i];
    const Vec3& b = in[(i + 1) % 3];
    bool ina = a.z >= nearZ, inb = b.z >= nearZ;
    if (ina) out[n++] = a;
    if (ina != inb) out[n++] = a + (b - a) * ((nearZ - a.z) / (b.z - a.z));
  }
  return n;
}

}  // namespace

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::draw(Engine& engine, Painter& painter, float width, float height) {
  palette_ = paletteFor(engine.activeSceneName());
  own_ = painter.ownFrame() ? &painter.pixels() : nullptr;
  Camera* cam = mainCamera();
  faces_.clear();
  if (!cam) {
    drawSky(painter, nullptr);
  } else {
    view_ = View::from(*cam, width, height);
    drawSky(painter, &view_);
    addModels(engine);
    emit(painter);
  }
  own_ = nullptr;
}

void WorldRenderer::addModels(Engine& engine) {
  waters_.clear();
  for (WaterCollider* w : engine.findAll<WaterCollider>()) waters_.push_back(w);
  const double time = engine.clock().time();
  for (MeshRenderer* mr : engine.findAll<MeshRenderer>()) {
    if (!mr->enabled()) continue;
    SceneObject& obj = mr->object();
    if (mr->mesh == "terrain") {
      if (auto* t = obj.get<TerrainCollider>()) addTerrain(*t, mr->color);
      continue;
    }
    if (mr->mesh == "water") {
      if (auto* w = obj.get<WaterCollider>()) addWater(*w, mr->color, time);
      continue;
    }
    const Model* model = catalogue_.find(mr->mesh);
    if (!model) {
      if (unknown_.insert(mr->mesh).second)
        engine.log().error("no model named \"" + mr->mesh + "\" to draw");
      continue;
    }
    if (model->inHand && hideHeld_) continue;
    glm::mat4 world = obj.transform().matrix();
    if (!model->bird) {
      addModel(*model, world, mr->color, nullptr);
      continue;
    }
    BirdPose pose = birdPose(obj.getInParents<AnimationPlayer>(), *model, time);
    glm::mat4 wings[2];
    wingMatrices(*model, pose, wings);
    addModel(*model, world * pose.body, mr->color, wings);
  }
  for (LineRenderer* line : engine.findAll<LineRenderer>())
    if (line->enabled()) addLine(*line);
}

void WorldRenderer::addModel(const Model& model, const glm::mat4& world, Color tint,
                             const glm::mat4* wings) {
  Vec3 centre = Vec3(world[3]);
  float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                          glm::length(Vec3(world[2]))});
  if (view_.sphereOutside(view_.toCam(centre), model.body.radius * scale + 0.01f)) return;
  // Models stand on the terrain; a small pull towards the eye keeps their feet in front of it.
  // What the player holds is in front of everything else.
  const float bias = model.inHand ? 1e4f : 0.5f;
  auto put = [&](const Mesh& mesh, const glm::mat4& m) {
    for (const MeshTri& t : mesh.tris)
      submit(Vec3(m * glm::vec4(t.a, 1)), Vec3(m * glm::vec4(t.b, 1)),
             Vec3(m * glm::vec4(t.c, 1)), mul(t.color, tint), t.twoSided, bias, model.selfLit ? 0.86f : 0.52f);
  };
  put(model.body, world);
  if (wings) {
    put(model.wing, world * wings[0]);
    put(model.wing, world * wings[1]);
  }
}

void WorldRenderer::addTerrain(const TerrainCollider& t, Color tint) {
  const auto& tris = terrain_.get(t, palette_.jungle, sun_);
  for (const TerrainTri& tri : tris) {
    bool underWater = false;
    for (const WaterCollider* w : waters_) {
      Vec3 wp = w->object().transform().position();
      Vec3 c = (tri.a + tri.b + tri.c) / 3.0f;
      if (std::max({tri.a.y, tri.b.y, tri.c.y}) < wp.y &&
          std::abs(c.x - wp.x) < w->size.x * 0.5f && std::abs(c.z - wp.z) < w->size.y * 0.5f) {
        underWater = true;
        break;
      }
    }
    if (!underWater) submit(tri.a, tri.b, tri.c, mul(tri.color, tint), true, 0, 1);
  }
}

void WorldRenderer::addWater(const WaterCollider& w, Color tint, double time) {
  Vec3 o = w.object().transform().position();
  int nx = std::clamp(static_cast<int>(w.size.x / 12), 4, 24);
  int nz = std::clamp(static_cast<int>(w.size.y / 12), 4, 24);
  Color base = palette_.jungle ? rgb(46, 112, 110) : rgb(52, 112, 170);
  float dx = w.size.x / nx, dz = w.size.y / nz;
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      float x0 = o.x - w.size.x * 0.5f + i * dx, z0 = o.z - w.size.y * 0.5f + j * dz;
      Vec3 a(x0, o.y, z0), b(x0 + dx, o.y, z0), c(x0 + dx, o.y, z0 + dz), d(x0, o.y, z0 + dz);
      // A slow shimmer per tile keeps the lake alive without per-pixel work.
      float k = 1 + 0.05f * std::sin(static_cast<float>(time) * 1.3f + i * 1.7f + j * 0.9f);
      Color c1 = mul(shade(base, k), tint), c2 = mul(shade(base, k * 0.96f), tint);
      submit(a, b, c, c1, true, 0, 1);
      submit(a, c, d, c2, true, 0, 1);
    }
}

void WorldRenderer::addLine(const LineRenderer& line) {
  const auto& pts = line.points;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec3 a = view_.toCam(pts[i]), b = view_.toCam(pts[i + 1]);
    if (a.z < view_.nearClip && b.z < view_.nearClip) continue;
    if (a.z < view_.nearClip) a = a + (b - a) * ((view_.nearClip - a.z) / (b.z - a.z));
    if (b.z < view_.nearClip) b = b + (a - b) * ((view_.nearClip - b.z) / (a.z - b.z));
    float t = pts.size() > 2 ? (i + 0.5f) / (pts.size() - 1) : 0.5f;
    Color col = mix(line.startColor, line.endColor, t);
    float width = line.startWidth + (line.endWidth - line.startWidth) * t;
    Vec2 pa = view_.project(a), pb = view_.project(b);
    Vec2 d = pb - pa;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 0.5f) continue;
    float wa = std::max(1.5f, width * view_.focal / a.z) * 0.5f;
    float wb = std::max(1.5f, width * view_.focal / b.z) * 0.5f;
    Vec2 n(-d.y / len, d.x / len);
    Face f;
    SDL_Color sc = toSdl(col);
    float depth = (a.z + b.z) * 0.5f - 0.5f;
    f.color = sc;
    f.depth = depth;
    Vec2 q[4] = {pa + n * wa, pb + n * wb, pb - n * wb, pa - n * wa};
    f.p[0] = {q[0].x, q[0].y}; f.p[1] = {q[1].x, q[1].y}; f.p[2] = {q[2].x, q[2].y};
    faces_.push_back(f);
    f.p[1] = {q[2].x, q[2].y}; f.p[2] = {q[3].x, q[3].y};
    faces_.push_back(f);
  }
}

void WorldRenderer::submit(Vec3 a, Vec3 b, Vec3 c, Color col, bool twoSided, float bias,
                           float ambient) {
  Vec3 cam[3] = {view_.toCam(a), view_.toCam(b), view_.toCam(c)};
  const float nz = view_.nearClip, fz = view_.farClip;
  if (cam[0].z < nz && cam[1].z < nz && cam[2].z < nz) return;
  if (cam[0].z > fz && cam[1].z > fz && cam[2].z > fz) return;
  const float tx = view_.tanHalfX * 1.02f, ty = view_.tanHalfY * 1.02f;
  auto allOut = [&](auto test) { return test(cam[0]) && test(cam[1]) && test(cam[2]); };
  if (allOut([&](const Vec3& p) { return p.x > p.z * tx; }) ||
      allOut([&](const Vec3& p) { return -p.x > p.z * tx; }) ||
      allOut([&](const Vec3& p) { return p.y > p.z * ty; }) ||
      allOut([&](const Vec3& p) { return -p.y > p.z * ty; }))
    return;
  Vec3 n = glm::cross(cam[1] - cam[0], cam[2] - cam[0]);
  if (!twoSided && glm::dot(n, cam[0]) >= 0) return;
  float depth = (cam[0].z + cam[1].z + cam[2].z) / 3.0f;
  if (ambient < 1) {
    Vec3 wn = glm::cross(b - a, c - a);
    float len = glm::length(wn);
    float d = len > 1e-12f ? glm::dot(wn / len, glm::normalize(sun_)) : 0;
    if (twoSided) d = std::abs(d);
    col = shade(col, ambient + (1.07f - ambient) * std::max(0.0f, d));
  }
  // Distance haze towards the horizon colour gives depth to the flat shading.
  float fog = std::clamp((depth - fz * 0.12f) / (fz * 0.5f), 0.0f, 0.65f);
  Color hazed = mix(col, palette_.fog, fog);
  hazed.a = col.a;
  SDL_Color sc = toSdl(hazed);
  if (cam[0].z >= nz && cam[1].z >= nz && cam[2].z >= nz) {
    queue(cam, 3, sc, depth - bias);
    return;
  }
  Vec3 clipped[4];
  int count = clipNear(cam, nz, clipped);
  if (count >= 3) queue(clipped, count, sc, depth - bias);
}

void WorldRenderer::queue(const Vec3* cam, int n, SDL_Color col, float depth) {
  Vec2 p[4];
  for (int i = 0; i < n; ++i) p[i] = view_.project(cam[i]);
  for (int i = 1; i + 1 < n; ++i) {
    Face f;
    f.p[0] = {p[0].x, p[0].y};
    f.p[1] = {p[i].x, p[i].y};
    f.p[2] = {p[i + 1].x, p[i + 1].y};
    f.color = col;
    f.depth = depth;
    faces_.push_back(f);
  }
}

// Farthest first, equal depths in the order queued. A stable radix sort on the depths' bits: a
// few passes over the faces instead of a comparison sort's many compares.
void WorldRenderer::sortFarFirst() {
  const std::size_t n = faces_.size();
  keys_.resize(n);
  order_.resize(n);
  spare_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    float d = faces_[i].depth;
    if (d == 0) d = 0;  // -0 and +0 are the same depth
    std::uint32_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    // Ascending keys for descending depths: negative floats' bits run backwards.
    keys_[i] = (u & 0x80000000u) ? u : ~(u | 0x80000000u);
    order_[i] = {d, static_cast<int>(i)};
  }
  std::vector<std::pair<float, int>>* from = &order_;
  std::vector<std::pair<float, int>>* to = &spare_;
  for (int shift = 0; shift < 32; shift += 8) {
    std::size_t count[257] = {};
    for (std::size_t i = 0; i < n; ++i) ++count[((keys_[i] >> shift) & 0xFFu) + 1];
    if (n > 0 && count[((keys_[0] >> shift) & 0xFFu) + 1] == n) continue;  // one value: as is
    for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
    // The keys move with their faces: the next pass reads them in this pass's order.
    spareKeys_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = count[(keys_[i] >> shift) & 0xFFu]++;
      (*to)[at] = (*from)[i];
      spareKeys_[at] = keys_[i];
    }
    std::swap(from, to);
    keys_.swap(spareKeys_);
  }
  if (from != &order_) order_.swap(spare_);
}

void WorldRenderer::emit(Painter& painter) {
  sortFarFirst();
  if (own_) {
    for (auto& [depth, idx] : order_) {
      const Face& f = faces_[idx];
      own_->triangle({f.p[0].x, f.p[0].y}, {f.p[1].x, f.p[1].y}, {f.p[2].x, f.p[2].y}, f.color);
    }
    return;
  }
  SDL_Renderer* r = painter.sdl();
  // Opaque runs go out without blending (the software fill is cheaper); translucent faces
  // (spray, tracers) switch to blending for their run only.
  bool blend = false;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  auto flush = [&] {
    if (verts_.empty()) return;
    SDL_RenderGeometry(r, nullptr, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
    verts_.clear();
  };
  for (auto& [depth, idx] : order_) {
    const Face& f = faces_[idx];
    bool wantBlend = f.color.a < 255;
    if (wantBlend != blend) {
      flush();
      blend = wantBlend;
      SDL_SetRenderDrawBlendMode(r, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    for (const SDL_FPoint& p : f.p) verts_.push_back({p, f.color, {0, 0}});
  }
  flush();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace wf::render
