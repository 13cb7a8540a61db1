/*
 * Draws the world as flat-coloured triangles from far to near, or copies back a kept picture when
 * nothing that shapes it has changed. Each frame gathers the scene into items and, in the same
 * pass, into a run of bytes that is compared with the last frame's. If a new drawing is needed,
 * the items become camera-space triangles that are culled, lit, hazed, clipped and projected into
 * faces, then sorted and painted. With the painter's own frame, a cover of pixels that will be
 * hidden lets models and faces be dropped early; without it the faces go to SDL and no picture is
 * kept.
 */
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

// The match is on part of the name and is case-sensitive; other names, an empty one included, get
// the blue set.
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
    // The edge crosses the plane, so the two depths differ and the division is sound. One corner
    // in front gives a triangle, two give a quad, with the winding kept.
    if (ina != inb) out[n++] = a + (b - a) * ((nearZ - a.z) / (b.z - a.z));
  }
  return n;
}

}  // namespace

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::draw(Engine& engine, Painter& painter, float width, float height,
                         const Cover* cover) {
  palette_ = paletteFor(engine.activeSceneName());
  // Borrowed for this call only and reset at the end. Without an own frame both the cover and the
  // kept picture are out of use.
  own_ = painter.ownFrame() ? &painter.pixels() : nullptr;
  cover_ = own_ ? cover : nullptr;
  if (own_) own_->setCover(cover_);
  Camera* cam = mainCamera();
  faces_.clear();
  if (cam) {
    view_ = View::from(*cam, width, height);
    // The sun is turned into camera space once here, so submitCam can light faces without going
    // back to world space.
    sunCam_ = view_.toCamera * glm::normalize(sun_);
  }
  gather(engine, cam != nullptr, width, height, cover_);
  lastFromKept_ = false;
  const bool same = own_ && inputs_ == lastInputs_;
  // Takes three equal frames to get here: the first is drawn, the second is drawn and kept, the
  // third is copied back.
  if (same && keptValid_) {
    restore();
    lastFromKept_ = true;
  } else {
    drawSky(painter, cam ? &view_ : nullptr);
    if (cam) {
      addModels();
      emit(painter);
    }
    shownFaces_ = faces_.size();
    // The kept picture no longer matches a frame drawn afresh; keep sets the flag again when the
    // inputs have repeated.
    keptValid_ = false;
    // Unchanged since the last frame: likely to stay so (a paused hunt), worth one copy.
    if (same) keep();
  }
  // This frame's bytes become the ones to compare with next time, and the old buffer is reused by
  // the next gather.
  inputs_.swap(lastInputs_);
  // Taken off again so that later drawing on this frame is not masked by it.
  if (own_) own_->setCover(nullptr);
  own_ = nullptr;
  cover_ = nullptr;
}

