#include "engine/render/world_renderer.h"

#include "engine/render/bird_pose.h"
#include "engine/render/colour.h"
#include "platform/media.h"
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace wf::render {

namespace {

// The lake at dawn: a low warm sun, a deep blue sky warming to peach at the horizon, a light
// morning haze. The jungle at midday under a humid sky: greener light, a thicker haze.
Palette paletteFor(const std::string& scene) {
  bool jungle = scene.find("Infinity") != std::string::npos ||
                scene.find("Jungle") != std::string::npos;
  Palette p;
  if (jungle) {
    p.zenith = rgb(64, 136, 178);
    p.horizon = rgb(200, 222, 196);
    p.fog = rgb(168, 196, 172);
    p.glow = rgb(232, 236, 196);
    p.jungle = true;
    p.sun = glm::normalize(Vec3(0.35f, 0.9f, 0.3f));
    p.sunLight = rgb(255, 250, 218);
    p.skyLight = rgb(196, 242, 208);
    p.water = rgb(46, 112, 100);
    p.hazeFrom = 12;
    p.hazeOver = 90;
    p.hazeMost = 0.6f;
    return p;
  }
  p.zenith = rgb(50, 92, 176);
  p.horizon = rgb(250, 192, 150);
  p.fog = rgb(214, 196, 196);
  p.glow = rgb(255, 168, 104);
  p.sun = glm::normalize(Vec3(0.55f, 0.2f, -0.8f));
  p.sunLight = rgb(255, 208, 160);
  p.skyLight = rgb(200, 214, 250);
  p.water = rgb(52, 112, 170);
  p.hazeFrom = 35;
  p.hazeOver = 150;
  p.hazeMost = 0.45f;
  return p;
}

// How far above a water a terrain face may reach and still count as under it: a hand's breadth
// of ground in the water's plane would only fight with it.
constexpr float kAtSurface = 0.02f;

bool same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Clips a polygon against z >= near (camera space), its corners' colours along; returns the
// vertex count (0, 3 or 4). edgeOf[k]: the triangle's edge (as in RowEdges) that the polygon's
// edge from corner k to the next lies on, or -1 along the near plane.
int clipNear(const Vec3 in[3], const Color inCol[3], float nearZ, Vec3 out[4], Color outCol[4],
             int edgeOf[4]) {
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const Vec3& a = in[i];
    const Vec3& b = in[j];
    bool ina = a.z >= nearZ, inb = b.z >= nearZ;
    if (ina) {
      outCol[n] = inCol[i];
      edgeOf[n] = i;
      out[n++] = a;
    }
    if (ina != inb) {
      const float t = (nearZ - a.z) / (b.z - a.z);
      outCol[n] = mix(inCol[i], inCol[j], t);
      // Leaving, the polygon runs along the near plane to where it comes back in.
      edgeOf[n] = ina ? -1 : i;
      out[n++] = a + (b - a) * t;
    }
  }
  return n;
}

}  // namespace

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::draw(Engine& engine, Painter& painter, float width, float height,
                         const Cover* cover) {
  palette_ = paletteFor(engine.activeSceneName());
  sun_ = palette_.sun;
  own_ = painter.ownFrame() ? &painter.pixels() : nullptr;
  cover_ = own_ ? cover : nullptr;
  if (own_) own_->setCover(cover_);
  Camera* cam = mainCamera();
  faces_.clear();
  if (cam) {
    view_ = View::from(*cam, width, height);
    sunCam_ = view_.toCamera * glm::normalize(sun_);
  }
  gather(engine, cam != nullptr, width, height, cover_);
  lastFromKept_ = false;
  const bool same = own_ && inputs_ == lastInputs_;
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
    keptValid_ = false;
    // Unchanged since the last frame: likely to stay so (a paused hunt), worth one copy.
    if (same) keep();
  }
  inputs_.swap(lastInputs_);
  if (own_) own_->setCover(nullptr);
  own_ = nullptr;
  cover_ = nullptr;
}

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
      terrain_.get(*t, terrainLight());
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
      note(time_);
    } else {
      const Model* model = catalogue_.find(mr->mesh);
      if (!model) {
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
  float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                          glm::length(Vec3(world[2]))});
  const Vec3 camCentre = view_.toCam(centre);
  // A bird's wings reach past its body's sphere.
  const float radius = model.body.radius * scale * (wings ? 2.0f : 1.0f) + 0.01f;
  if (view_.sphereOutside(camCentre, radius)) return;
  if (cover_ && underCover(camCentre, radius)) return;
  // Models stand on the terrain; a small pull towards the eye keeps their feet in front of it.
  // What the player holds is in front of everything else.
  const float bias = model.inHand ? 1e4f : 0.5f;
  const float ambient = model.selfLit ? 0.86f : 0.52f;
  auto put = [&](const Mesh& mesh, const glm::mat4& m) {
    // Model space straight to the eye's: one matrix for both steps.
    const glm::mat3 r = view_.toCamera * glm::mat3(m);
    const Vec3 t0 = view_.toCamera * (Vec3(m[3]) - view_.position);
    auto eye = [&](const Vec3& p) { return r[0] * p.x + r[1] * p.y + r[2] * p.z + t0; };
    for (const MeshTri& t : mesh.tris) {
      const Vec3 cam[3] = {eye(t.a), eye(t.b), eye(t.c)};
      const Color col = mul(t.color, tint);
      if (!t.smooth) {
        submitCam(cam, col, t.twoSided, bias, ambient);
        continue;
      }
      if (!seen(cam, t.twoSided)) continue;
      auto at = [&](const Vec3& n) {
        const Vec3 nc = r * n;
        const float len = glm::length(nc);
        return lit(col, len > 1e-12f ? glm::dot(nc, sunCam_) / len : 0, ambient);
      };
      const Color corners[3] = {at(t.na), at(t.nb), at(t.nc)};
      submitLit(cam, corners, t.twoSided, bias, smoothEdges(cam, t.twoSided));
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
  const auto& tris = terrain_.get(t, terrainLight());
  const auto& corners = terrain_.corners();
  markUnderWater(tris);
  // Each corner once, shared by up to six faces: where the eye sees it, its hazed colour and,
  // in front of the near plane, its place on the window.
  const float nz = view_.nearClip;
  cornerCam_.resize(corners.size());
  cornerColour_.resize(corners.size());
  cornerAt_.resize(corners.size());
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec3 cam = view_.toCam(corners[i].p);
    cornerCam_[i] = cam;
    cornerColour_[i] = toSdl(hazed(mul(corners[i].c, tint), cam.z));
    if (cam.z >= nz) {
      const Vec2 at = view_.project(cam);
      cornerAt_[i] = {at.x, at.y};
    }
  }
  // Which side of each face the eye sees; none of a face wholly under a water, which hides it.
  enum Side : std::uint8_t { Hidden, Above, Below };
  sides_.resize(tris.size());
  for (std::size_t i = 0; i < tris.size(); ++i)
    sides_[i] = underWater_[i] ? Hidden
                : glm::dot(tris[i].up, view_.position - tris[i].a) > 0 ? Above
                                                                        : Below;
  for (std::size_t i = 0; i < tris.size(); ++i) {
    // The eye stands above the ground: a face seen from below is behind one seen from above.
    if (sides_[i] != Above) continue;
    const TerrainTri& tri = tris[i];
    const int* k = tri.corner;
    const Vec3 cam[3] = {cornerCam_[k[0]], cornerCam_[k[1]], cornerCam_[k[2]]};
    if (!seen(cam, true)) continue;
    // The ground's outline runs along the edges where the next face is not drawn: a crest
    // against what lies behind it, the border, a face under the water; everywhere else a face
    // meets a neighbour in its own colours.
    std::uint8_t outlines = 0;
    for (int e = 0; e < 3; ++e)
      if (tri.across[e] < 0 || sides_[static_cast<std::size_t>(tri.across[e])] != Above)
        outlines = static_cast<std::uint8_t>(outlines | 1 << e);
    if (!std::isnan(shoreLevel_[i])) {
      addShore(tri, tint, outlines, shoreLevel_[i]);
      continue;
    }
    if (cam[0].z < nz || cam[1].z < nz || cam[2].z < nz) {
      const Color lit[3] = {mul(tri.ca, tint), mul(tri.cb, tint), mul(tri.cc, tint)};
      finish(cam, lit, 0, false, outlines);
      continue;
    }
    // What finish would queue, from the corners worked out once.
    Face f;
    for (int c = 0; c < 3; ++c) {
      f.p[c] = cornerAt_[k[c]];
      f.color[c] = cornerColour_[k[c]];
    }
    f.smoothEdges = false;
    f.outlines = outlines;
    f.depth = (cam[0].z + cam[1].z + cam[2].z) / 3.0f;
    push(f);
  }
}

