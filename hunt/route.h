// The points of one infinity hunting place: entry 0 the flock spawn point, entry 1 where a new
// flock heads for, entry 2 the lake point a whistled flock turns to.
#pragma once

#include "platform/engine.h"

#include <vector>

namespace wf {

class Route : public Component {
 public:
  std::vector<ObjectRef> positions;
};

}  // namespace wf
