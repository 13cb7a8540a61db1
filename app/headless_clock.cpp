/*
 * Reads the system clock once, to seed the simulated one.
 */
#include "app/headless_clock.h"

#include "engine/clock/system_wall_clock.h"

namespace wf::program {

HeadlessClock::HeadlessClock() {
  eng::SystemWallClock real;
  start_ = real.now();
  // Stays fixed even if simulated time crosses a daylight-saving change.
  offset_ = real.utcOffsetSeconds();
}

}  // namespace wf::program