void WorldRenderer::markUnderWater(const std::vector<TerrainTri>& tris) {
  underWaterKey_.clear();
  const std::uint64_t version = terrain_.version();
  auto add = [&](const auto& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    underWaterKey_.insert(underWaterKey_.end(), p, p + sizeof v);
  };
  add(version);
  for (const WaterCollider* w : waters_) {
    add(w->object().transform().position());
    add(w->size);
  }
  if (underWaterKey_ == lastUnderWaterKey_ && underWater_.size() == tris.size()) return;
  lastUnderWaterKey_ = underWaterKey_;
  underWater_.resize(tris.size());
  shoreLevel_.assign(tris.size(), std::numeric_limits<float>::quiet_NaN());
  for (std::size_t i = 0; i < tris.size(); ++i) {
    const TerrainTri& tri = tris[i];
    underWater_[i] = underWater(tri);
    const float top = std::max({tri.a.y, tri.b.y, tri.c.y});
    for (const WaterCollider* w : waters_) {
      const Vec3 wp = w->object().transform().position();
      if (tri.minY >= wp.y || top <= wp.y + kAtSurface) continue;
      // Only where the water covers what is cut off: its corners under the level, and where
      // its edges cross the level up to a little past the water's border (the ground between
      // two corners that straddle a basin's rim crosses it just outside).
      const Vec3 p[3] = {tri.a, tri.b, tri.c};
      auto inside = [&](Vec3 q, float margin) {
        return std::abs(q.x - wp.x) < w->size.x * 0.5f + margin &&
               std::abs(q.z - wp.z) < w->size.y * 0.5f + margin;
      };
      constexpr float kPastBorder = 0.25f;
      bool covered = true;
      for (int k = 0; k < 3 && covered; ++k) {
        const Vec3 &a = p[k], &b = p[(k + 1) % 3];
        if (a.y < wp.y) covered = inside(a, 0);
        if (covered && (a.y < wp.y) != (b.y < wp.y))
          covered = inside(a + (b - a) * ((wp.y - a.y) / (b.y - a.y)), kPastBorder);
      }
      if (covered) shoreLevel_[i] = wp.y;
    }
  }
}