// Fills the item lists and records what decides the picture. Anything new that affects the drawn
// pixels must be noted here too, or restore would go on showing an outdated picture. Items hold
// plain pointers into the scene, so they are rebuilt every frame.
void WorldRenderer::gather(Engine& engine, bool withCamera, float width, float height,
                           const Cover* cover) {
  inputs_.clear();
  items_.clear();
  waters_.clear();
  note(width);
  note(height);
  note(palette_.zenith);
  note(palette_.horizon);
  note(palette_.fog);
  note(sun_);
  note(static_cast<std::uint8_t>((withCamera ? 1 : 0) | (hideHeld_ ? 2 : 0) |
                                 (palette_.jungle ? 4 : 0) | (own_ ? 8 : 0)));
  const SDL_Color* dim = own_ ? own_->dim() : nullptr;
  note(dim ? *dim : SDL_Color{0, 0, 0, 0});
  // What is left unfilled under the cover differs with it.
  note(cover ? cover->version : std::uint64_t{0});
  if (!withCamera) return;
  note(view_);
  time_ = engine.clock().worldTime();
  // Each water surface is collected, even one without a renderer, because addTerrain drops ground
  // lying under it. Position and size are noted for that reason.
  for (WaterCollider* w : engine.findAll<WaterCollider>()) {
    waters_.push_back(w);
    note(w->object().transform().position());
    note(w->size);
  }
  for (MeshRenderer* mr : engine.findAll<MeshRenderer>()) {
    if (!mr->enabled()) continue;
    SceneObject& obj = mr->object();
    Item item{Item::Shape, nullptr, nullptr, glm::mat4(1), {glm::mat4(1), glm::mat4(1)}, false,
              mr->color};
    if (mr->mesh == "terrain") {
      auto* t = obj.get<TerrainCollider>();
      if (!t) continue;
      item.kind = Item::Terrain;
      item.source = t;
      // The result is not used here; the call comes first so that the version noted below belongs
      // to this terrain, palette and sun.
      terrain_.get(*t, palette_.jungle, sun_);
      note(item.kind);
      note(terrain_.version());
    } else if (mr->mesh == "water") {
      auto* w = obj.get<WaterCollider>();
      if (!w) continue;
      item.kind = Item::Water;
      item.source = w;
      note(item.kind);
      note(w->object().transform().position());
      note(w->size);
      // The shimmer follows the clock, so a scene with drawn water repeats only while world time
      // stands still. Birds don't need the time noted, since their posed matrices are.
      note(time_);
    } else {
      const Model* model = catalogue_.find(mr->mesh);
      if (!model) {
        // insert reports true only for a new name, so a missing model is logged once and not every
        // frame.
        if (unknown_.insert(mr->mesh).second)
          engine.log().error("no model named \"" + mr->mesh + "\" to draw");
        continue;
      }
      if (model->inHand && hideHeld_) continue;
      item.model = model;
      item.world = obj.transform().matrix();
      if (model->bird) {
        BirdPose pose = birdPose(obj.getInParents<AnimationPlayer>(), *model, time_);
        wingMatrices(*model, pose, item.wings);
        // Multiplied on the right, the pose acts in model space before the object is placed. The
        // wings inherit it, as addModel multiplies them onto this matrix.
        item.world = item.world * pose.body;
        item.bird = true;
      }
      note(item.kind);
      note(model);
      note(item.world);
      if (item.bird) note(item.wings);
    }
    note(item.tint);
    items_.push_back(item);
  }
  for (LineRenderer* line : engine.findAll<LineRenderer>()) {
    if (!line->enabled()) continue;
    Item item{Item::Line, line, nullptr, glm::mat4(1), {glm::mat4(1), glm::mat4(1)}, false, kWhite};
    note(item.kind);
    // The count comes before the points because their number varies, which keeps the bytes of
    // neighbouring items apart.
    note(line->points.size());
    if (!line->points.empty()) {
      const auto* p = reinterpret_cast<const unsigned char*>(line->points.data());
      inputs_.insert(inputs_.end(), p, p + line->points.size() * sizeof(Vec3));
    }
    note(line->startColor);
    note(line->endColor);
    note(line->startWidth);
    note(line->endWidth);
    items_.push_back(item);
  }
}

void WorldRenderer::addModels() {
  for (const Item& item : items_) {
    switch (item.kind) {
      case Item::Terrain:
        // The casts rely on gather having paired each kind with a source of the matching type.
        addTerrain(*static_cast<const TerrainCollider*>(item.source), item.tint);
        break;
      case Item::Water:
        addWater(*static_cast<const WaterCollider*>(item.source), item.tint, time_);
        break;
      case Item::Shape:
        addModel(*item.model, item.world, item.tint, item.bird ? item.wings : nullptr);
        break;
      case Item::Line: addLine(*static_cast<const LineRenderer*>(item.source)); break;
    }
  }
}

void WorldRenderer::keep() {
  const int w = own_->width(), h = own_->height();
  kept_.resize(static_cast<std::size_t>(w) * h);
  // kept_ is packed at `w` pixels a row, whatever spacing the frame's own rows have.
  for (int y = 0; y < h; ++y)
    std::memcpy(kept_.data() + static_cast<std::ptrdiff_t>(y) * w, own_->row(y),
                static_cast<std::size_t>(w) * 4);
  keptValid_ = true;
}

void WorldRenderer::restore() {
  const int w = own_->width(), h = own_->height();
  for (int y = 0; y < h; ++y) {
    std::uint32_t* to = own_->row(y);
    const std::uint32_t* from = kept_.data() + static_cast<std::ptrdiff_t>(y) * w;
    auto copy = [&](int x0, int x1) {
      std::memcpy(to + x0, from + x0, static_cast<std::size_t>(x1 - x0) * 4);
    };
    // A row that needs no gaps left is copied whole.
    if (!cover_ || !cover_->rowCovered(y)) {
      copy(0, w);
      continue;
    }
    int x = 0;
    // `start` gives the row's range in `spans`, and only the gaps are copied: spans 20 to 40 and
    // 60 to 80 in a row of 100 copy 0 to 20, 40 to 60 and 80 to 100. Covered pixels can stay stale
    // because something opaque is drawn over them.
    for (int i = cover_->start[y]; i < cover_->start[y + 1]; ++i) {
      const Cover::Span& s = cover_->spans[i];
      if (s.x0 > x) copy(x, std::min(s.x0, w));
      x = std::max(x, s.x1);
    }
    if (x < w) copy(x, w);
  }
}

