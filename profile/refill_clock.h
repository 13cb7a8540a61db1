// The refill clock: one unit of "Energy" every `refillTime` seconds while the bar is below its
// cap, the time the game was closed credited at start, and a minutes-and-seconds countdown.
// One clock lives for the whole run; a copy brought in by a later scene load hands its
// countdown text to the live clock and removes itself.
//
// The clock runs on the wall clock, not the game clock: energy refills in real time whether
// the hunt is paused, the game is in the background or it was closed.
#pragma once

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <optional>
#include <string>

namespace wf {

inline constexpr int kEnergyCap = 7;

class RefillClock : public Component {
 public:
  inline static CompRef<RefillClock> Instance;
  // Where the menu shows the countdown; a clock created without a text looks for it there.
  inline static const std::string kTimerPath = "Canvas/MainMenuPanel/TopBar/EnergyTimer";

  CompRef<Text> text;
  int refillTime = 300;
  float elapsed = 0;  // seconds left until the next unit

  void created() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Writes the running period's start to "Time" (the store is committed by the caller).
  void SaveInstant();
  // The live clock's SaveInstant, for an orderly quit and for going to the background.
  static void SaveRunningClock();

 private:
  void tick(double seconds);
  bool owner_ = false;
  std::optional<DateTime> lastWall_;
};

// "01 : 35" for 95.7 seconds.
std::string countdownText(float seconds);

// What the refill clock credits at start for an absence of `awaySeconds` (the time since the
// stored period start), given the stored energy. Never lowers energy: an absence that is
// negative (the device clock was set back) credits nothing.
struct OfflineCredit {
  int energy;
  float elapsed;  // the countdown to the next unit
};
OfflineCredit creditOffline(int energy, double awaySeconds, int refillTime);

// The stored "Time" decoded, or nothing when it is absent or not an instant of the encoding.
std::optional<DateTime> storedInstant();

}  // namespace wf
