// The wall clock of a headless run: it starts at the real local time and then moves only with
// the simulated frames (and with scripted jumps), so a run of simulated hours refills energy and
// grants daily spins in seconds, and a seeded run does not depend on how fast the machine is.
#pragma once

#include "platform/clock.h"

namespace wf::program {

class HeadlessClock : public WallClock {
 public:
  HeadlessClock();
  DateTime now() const override { return start_.addSeconds(elapsed_); }
  int utcOffsetSeconds() const override { return offset_; }
  // Simulated seconds passing (each headless frame) or a scripted jump ahead.
  void advance(double seconds) { elapsed_ += seconds; }

 private:
  DateTime start_;
  int offset_ = 0;
  double elapsed_ = 0;
};

}  // namespace wf::program