void WorldRenderer::addModel(const Model& model, const glm::mat4& world, Color tint,
                             const glm::mat4* wings) {
  Vec3 centre = Vec3(world[3]);
  // The longest axis is used so that uneven scaling can't make the sphere too small: scales 1, 3
  // and 2 on a radius of 2 give 6, plus the small margin.
  float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                          glm::length(Vec3(world[2]))});
  const Vec3 camCentre = view_.toCam(centre);
  // A bird's wings reach past its body's sphere.
  const float radius = model.body.radius * scale * (wings ? 2.0f : 1.0f) + 0.01f;
  if (view_.sphereOutside(camCentre, radius)) return;
  // Skips the whole model before any of its triangles is transformed.
  if (cover_ && underCover(camCentre, radius)) return;
  // Models stand on the terrain; a small pull towards the eye keeps their feet in front of it.
  // What the player holds is in front of everything else.
  const float bias = model.inHand ? 1e4f : 0.5f;
  // Self-lit models start from a higher base light, so the sun's angle changes them less.
  const float ambient = model.selfLit ? 0.86f : 0.52f;
  auto put = [&](const Mesh& mesh, const glm::mat4& m) {
    // Model space straight to the eye's: one matrix for both steps.
    const glm::mat3 r = view_.toCamera * glm::mat3(m);
    const Vec3 t0 = view_.toCamera * (Vec3(m[3]) - view_.position);
    auto eye = [&](const Vec3& p) { return r[0] * p.x + r[1] * p.y + r[2] * p.z + t0; };
    for (const MeshTri& t : mesh.tris) {
      const Vec3 cam[3] = {eye(t.a), eye(t.b), eye(t.c)};
      submitCam(cam, mul(t.color, tint), t.twoSided, bias, ambient);
    }
  };
  put(model.body, world);
  if (wings) {
    put(model.wing, world * wings[0]);
    put(model.wing, world * wings[1]);
  }
}

bool WorldRenderer::underCover(Vec3 c, float r) const {
  const float nearZ = c.z - r;
  // A sphere reaching the near plane has no usable projection, so it is drawn.
  if (nearZ <= view_.nearClip) return false;
  // The sphere's box seen from the eye: each side's steepest ray over the box's near or far face.
  auto steepest = [&](float hi) { return hi >= 0 ? hi / nearZ : hi / (c.z + r); };
  // The outermost ray depends on the sign. With radius 1 at depth 10, a left side at -1 is divided
  // by the near depth 9, but one at 4 by the far depth 11, which gives the smaller value. The
  // rectangle therefore never comes out too narrow.
  auto shallowest = [&](float lo) { return lo <= 0 ? lo / nearZ : lo / (c.z + r); };
  const float x0 = view_.cx + shallowest(c.x - r) * view_.focal;
  const float x1 = view_.cx + steepest(c.x + r) * view_.focal;
  const float y0 = view_.cy - steepest(c.y + r) * view_.focal;
  const float y1 = view_.cy - shallowest(c.y - r) * view_.focal;
  // Converting a float beyond the range of int is undefined, so it is clamped first.
  auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  // Two pixels of slack allow for rounding, and a partly covered model must still be drawn.
  return cover_->test(px(x0) - 2, px(y0) - 2, px(x1) + 2, px(y1) + 2) == Cover::All;
}

void WorldRenderer::addTerrain(const TerrainCollider& t, Color tint) {
  const auto& tris = terrain_.get(t, palette_.jungle, sun_);
  for (const TerrainTri& tri : tris) {
    bool underWater = false;
    for (const WaterCollider* w : waters_) {
      Vec3 wp = w->object().transform().position();
      Vec3 c = (tri.a + tri.b + tri.c) / 3.0f;
      // Ground is dropped only when all three corners are below the surface and its centre is
      // inside the water's rectangle. Shore triangles that rise through the surface stay, so no
      // gap opens at the edge.
      if (std::max({tri.a.y, tri.b.y, tri.c.y}) < wp.y &&
          std::abs(c.x - wp.x) < w->size.x * 0.5f && std::abs(c.z - wp.z) < w->size.y * 0.5f) {
        underWater = true;
        break;
      }
    }
    // An ambient of 1 makes submitCam leave out its sun shading.
    if (!underWater) submit(tri.a, tri.b, tri.c, mul(tri.color, tint), true, 0, 1);
  }
}

