// Draws the 3D world from the main camera: sky, terrain, water, models and lines, as flat-lit
// triangles sorted back to front (there is no depth buffer), clipped at the near plane and
// culled against the view.
#pragma once

#include "engine/render/mesh_catalogue.h"
#include "engine/render/painter.h"
#include "engine/render/pixel_rows.h"
#include "engine/render/terrain_mesh.h"
#include "engine/render/view.h"

#include <set>
#include <string>
#include <vector>

namespace wf::render {

struct Palette {
  Color zenith, horizon, fog;
  bool jungle = false;
};

class WorldRenderer {
 public:
  explicit WorldRenderer(const MeshCatalogue& catalogue) : catalogue_(catalogue) {}
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;
  // Sky and world into a width x height target. Without a main camera only the sky is drawn.
  void draw(Engine& engine, Painter& painter, float width, float height);
  std::size_t lastTriangleCount() const { return faces_.size(); }
  // Leaves out what the player holds (the eye is at a scope).
  void setHideHeld(bool on) { hideHeld_ = on; }

 private:
  struct Face {
    SDL_FPoint p[3];
    SDL_Color color;
    float depth;
  };

  void drawSky(Painter& painter, const View* view);
  void addModels(Engine& engine);
  void addModel(const Model& model, const glm::mat4& world, Color tint, const glm::mat4* wings);
  void addTerrain(const TerrainCollider& t, Color tint);
  void addWater(const WaterCollider& w, Color tint, double time);
  void addLine(const LineRenderer& line);
  // One triangle in world space: culled, lit, fogged, clipped, projected and queued. `ambient`
  // is the light of a face turned away from the sun (1 or more: drawn as coloured).
  void submit(Vec3 a, Vec3 b, Vec3 c, Color col, bool twoSided, float bias = 0,
              float ambient = 0.52f);
  void queue(const Vec3* cam, int n, SDL_Color col, float depth);
  void emit(Painter& painter);
  // order_ = the faces farthest first (equal depths in the order queued).
  void sortFarFirst();

  const MeshCatalogue& catalogue_;
  View view_;
  Palette palette_{};
  Vec3 sun_{0.45f, 0.8f, 0.35f};
  std::vector<Face> faces_;
  std::vector<std::pair<float, int>> order_, spare_;
  std::vector<std::uint32_t> keys_, spareKeys_;
  std::vector<SDL_Vertex> verts_;
  std::vector<const WaterCollider*> waters_;
  TerrainCache terrain_;
  std::set<std::string> unknown_;
  bool hideHeld_ = false;
  // The painter's own frame on the software renderer (see pixel_rows.h), else nullptr.
  PixelRows* own_ = nullptr;
};

}  // namespace wf::render
