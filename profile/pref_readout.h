// A text that follows an integer key of the profile each frame, with words around it
// ("Stock 93 / 120", "You have 1200 coins").
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace wf {

class PrefReadout : public Component {
 public:
  CompRef<Text> text;
  std::string data;  // the key shown
  std::string prefix, suffix;
  void update() override;
};

// "Next energy in 04 : 59" from the refill clock, or `fullText` while the bar is full.
class EnergyCountdown : public Component {
 public:
  CompRef<Text> text;
  std::string prefix = "Next energy in ";
  std::string fullText = "Your energy is full";
  void update() override;
};

}  // namespace wf
