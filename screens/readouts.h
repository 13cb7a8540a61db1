// Read-outs that keep text labels of the menus and panels in step with the profile: they poll
// the store every frame, so a change made anywhere shows in the next frame. None writes it.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace wf {

// The coin, score and energy bar of the menus; each label may be unset.
class CoinReload : public Component {
 public:
  CompRef<Text> coinText, scoreText, energyText;
  ObjectRef energyPlusButton;
  void update() override;
};

class MonitorCoins : public Component {
 public:
  CompRef<Text> text;
  bool isTotal = true;
  void update() override;
};

class MonitorScore : public Component {
 public:
  CompRef<Text> text;
  std::string data;  // the key shown
  bool isTotal = true;
  void update() override;
};

class MonitorBullets : public Component {
 public:
  CompRef<Text> text;
  std::string data;  // the key shown
  void update() override;
};

// Writes `value` into the label only when it differs (read-outs run every frame).
void showText(Text* label, const std::string& value);

}  // namespace wf
