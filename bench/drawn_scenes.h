// The scenes whose drawn frames the benchmarks time, each set up as a player sees it, shared by
// the single-scene benchmarks and the one that sets them side by side (bench_frame_ratios.cpp).
#pragma once

#include "tests/harness/harness.h"

#include <functional>
#include <memory>
#include <string>

namespace wf::bench {

struct DrawnScene {
  std::unique_ptr<test::Harness> harness;
  // Called before each stepped frame: keeps a wheel turning or a timed game from ending.
  std::function<void()> keepGoing = [] {};
  std::string error;  // set when the scene could not be reached
};

// A hunt ("WaveMode", "InfinityMode") 1.5 s in: ducks in the air, the HUD up.
DrawnScene huntScene(const std::string& scene);
// The lake hunt with its pause menu up over the stopped hunt.
DrawnScene pausedLakeScene();
// A hunt's result screen over the stopped hunt: "SeasonCompletedMessage" or "GameOverPanel" on
// the lake, "StateCompletedMessage" in the jungle, `seconds` after it opened (its motion
// under way at 1 s, settled by 8 s).
DrawnScene resultScene(const std::string& scene, const std::string& screen, double seconds = 1.2);
// The main menu past its splash, the day's free spin put off.
DrawnScene menuScene();
// The same menu `seconds` later: its view elsewhere on its swing, its ducks elsewhere on their
// rings.
DrawnScene menuSceneLater(double seconds);
// The main menu with the day's free-spin popup and its full-screen dim up.
DrawnScene dimMenuScene();
// The Lucky Wheel open over the menu, turning at full speed.
DrawnScene wheelScene();
// A shooting mini-game ("Balloon", "Board", "Duck2D") opened from the menu, 4 s in.
DrawnScene shootingGameScene(const std::string& game);

}  // namespace wf::bench
