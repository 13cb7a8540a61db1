// In a hunt scene: now and then releases one of the two special ducks, whose kill earns a board
// or balloon play and offers the "RewardedGame Popup".
//
// Operations scheduled by name: "spawnduck".
#pragma once

#include "platform/engine.h"

namespace wf {

class SpecialDuck : public Component {
 public:
  SpecialDuck();

  ObjectRef balloonduck, boardduck;  // hidden until released
  static constexpr double kSpawnDelay = 7.0;

  void start() override;
  void spawnduck();
  // A hunt started again in the same scene rolls for its special duck as a scene start does.
  static void NewHunt();

 private:
  void roll();
};

}  // namespace wf