void WorldRenderer::addShore(const TerrainTri& tri, Color tint, std::uint8_t outlines, float level) {
  // The face above the water's level: a triangle or a four-cornered piece, the cut along the
  // shore an outline of its own (the water shows below it, not the face's drowned part).
  const Vec3 in[3] = {tri.a, tri.b, tri.c};
  const Color inCol[3] = {mul(tri.ca, tint), mul(tri.cb, tint), mul(tri.cc, tint)};
  Vec3 out[4];
  Color outCol[4];
  bool outline[4];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const bool above = in[i].y >= level, nextAbove = in[j].y >= level;
    const bool own = (outlines >> i) & 1;
    if (above) {
      out[n] = in[i];
      outCol[n] = inCol[i];
      outline[n++] = own;
    }
    if (above != nextAbove) {
      const float t = (level - in[i].y) / (in[j].y - in[i].y);
      out[n] = in[i] + (in[j] - in[i]) * t;
      outCol[n] = mix(inCol[i], inCol[j], t);
      // Leaving the water's level, the piece runs along the shore to where it comes back up.
      outline[n++] = above ? true : own;
    }
  }
  for (int i = 1; i + 1 < n; ++i) {
    const Vec3 cam[3] = {view_.toCam(out[0]), view_.toCam(out[i]), view_.toCam(out[i + 1])};
    const Color lit[3] = {outCol[0], outCol[i], outCol[i + 1]};
    const auto edges = static_cast<std::uint8_t>((i == 1 && outline[0] ? 1 : 0) |
                                                 (outline[i] ? 2 : 0) |
                                                 (i + 2 == n && outline[n - 1] ? 4 : 0));
    finish(cam, lit, 0, false, edges);
  }
}

