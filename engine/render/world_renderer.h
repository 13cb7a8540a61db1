// Draws the 3D world from the main camera: sky, terrain, water, models and lines, as triangles
// sorted back to front (there is no depth buffer), clipped at the near plane and culled against
// the view. Faceted things are lit per face; curved ones (terrain, water, the round parts of
// birds and clouds) per corner, the light blended across the face. Both renderers get the same
// corners and colours.
//
// On the software renderer's own frame the world is also kept: everything its pixels are made
// from (window size, camera, each drawn object's model, transform, pose and tint, the water's
// phase, the lines, the dim folded into the colours) is written down each frame, and while it
// is the same as the last frame's, the kept pixels are copied instead of drawing it again (a
// paused hunt). The copy is taken on the second frame alike, so a world that moves every frame
// never pays for it.
#pragma once

#include "engine/render/mesh_catalogue.h"
#include "engine/render/painter.h"
#include "engine/render/pixel_rows.h"
#include "engine/render/terrain_mesh.h"
#include "engine/render/view.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace wf::render {

// A place's light: its sky, haze, sun and water.
struct Palette {
  Color zenith, horizon, fog;
  bool jungle = false;
  Color glow;          // the sky low down, warmed by the sun
  Vec3 sun{0, 1, 0};   // towards the sun, world space
  Color sunLight;      // what a face turned to the sun is lit by
  Color skyLight;      // what every face gets from the sky
  Color water;         // the deep water's own colour
  float hazeFrom = 0, hazeOver = 1, hazeMost = 0;  // metres to the haze's start, its depth; its most
};

class WorldRenderer {
 public:
  explicit WorldRenderer(const MeshCatalogue& catalogue) : catalogue_(catalogue) {}
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;
  // Sky and world into a width x height target. Without a main camera only the sky is drawn.
  // On the own frame, nothing is drawn under `cover` (the opaque parts of the UI to come).
  void draw(Engine& engine, Painter& painter, float width, float height,
            const Cover* cover = nullptr);
  std::size_t lastTriangleCount() const { return shownFaces_; }
  // Whether the last draw copied the kept world (tests).
  bool lastFromKept() const { return lastFromKept_; }
  // Leaves out what the player holds (the eye is at a scope).
  void setHideHeld(bool on) { hideHeld_ = on; }

 private:
  struct Face {
    SDL_FPoint p[3];
    SDL_Color color[3];  // at each corner
    bool smoothEdges;    // a model's or a line's: its edges are smoothed (the ground's and the
                         // water's meet their own neighbours in the same colours)
    std::uint8_t outlines;  // the edges (bit k: corner k to the next) where the ground or the
                            // water ends against what lies behind, smoothed on both sides
    float depth;
    Cover::Hit hit;  // how much of it the UI's cover hides (none when it hides it all)
  };
  // Queues f unless the cover hides it whole.
  void push(Face& f);

  // One thing the world draws, found and posed before anything is drawn.
  struct Item {
    enum Kind : std::uint8_t { Terrain, Water, Shape, Line } kind;
    const void* source;  // the TerrainCollider, WaterCollider or LineRenderer
    const Model* model;
    glm::mat4 world;
    glm::mat4 wings[2];
    bool bird;
    Color tint;
  };