void WorldRenderer::addWater(const WaterCollider& w, Color tint, double time) {
  Vec3 o = w.object().transform().position();
  // Tiles are about 12 units wide within limits: 120 units give 10 tiles, 30 give the minimum 4
  // and 600 the maximum 24. Each triangle also sorts by its own depth, which one large sheet could
  // not do.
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
      // The second triangle is 4 percent darker, which makes the facets visible.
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
    // Cuts the end behind the eye back to the near plane, since project divides by depth. The
    // other end is in front, so the depths differ.
    if (a.z < view_.nearClip) a = a + (b - a) * ((view_.nearClip - a.z) / (b.z - a.z));
    if (b.z < view_.nearClip) b = b + (a - b) * ((view_.nearClip - b.z) / (a.z - b.z));
    // Colour and width are taken at the segment's middle: three points give 0.25 and 0.75.
    float t = pts.size() > 2 ? (i + 0.5f) / (pts.size() - 1) : 0.5f;
    Color col = mix(line.startColor, line.endColor, t);
    float width = line.startWidth + (line.endWidth - line.startWidth) * t;
    Vec2 pa = view_.project(a), pb = view_.project(b);
    Vec2 d = pb - pa;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Also keeps the division by `len` below away from zero.
    if (len < 0.5f) continue;
    // Half the width in pixels, shrinking with distance but never under a 1.5 pixel line. A width
    // of 0.1 at focal length 600 is 6 pixels at depth 10, while at depth 100 it would be 0.6 and
    // is raised to 1.5.
    float wa = std::max(1.5f, width * view_.focal / a.z) * 0.5f;
    float wb = std::max(1.5f, width * view_.focal / b.z) * 0.5f;
    Vec2 n(-d.y / len, d.x / len);
    Face f;
    SDL_Color sc = toSdl(col);
    // Half a unit nearer than its middle, so the line is painted over surfaces it touches.
    float depth = (a.z + b.z) * 0.5f - 0.5f;
    f.color = sc;
    f.depth = depth;
    Vec2 q[4] = {pa + n * wa, pb + n * wb, pb - n * wb, pa - n * wa};
    f.p[0] = {q[0].x, q[0].y}; f.p[1] = {q[1].x, q[1].y}; f.p[2] = {q[2].x, q[2].y};
    push(f);
    // Corner 0 is kept, so the two triangles share the quad's diagonal.
    f.p[1] = {q[2].x, q[2].y}; f.p[2] = {q[3].x, q[3].y};
    push(f);
  }
}

void WorldRenderer::submit(Vec3 a, Vec3 b, Vec3 c, Color col, bool twoSided, float bias,
                           float ambient) {
  const Vec3 cam[3] = {view_.toCam(a), view_.toCam(b), view_.toCam(c)};
  submitCam(cam, col, twoSided, bias, ambient);
}