bool WorldRenderer::underWater(const TerrainTri& tri) const {
  const float top = std::max({tri.a.y, tri.b.y, tri.c.y});
  const Vec3 c = (tri.a + tri.b + tri.c) / 3.0f;
  for (const WaterCollider* w : waters_) {
    const Vec3 wp = w->object().transform().position();
    // A face that only touches the surface from below (the basin's rim) is hidden by it too.
    if (top <= wp.y + kAtSurface && std::abs(c.x - wp.x) < w->size.x * 0.5f &&
        std::abs(c.z - wp.z) < w->size.y * 0.5f)
      return true;
  }
  return false;
}

void WorldRenderer::addWater(const WaterCollider& w, Color tint, double time) {
  const Vec3 o = w.object().transform().position();
  // Corners about three metres apart: fine enough for the waves' light and the sun's glints to
  // move across the surface, each corner shared by its faces so neighbours meet in one colour.
  const int nx = std::clamp(static_cast<int>(w.size.x / 3), 4, 16);
  const int nz = std::clamp(static_cast<int>(w.size.y / 3), 4, 16);
  const float dx = w.size.x / nx, dz = w.size.y / nz;
  const float t = static_cast<float>(time);
  gridCam_.resize(static_cast<std::size_t>(nx + 1) * (nz + 1));
  gridLit_.resize(gridCam_.size());
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      const Vec3 p(o.x - w.size.x * 0.5f + i * dx, o.y, o.z - w.size.y * 0.5f + j * dz);
      const std::size_t at = static_cast<std::size_t>(j) * (nx + 1) + i;
      gridCam_[at] = view_.toCam(p);
      gridLit_[at] = waterAt(p, tint, t);
    }
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      const std::size_t a = static_cast<std::size_t>(j) * (nx + 1) + i, b = a + 1,
                        d = a + nx + 1, c = d + 1;
      const Vec3 first[3] = {gridCam_[a], gridCam_[b], gridCam_[c]};
      const Vec3 second[3] = {gridCam_[a], gridCam_[c], gridCam_[d]};
      const Color firstLit[3] = {gridLit_[a], gridLit_[b], gridLit_[c]};
      const Color secondLit[3] = {gridLit_[a], gridLit_[c], gridLit_[d]};
      // Inside, the water meets itself in one colour; its border meets the shore.
      const auto on = [](bool border, int bit) { return border ? 1 << bit : 0; };
      const auto firstBorder = static_cast<std::uint8_t>(on(j == 0, 0) | on(i == nx - 1, 1));
      const auto secondBorder = static_cast<std::uint8_t>(on(j == nz - 1, 1) | on(i == 0, 2));
      submitLit(first, firstLit, true, 0, false, firstBorder);
      submitLit(second, secondLit, true, 0, false, secondBorder);
    }
}