  void drawSky(Painter& painter, const View* view);
  // The rows [first, second) of a w x h window that a drawn water covers from side to side.
  std::pair<int, int> rowsUnderWater(const View& view, int w, int h) const;
  // items_ and inputs_ for this frame.
  void gather(Engine& engine, bool withCamera, float width, float height, const Cover* cover);
  template <class T>
  void note(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    inputs_.insert(inputs_.end(), p, p + sizeof(T));
  }
  void addModels();
  // The own frame's world pixels into kept_ / back from it.
  void keep();
  void restore();
  void addModel(const Model& model, const glm::mat4& world, Color tint, const glm::mat4* wings);
  // A sphere (camera space) in front of the eye is seen only where the cover hides it.
  bool underCover(Vec3 camCentre, float radius) const;
  void addTerrain(const TerrainCollider& t, Color tint);
  // Whether a terrain face is wholly under a water, which hides it.
  bool underWater(const TerrainTri& tri) const;
  // underWater_ for these faces, worked out again only when the terrain or a water changed.
  void markUnderWater(const std::vector<TerrainTri>& tris);
  // A terrain face that dips into a water, drawn only above the water's `level`.
  void addShore(const TerrainTri& tri, Color tint, std::uint8_t outlines, float level);
  // c with the distance haze of a point `z` ahead of the eye.
  Color hazed(const Color& c, float z) const;
  TerrainLight terrainLight() const {
    return {sun_, palette_.sunLight, palette_.skyLight, palette_.jungle};
  }
  void addWater(const WaterCollider& w, Color tint, double time);
  void addLine(const LineRenderer& line);
  // One triangle in world space: culled, lit, fogged, clipped, projected and queued. `ambient`
  // is the light of a face turned away from the sun (1 or more: drawn as coloured).
  void submit(Vec3 a, Vec3 b, Vec3 c, Color col, bool twoSided, float bias = 0,
              float ambient = 0.52f);
  // The same with the corners in camera space already.
  void submitCam(const Vec3 cam[3], Color col, bool twoSided, float bias, float ambient);
  // A triangle in camera space already lit at each corner.
  void submitLit(const Vec3 cam[3], const Color lit[3], bool twoSided, float bias,
                 bool smoothEdges = true, std::uint8_t outlines = 0);
  // Whether any of a camera-space triangle can be in view (and, one-sided, faces the eye).
  bool seen(const Vec3 cam[3], bool twoSided) const;
  // Whether a model's face has its edges smoothed: thin two-sided things (leaves, blades, reeds,
  // wings), whose stairs show most, and the faces along a solid's outline.
  bool smoothEdges(const Vec3 cam[3], bool twoSided) const;
  // c lit by the sky and by the sun at `facing` (the cosine between the normal and the sun).
  Color lit(Color c, float facing, float ambient) const;
  // Hazed by distance, clipped, projected and queued.
  // `outlines`: the triangle's edges (bit k: corner k to the next) smoothed as outlines.
  void finish(const Vec3 cam[3], const Color lit[3], float bias, bool smoothEdges = true,
              std::uint8_t outlines = 0);
  // The polygon's fan queued; edgeOf[k] is the triangle's edge that its edge from corner k to
  // the next lies on (-1: none).
  void queue(const Vec3* cam, const SDL_Color* cols, int n, float depth, bool smoothEdges,
             std::uint8_t outlines, const int* edgeOf);
  // The water's colour at world point p: its depth, the sky mirrored by the waves and the sun's
  // glints on them.
  Color waterAt(Vec3 p, Color tint, float time) const;
  void emit(Painter& painter);
  // order_ = the faces farthest first (equal depths in the order queued).
  void sortFarFirst();

  const MeshCatalogue& catalogue_;
  View view_;
  Palette palette_{};
  Vec3 sun_{0.45f, 0.8f, 0.35f};
  Vec3 sunCam_{0};  // the direction to the sun in camera space, this frame
  std::vector<Face> faces_;
  std::vector<std::pair<float, int>> order_, spare_;
  std::vector<std::uint32_t> keys_, spareKeys_;
  std::vector<SDL_Vertex> verts_;
  std::vector<const WaterCollider*> waters_;
  std::vector<Vec3> gridCam_;     // the water's corners in camera space, this frame
  std::vector<Color> gridLit_;    // and their colours
  std::vector<std::uint8_t> sides_;  // the side of each terrain face the eye sees, this frame
  std::vector<std::uint8_t> underWater_;  // each terrain face: wholly under a water
  std::vector<float> shoreLevel_;  // each terrain face: the level of a water it dips into, or NaN
  std::vector<unsigned char> underWaterKey_, lastUnderWaterKey_;  // what underWater_ was from
  // The terrain's corners this frame: in camera space, hazed, on the window (in front only).
  std::vector<Vec3> cornerCam_;
  std::vector<SDL_Color> cornerColour_;
  std::vector<SDL_FPoint> cornerAt_;
  std::vector<Item> items_;
  double time_ = 0;
  std::vector<unsigned char> inputs_, lastInputs_;
  std::vector<std::uint32_t> kept_;
  bool keptValid_ = false, lastFromKept_ = false;
  std::size_t shownFaces_ = 0;
  TerrainCache terrain_;
  std::set<std::string> unknown_;
  bool hideHeld_ = false;
  // The painter's own frame on the software renderer (see pixel_rows.h), else nullptr.
  PixelRows* own_ = nullptr;
  const Cover* cover_ = nullptr;  // while drawing on the own frame
};

}  // namespace wf::render
