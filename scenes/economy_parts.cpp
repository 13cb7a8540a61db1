#include "scenes/scene_parts.h"

namespace wf::scenes {

void addEconomyParts(const SceneParts&) {}

}  // namespace wf::scenes
