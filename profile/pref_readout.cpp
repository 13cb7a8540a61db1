#include "profile/pref_readout.h"

#include "platform/prefs.h"
#include "profile/live_time.h"

namespace wf {

void PrefReadout::update() {
  if (Text* t = text.get()) t->text = prefix + std::to_string(prefs().getInt(data)) + suffix;
}

void EnergyCountdown::update() {
  Text* t = text.get();
  if (!t) return;
  LiveTime* clock = LiveTime::Instance.get();
  if (prefs().getInt("Energy") >= kEnergyCap)
    t->text = fullText;
  else
    t->text = clock ? prefix + countdownText(clock->elapsed) : "";
}

}  // namespace wf
