// The real wall clock: the operating system's local time and its current UTC offset.
#pragma once

#include "platform/clock.h"

namespace wf::eng {

class SystemWallClock : public WallClock {
 public:
  DateTime now() const override;
  int utcOffsetSeconds() const override;
};

}  // namespace wf::eng
