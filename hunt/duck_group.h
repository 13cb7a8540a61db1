// A flock of ducks in infinity mode (tag "Group"): flies straight from the spawn point, turns to
// the lake when whistled, and is removed once it has passed the player or lost its last duck.
#pragma once

#include "platform/engine.h"

#include <vector>

namespace wf {

class DuckGroup : public Component {
 public:
  std::vector<ObjectRef> routes;
  ObjectRef lake;
  ObjectRef destination;
  int routeIndex = 0;
  float speed = 12.0f;
  float destroyDistance = 20.0f;
  // The flock moves (set by Initialize). `update` is the per-frame hook, hence the name.
  bool updating = false;
  bool whistled = false;
  bool calculation = false;
  Quat lookRot{1, 0, 0, 0};
  float tunringSpeed = 3.0f;

  void Initialize(const std::vector<ObjectRef>& spawnerRoutes, ObjectRef lakePoint);
  void Whistle();
  void Dispose();

  void update() override;

 private:
  ObjectRef player_;
};

}  // namespace wf
