// The wall clock accessor: the installed clock, or the system's local clock.
#include "engine/clock/system_wall_clock.h"
#include "engine/core/services.h"

namespace wf {

namespace {
WallClock* g_wallClock = nullptr;
}

WallClock& wallClock() {
  static eng::SystemWallClock fallback;
  return g_wallClock ? *g_wallClock : fallback;
}

namespace eng {
void installWallClock(WallClock* c) { g_wallClock = c; }
}  // namespace eng

}  // namespace wf
