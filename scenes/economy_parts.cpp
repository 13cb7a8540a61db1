#include "scenes/scene_parts.h"

namespace wf::scenes {

void addEconomyParts(const SceneParts&) {}
void addEconomyPopups(const SceneParts&) {}

}  // namespace wf::scenes
