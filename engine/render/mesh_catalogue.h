// The renderer's catalogue of low-poly models, generated in code once per renderer. Sizes are
// metres: a duck is about 1.0 long with a 1.6 wingspan (its collider has radius 0.5), a gun 0.9
// long with its grip at the origin and the muzzle at +Z, trees stand 6-9 high on their origin.
#pragma once

#include "engine/render/mesh.h"

#include <map>
#include <string>

namespace wf::render {

// A model; birds carry a right wing drawn mirrored for the left, hinged at `hinge`.
struct Model {
  Mesh body;
  Mesh wing;
  Vec3 hinge{0};
  bool bird = false;
  float flapHz = 3;
  bool inHand = false;  // held in view (guns, muzzle flash): drawn over the world
  bool selfLit = false;  // clouds: bright from below too
};

class MeshCatalogue {
 public:
  MeshCatalogue();
  // nullptr for names the catalogue does not know (and for "terrain" and "water").
  const Model* find(const std::string& name) const;

 private:
  std::map<std::string, Model> models_;
};

}  // namespace wf::render