Color WorldRenderer::waterAt(Vec3 p, Color tint, float time) const {
  // Three slow swells crossing at angles: their slopes tilt the surface's normal.
  struct Swell {
    float kx, kz, speed, slope;
  };
  static constexpr Swell swells[3] = {{0.55f, 0.18f, 0.9f, 0.05f},
                                      {-0.22f, 0.61f, 1.3f, 0.04f},
                                      {0.93f, -0.71f, 2.1f, 0.025f}};
  float sx = 0, sz = 0;
  for (const Swell& s : swells) {
    const float c = std::cos(s.kx * p.x + s.kz * p.z + s.speed * time) * s.slope;
    sx += c * s.kx;
    sz += c * s.kz;
  }
  const Vec3 n = glm::normalize(Vec3(-sx, 1, -sz));
  const Vec3 toEye = view_.position - p;
  const float dist = glm::length(toEye);
  const Vec3 v = dist > 1e-4f ? toEye / dist : Vec3(0, 1, 0);
  const float facing = std::max(0.0f, glm::dot(v, n));
  const Vec3 mirrored = 2 * glm::dot(v, n) * n - v;
  // Looking down the water shows its depth, looking along it the sky (Schlick's fresnel).
  const float grazing = 1 - facing, g2 = grazing * grazing;
  const float f = 0.04f + 0.96f * g2 * g2 * grazing;
  const float up = std::clamp(mirrored.y / 0.9f, 0.0f, 1.0f);
  const Color sky = mix(mix(palette_.horizon, palette_.glow, 0.3f), palette_.zenith, std::sqrt(up));
  const Color body = mul(shade(palette_.water, 0.92f + 0.16f * glm::dot(n, sun_)), tint);
  Color c = mix(body, sky, std::min(0.3f, f * 0.8f));
  // The glints: the sun mirrored where a wave turns it to the eye.
  const float toSun = std::max(0.0f, glm::dot(mirrored, sun_));
  // A broad sheen under the sun, and on it sparkles that come and go with the small waves.
  const float sparkle = 0.5f + 0.5f * std::sin(p.x * 2.7f + p.z * 3.1f + time * 5.0f);
  // toSun to the 24th and the 160th, by squaring.
  const float t2 = toSun * toSun, t4 = t2 * t2, t8 = t4 * t4, t32 = t8 * t8 * t8 * t8;
  const float glint = t8 * t8 * t8 * 0.16f + t32 * t32 * t32 * t32 * t32 * sparkle * 0.7f;
  c = {c.r + palette_.sunLight.r * glint, c.g + palette_.sunLight.g * glint,
       c.b + palette_.sunLight.b * glint, 1};
  return c;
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
    f.color[0] = f.color[1] = f.color[2] = sc;
    f.smoothEdges = true;
    f.outlines = 0;
    f.depth = depth;
    Vec2 q[4] = {pa + n * wa, pb + n * wb, pb - n * wb, pa - n * wa};
    f.p[0] = {q[0].x, q[0].y}; f.p[1] = {q[1].x, q[1].y}; f.p[2] = {q[2].x, q[2].y};
    push(f);
    f.p[1] = {q[2].x, q[2].y}; f.p[2] = {q[3].x, q[3].y};
    push(f);
  }
}

void WorldRenderer::submit(Vec3 a, Vec3 b, Vec3 c, Color col, bool twoSided, float bias,
                           float ambient) {
  const Vec3 cam[3] = {view_.toCam(a), view_.toCam(b), view_.toCam(c)};
  submitCam(cam, col, twoSided, bias, ambient);
}

