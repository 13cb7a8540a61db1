#include "scenes/scene_parts.h"

namespace wf::scenes {

void addServiceParts(const SceneParts&) {}

}  // namespace wf::scenes
