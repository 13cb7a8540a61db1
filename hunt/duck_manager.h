// The flock spawner of infinity mode, on the object "DuckManager": sends one flock at a time from
// the spawn point and shows the whistle button for it.
#pragma once

#include "platform/engine.h"
#include "screens/process_state.h"

#include <vector>

namespace wf {

class DuckManager : public Component {
 public:
  DuckManager();

  std::vector<Prefab> duckGroup;   // flock templates
  std::vector<ObjectRef> routes;   // 0: spawn point, 1: the point a new flock heads for
  ObjectRef lake;
  float time = 0;
  float spawnDelay = 4.0f;
  ObjectRef whistleButton;

  // No flock is in the air: the next one may be sent.
  static inline bool& initialize = processState.hunt.flockMaySpawn;

  void Reset();

  void created() override;
  void update() override;

 private:
  void spawnFlock();
};

}  // namespace wf
