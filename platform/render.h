// What the renderer draws from the scene: cameras, low-poly meshes, lines, and the overlay.
// Game code only sets these components; engine/render draws them (nothing is drawn headless
// unless a screenshot is asked for).
#pragma once

#include "platform/engine.h"

#include <string>
#include <vector>

namespace wf {

// The view. The main camera is the visible, enabled camera with the highest `depth`.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f, farClip = 1500.0f;
  int depth = 0;
  // Projects a world point to canvas pixels, where the world is drawn on the current view
  // (platform/ui.h UiView: beyond 0..1280 x 0..720 on windows of other shapes); z of the
  // result is the view depth (negative behind the camera).
  Vec3 worldToCanvas(Vec3 world) const;
};
// The camera the world is drawn from, or nullptr.
Camera* mainCamera();

// A low-poly model from the renderer's catalogue, drawn at the object's transform:
//   "duck", "duck_board", "duck_balloon", "crow", "gun1", "gun2", "bullet", "bullet_special",
//   "splash", "dust", "muzzle", "reed", "tree", "palm", "bush", "rock", "stand", "cloud",
//   "terrain" (uses the object's TerrainCollider), "water" (uses its WaterCollider).
// Animated models (birds) take their pose from the object's AnimationPlayer: clip and phase.
class MeshRenderer : public Component {
 public:
  explicit MeshRenderer(std::string m = {}, Color c = kWhite) : mesh(std::move(m)), color(c) {}
  std::string mesh;
  Color color;  // tint multiplied into the model's own colours
};

// A line strip in world space (the laser).
class LineRenderer : public Component {
 public:
  std::vector<Vec3> points;
  Color startColor = kRed, endColor = kYellow;
  float startWidth = 0.02f, endWidth = 0.02f;  // world units
  std::string material = "Particles/Additive";
};

// A texture for overlay drawing: a name the renderer draws procedurally ("crosshair", "scope")
// and its own pixel size.
struct Texture {
  std::string name;
  int width = 64, height = 64;
  bool empty() const { return name.empty(); }
};

// Immediate-mode drawing over everything, in window pixels.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual float width() const = 0;
  virtual float height() const = 0;
  virtual void setColor(Color c) = 0;  // tint of the next drawings
  virtual void drawTexture(float left, float top, float w, float h, const Texture& t) = 0;
};

}  // namespace wf