bool WorldRenderer::seen(const Vec3 cam[3], bool twoSided) const {
  const float nz = view_.nearClip, fz = view_.farClip;
  if (cam[0].z < nz && cam[1].z < nz && cam[2].z < nz) return false;
  if (cam[0].z > fz && cam[1].z > fz && cam[2].z > fz) return false;
  const float tx = view_.tanHalfX * 1.02f, ty = view_.tanHalfY * 1.02f;
  auto allOut = [&](auto test) { return test(cam[0]) && test(cam[1]) && test(cam[2]); };
  if (allOut([&](const Vec3& p) { return p.x > p.z * tx; }) ||
      allOut([&](const Vec3& p) { return -p.x > p.z * tx; }) ||
      allOut([&](const Vec3& p) { return p.y > p.z * ty; }) ||
      allOut([&](const Vec3& p) { return -p.y > p.z * ty; }))
    return false;
  return twoSided || glm::dot(glm::cross(cam[1] - cam[0], cam[2] - cam[0]), cam[0]) < 0;
}

bool WorldRenderer::smoothEdges(const Vec3 cam[3], bool twoSided) const {
  if (twoSided) return true;
  // A solid's outline runs along the faces the eye sees almost edge on; the faces turned to it
  // meet only faces of the same solid, where a smoothed edge would not show.
  const Vec3 n = glm::cross(cam[1] - cam[0], cam[2] - cam[0]);
  const Vec3 centre = (cam[0] + cam[1] + cam[2]) / 3.0f;
  // -dot(n, centre) < 0.2 |n| |centre|, squared (no roots).
  const float lengths2 = glm::dot(n, n) * glm::dot(centre, centre);
  const float facing = -glm::dot(n, centre);
  return lengths2 > 1e-24f && (facing < 0 || facing * facing < 0.04f * lengths2);
}

Color WorldRenderer::lit(Color c, float facing, float ambient) const {
  // The part in shade is lit by the sky, the rest by the sun.
  const float sun = (1.07f - ambient) * std::max(0.0f, facing);
  const Color& s = palette_.sunLight;
  const Color& k = palette_.skyLight;
  return {c.r * (ambient * k.r + sun * s.r), c.g * (ambient * k.g + sun * s.g),
          c.b * (ambient * k.b + sun * s.b), c.a};
}

void WorldRenderer::submitCam(const Vec3 cam[3], Color col, bool twoSided, float bias,
                              float ambient) {
  if (!seen(cam, twoSided)) return;
  if (ambient < 1) {
    // The camera only turns the world, so the face's light is the same seen from the eye.
    const Vec3 n = glm::cross(cam[1] - cam[0], cam[2] - cam[0]);
    float len = glm::length(n);
    float d = len > 1e-12f ? glm::dot(n / len, sunCam_) : 0;
    if (twoSided) d = std::abs(d);
    col = lit(col, d, ambient);
  }
  const Color corners[3] = {col, col, col};
  finish(cam, corners, bias, smoothEdges(cam, twoSided));
}

void WorldRenderer::submitLit(const Vec3 cam[3], const Color corners[3], bool twoSided,
                              float bias, bool smoothEdges, std::uint8_t outlines) {
  if (seen(cam, twoSided)) finish(cam, corners, bias, smoothEdges, outlines);
}

