// Link shares on the social network for coins: the first press of the share button signs the
// player in, every later press shares the game's store link and pays on success.
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf {

class FacebookIntegration : public Component {
 public:
  inline static CompRef<FacebookIntegration> Instance;

  std::string facebookTitle, description, iconURL, rateUsLink;
  int coinReward = 0;  // coins per successful share

  void created() override;

  void OpenFacebook();
  void FacebookLogin();
  void FacebookExpressLogin();
  void FacebookLogout();
};

}  // namespace wf
