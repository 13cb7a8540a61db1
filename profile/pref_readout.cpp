/*
 * Writes profile integers and the energy countdown into text components, reading the current
 * values again at each update.
 */
#include "profile/pref_readout.h"

#include "platform/prefs.h"
#include "profile/refill_clock.h"
#include "profile/profile_keys.h"
#include "screens/readouts.h"

namespace wf {

void PrefReadout::update() {
  if (Text* t = text.get()) showText(t, prefix + std::to_string(prefs().getInt(data)) + suffix);
}

void EnergyCountdown::update() {
  Text* t = text.get();
  if (!t) return;
  RefillClock* clock = RefillClock::Instance.get();
  // A level of 7 or more counts as full, with or without a clock.
  if (key::Energy.get() >= kEnergyCap)
    showText(t, fullText);
  else
    showText(t, clock ? prefix + countdownText(clock->elapsed) : "");
}

}  // namespace wf