void WorldRenderer::submitCam(const Vec3 cam[3], Color col, bool twoSided, float bias,
                              float ambient) {
  const float nz = view_.nearClip, fz = view_.farClip;
  if (cam[0].z < nz && cam[1].z < nz && cam[2].z < nz) return;
  if (cam[0].z > fz && cam[1].z > fz && cam[2].z > fz) return;
  // Drops a triangle only if all its corners are beyond the same side, with 2 percent to spare at
  // the window's edge. One that spans the view with corners on different sides is kept.
  const float tx = view_.tanHalfX * 1.02f, ty = view_.tanHalfY * 1.02f;
  auto allOut = [&](auto test) { return test(cam[0]) && test(cam[1]) && test(cam[2]); };
  if (allOut([&](const Vec3& p) { return p.x > p.z * tx; }) ||
      allOut([&](const Vec3& p) { return -p.x > p.z * tx; }) ||
      allOut([&](const Vec3& p) { return p.y > p.z * ty; }) ||
      allOut([&](const Vec3& p) { return -p.y > p.z * ty; }))
    return;
  Vec3 n = glm::cross(cam[1] - cam[0], cam[2] - cam[0]);
  // The eye is the origin here, so any corner is also the view ray to the face; a normal along
  // that ray means its back is showing.
  if (!twoSided && glm::dot(n, cam[0]) >= 0) return;
  float depth = (cam[0].z + cam[1].z + cam[2].z) / 3.0f;
  if (ambient < 1) {
    // The camera only turns the world, so the face's light is the same seen from the eye.
    float len = glm::length(n);
    // A triangle with no area has no direction to normalise, so it gets base light only.
    float d = len > 1e-12f ? glm::dot(n / len, sunCam_) : 0;
    if (twoSided) d = std::abs(d);
    // Runs from `ambient` facing away from the sun up to 1.07 facing it squarely.
    col = shade(col, ambient + (1.07f - ambient) * std::max(0.0f, d));
  }
  // Distance haze towards the horizon colour gives depth to the flat shading.
  float fog = std::clamp((depth - fz * 0.12f) / (fz * 0.5f), 0.0f, 0.65f);
  // With a far distance of 1500 the haze starts at depth 180 and reaches its limit of 0.65 at
  // 667.5.
  Color hazed = mix(col, palette_.fog, fog);
  // mix blends alpha as well, so the face's own is put back to keep its translucency.
  hazed.a = col.a;
  SDL_Color sc = toSdl(hazed);
  if (cam[0].z >= nz && cam[1].z >= nz && cam[2].z >= nz) {
    queue(cam, 3, sc, depth - bias);
    return;
  }
  Vec3 clipped[4];
  int count = clipNear(cam, nz, clipped);
  // The depth still comes from the uncut triangle, so both halves of a clipped quad sort together.
  if (count >= 3) queue(clipped, count, sc, depth - bias);
}

// The cover test's answer is stored in the face for emit to hand on, and a face wholly covered is
// never queued.
void WorldRenderer::push(Face& f) {
  f.hit = own_ ? own_->coverHit({f.p[0].x, f.p[0].y}, {f.p[1].x, f.p[1].y}, {f.p[2].x, f.p[2].y})
               : Cover::None;
  if (f.hit != Cover::All) faces_.push_back(f);
}

void WorldRenderer::queue(const Vec3* cam, int n, SDL_Color col, float depth) {
  Vec2 p[4];
  for (int i = 0; i < n; ++i) p[i] = view_.project(cam[i]);
  // Fans out from corner 0, so a quad gives 0, 1, 2 and 0, 2, 3. The corners must form a convex
  // outline and lie at or beyond the near plane.
  for (int i = 1; i + 1 < n; ++i) {
    Face f;
    f.p[0] = {p[0].x, p[0].y};
    f.p[1] = {p[i].x, p[i].y};
    f.p[2] = {p[i + 1].x, p[i + 1].y};
    f.color = col;
    f.depth = depth;
    push(f);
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
    // The keys are made from the float's bits: 2.0 becomes 3FFFFFFF, 1.0 becomes 407FFFFF and -1.0
    // stays BF800000, so ascending keys run from far to near.
    std::uint32_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    // Ascending keys for descending depths: negative floats' bits run backwards.
    keys_[i] = (u & 0x80000000u) ? u : ~(u | 0x80000000u);
    order_[i] = {d, static_cast<int>(i)};
  }
  std::vector<std::pair<float, int>>* from = &order_;
  std::vector<std::pair<float, int>>* to = &spare_;
  // Lowest byte first; since each pass is stable, the order from earlier passes survives among
  // equal bytes.
  for (int shift = 0; shift < 32; shift += 8) {
    // Counts sit one slot up so that the running sum gives start positions: three keys of byte 0
    // and two of byte 1 start at 0 and 3.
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
  // After an odd number of passes the result lies in spare_.
  if (from != &order_) order_.swap(spare_);
}

void WorldRenderer::emit(Painter& painter) {
  sortFarFirst();
  if (own_) {
    for (auto& [depth, idx] : order_) {
      const Face& f = faces_[idx];
      own_->triangle({f.p[0].x, f.p[0].y}, {f.p[1].x, f.p[1].y}, {f.p[2].x, f.p[2].y}, f.color,
                     f.hit);
    }
    return;
  }
  SDL_Renderer* r = painter.sdl();
  // Opaque runs go out without blending (the software fill is cheaper); translucent faces
  // (spray, tracers) switch to blending for their run only.
  bool blend = false;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  // Must run before each change of blend mode, or the waiting triangles would be drawn with the
  // wrong one.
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
  // Leaves blending on for whatever is drawn after the world.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace wf::render
