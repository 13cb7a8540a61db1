// A second microblog component: its own reward handler, paying once per profile unless
// `rewardPerPost`, and an event raised after each paid post. No network event is wired to it
// in this game; TwitterDemo pays the posts.
#pragma once

#include "platform/engine.h"

#include <functional>
#include <string>
#include <vector>

namespace wf {

class TwitterIntegration : public Component {
 public:
  inline static CompRef<TwitterIntegration> Instance;

  std::string title, rateUs;
  std::string coinData;
  int coinReward = 0;
  bool rewardPerPost = false;

  using Handler = std::function<void(TwitterIntegration* sender)>;
  // Subscribers to the post-succeeded event; `unsubscribe` takes the id `subscribe` gave.
  int subscribe(Handler h);
  void unsubscribe(int id);

  void created() override;

  void OnPostSucceeded();
  void TwitterManager_loginSucceededEvent(const std::string& text);
  void TwitterManager_loginFailedEvent(const std::string&) {}
  void OpenTwitter() {}
  void PostTwitter() {}

 private:
  std::vector<std::pair<int, Handler>> postSucceeded_;
  int nextId_ = 0;
};

}  // namespace wf