void WorldRenderer::finish(const Vec3 cam[3], const Color corners[3], float bias,
                           bool smoothEdges, std::uint8_t outlines) {
  const float nz = view_.nearClip;
  const float depth = (cam[0].z + cam[1].z + cam[2].z) / 3.0f;
  auto hazed = [&](const Color& c, const Vec3& p) { return this->hazed(c, p.z); };
  // A model's face is small: hazed at its centre it stays one colour (the cheaper fill), with no
  // seam to show against faces of other models.
  const Vec3 centre = (cam[0] + cam[1] + cam[2]) / 3.0f;
  const bool flat = smoothEdges && same(corners[0], corners[1]) && same(corners[0], corners[2]);
  const bool one = flat && corners[0].a == corners[1].a && corners[0].a == corners[2].a;
  const Color first = hazed(corners[0], flat ? centre : cam[0]);
  const Color fogged[3] = {first, one ? first : hazed(corners[1], flat ? centre : cam[1]),
                           one ? first : hazed(corners[2], flat ? centre : cam[2])};
  if (cam[0].z >= nz && cam[1].z >= nz && cam[2].z >= nz) {
    const SDL_Color firstSdl = toSdl(fogged[0]);
    const SDL_Color sc[3] = {firstSdl, one ? firstSdl : toSdl(fogged[1]),
                             one ? firstSdl : toSdl(fogged[2])};
    const int edgeOf[3] = {0, 1, 2};
    queue(cam, sc, 3, depth - bias, smoothEdges, outlines, edgeOf);
    return;
  }
  Vec3 clipped[4];
  Color clippedCol[4];
  int edgeOf[4];
  int count = clipNear(cam, fogged, nz, clipped, clippedCol, edgeOf);
  if (count < 3) return;
  SDL_Color sc[4];
  for (int i = 0; i < count; ++i) sc[i] = toSdl(clippedCol[i]);
  queue(clipped, sc, count, depth - bias, smoothEdges, outlines, edgeOf);
}

Color WorldRenderer::hazed(const Color& c, float z) const {
  if (z <= palette_.hazeFrom) return c;
  const float fog = std::clamp((z - palette_.hazeFrom) / palette_.hazeOver, 0.0f, palette_.hazeMost);
  Color h = mix(c, palette_.fog, fog);
  h.a = c.a;
  return h;
}

// The cover test's answer is stored in the face for emit to hand on, and a face wholly covered is
// never queued.
void WorldRenderer::push(Face& f) {
  f.hit = own_ ? own_->coverHit({f.p[0].x, f.p[0].y}, {f.p[1].x, f.p[1].y}, {f.p[2].x, f.p[2].y})
               : Cover::None;
  if (f.hit != Cover::All) faces_.push_back(f);
}

void WorldRenderer::queue(const Vec3* cam, const SDL_Color* cols, int n, float depth,
                          bool smoothEdges, std::uint8_t outlines, const int* edgeOf) {
  Vec2 p[4];
  for (int i = 0; i < n; ++i) p[i] = view_.project(cam[i]);
  // Whether the polygon's edge from corner k to the next is an outline.
  auto outline = [&](int k) { return edgeOf[k] >= 0 && ((outlines >> edgeOf[k]) & 1); };
  for (int i = 1; i + 1 < n; ++i) {
    Face f;
    f.p[0] = {p[0].x, p[0].y};
    f.p[1] = {p[i].x, p[i].y};
    f.p[2] = {p[i + 1].x, p[i + 1].y};
    f.color[0] = cols[0];
    f.color[1] = cols[i];
    f.color[2] = cols[i + 1];
    f.smoothEdges = smoothEdges;
    // The fan's triangle (0, i, i + 1): its first and last edges are the polygon's only at the
    // fan's ends; its middle one always is.
    f.outlines = static_cast<std::uint8_t>((i == 1 && outline(0) ? 1 : 0) | (outline(i) ? 2 : 0) |
                                           (i + 2 == n && outline(n - 1) ? 4 : 0));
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
      const Vec2 p[3] = {{f.p[0].x, f.p[0].y}, {f.p[1].x, f.p[1].y}, {f.p[2].x, f.p[2].y}};
      // Translucent faces (spray, tracers) are blended in one colour, as the GPU's are not
      // smoothed at their edges either.
      if (f.color[0].a < 255) own_->triangle(p[0], p[1], p[2], f.color[0], f.hit);
      else own_->worldTriangle(p, f.color, f.hit, f.smoothEdges, f.outlines);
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
    bool wantBlend = f.color[0].a < 255;
    if (wantBlend != blend) {
      flush();
      blend = wantBlend;
      SDL_SetRenderDrawBlendMode(r, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    for (int i = 0; i < 3; ++i) verts_.push_back({f.p[i], f.color[i], {0, 0}});
  }
  flush();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace wf::render
