// Shows the selected gun of the two below the player, tells the hunt which one is current, and
// applies its upgrade levels to its `Gun` values.
#pragma once

#include "platform/engine.h"

#include <vector>

namespace wf {

class Gun;

class GunManager : public Component {
 public:
  GunManager();

  std::vector<ObjectRef> guns;  // entry 0 gun 1, entry 1 gun 2; each carries a Gun
  int gunIndex = 0;

  // The Gun of entry `gunIndex`, or nullptr when there is none.
  Gun* CurrentGun() const;
  void SwitchGun(int index);
  void SwitchGun();
  void Next();
  void checkgunupgrades();

  void start() override;

 private:
  void showOnly(int index);
};

}  // namespace wf
