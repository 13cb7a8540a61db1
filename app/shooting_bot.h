// A player for the three shooting mini-games (balloon, board, 2D ducks), for the mini-game bot,
// demos and tests. It plays whichever of them is on screen through real input only: drags of
// the game's drag area that move the crosshair, and taps of its fire button. It aims like a
// quick human: the crosshair moves at most 45 canvas pixels a frame, leads what it aims at,
// and fires when it is on it.
//
//   ShootingBot bot;              // one per game played, or reused across games
//   while (bot.step()) frame();   // step() once per frame, before or after the engine step
//   bot.outcome();                // game, score, prize code
//
// step() is false when no shooting game is on screen, and once the game on screen has ended
// (finished() true); the result popup that follows belongs to the hub.
#pragma once

#include <cstdint>
#include <string>

namespace wf::program {

struct ShootingOutcome {
  std::string game;  // "balloon", "board", "duck2d"; empty before a game was seen
  int score = 0;     // points; the board: the area hit, 0 for a miss
  std::string prize; // the prize's analytics code ("BLN_ENG_5", "BRD_COIN_500"), or "none"
  bool finished = false;
};

class ShootingBot {
 public:
  explicit ShootingBot(std::uint64_t seed = 1) : rng_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // One frame of play; false when there is nothing (more) to play.
  bool step();
  bool finished() const { return outcome_.finished; }
  const ShootingOutcome& outcome() const { return outcome_; }
  // "game=balloon score=35 prize=BLN_ENG_5"
  std::string outcomeLine() const;

 private:
  bool playBalloon();
  bool playBoard();
  bool playDucks();
  void begin(const std::string& game);
  float chance();

  ShootingOutcome outcome_;
  std::uint64_t rng_;
  int cooldown_ = 0;
  int boardFrames_ = 0;
  float boardPatience_ = 0;
  float lastBoardX_ = 0, lastBoardY_ = 0, aimOffX_ = 0, aimOffY_ = 0;
  bool seenBoard_ = false;
};

}  // namespace wf::program
