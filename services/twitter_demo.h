// Microblog posts for coins: sign in, take a screenshot of the game, compose a post with it,
// and pay every post that goes out.
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf {

class TwitterDemo : public Component {
 public:
  inline static CompRef<TwitterDemo> Instance;

  std::string title, rateUs;
  int coinReward = 0;  // coins per successful post
  std::string hashtag;  // the game's name as a tag

  void start() override;

  void startLogin();

 private:
  void composePost();
};

}  // namespace wf
