// A wave object: its direct children are the wave's ducks, flown together when the wave is shown.
#pragma once

#include "platform/engine.h"

#include <vector>

namespace wf {

class Wave : public Component {
 public:
  std::vector<ObjectRef> ducks;

  void created() override;
  // Fills `ducks` from the direct children, in child order, unless already filled.
  void collectDucks();
  // Every duck back to its starting pose, alive and shown.
  void Reset();
};

}  // namespace wf
