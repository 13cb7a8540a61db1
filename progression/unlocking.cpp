#include "progression/unlocking.h"

namespace wf {

void WaveUnlocking::DisableAllAnimators() {}
void InfinityUnlocking::DisableAllAnimators() {}

void ModeUnlocking::Activate() {
  check = true;
  object().setActive(true);
}

}  // namespace wf
