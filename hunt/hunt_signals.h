// What the hunt tells the heads-up display about beyond its read-outs: a bullet that struck a
// duck, and what a kill paid, where it happened. The display of the running scene listens;
// with nobody listening nothing happens.
#pragma once

#include "platform/engine.h"

#include <functional>

namespace wf {

struct HuntSignals {
  struct Kill {
    Vec3 at{0};
    int coins = 0;  // the duck's own coins (0 for a special duck)
    int bonus = 0;  // the bonus this death added (a second duck of the same shot)
    bool special = false;
  };
  static inline std::function<void(Vec3)> hit;
  static inline std::function<void(const Kill&)> kill;
  // Who set them: a scene that ends after the next one started must not clear the new one's.
  static inline const void* listener = nullptr;

  static void Hit(Vec3 at) {
    if (hit) hit(at);
  }
  static void Killed(const Kill& k) {
    if (kill) kill(k);
  }
};

}  // namespace wf
