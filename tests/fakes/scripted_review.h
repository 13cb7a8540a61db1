// The review service as tests script it.
#pragma once

#include "platform/review.h"

#include <memory>
#include <string>

namespace wf {

// The scripted fake: requests finish at once with `requestError`; launches stay open until the
// test finishes them (finishLaunch), so a test can look at the state in between.
class ScriptedReview : public ReviewService, public ReviewClient {
 public:
  std::shared_ptr<ReviewClient> createClient() override {
    ++clients;
    // The fake is its own client and outlives every request; the handle owns nothing.
    return std::shared_ptr<ReviewClient>(std::shared_ptr<ReviewClient>{}, this);
  }
  std::shared_ptr<ReviewOperation> requestReviewFlow() override {
    auto op = std::make_shared<ReviewOperation>();
    op->done = true;
    op->error = requestError;
    op->ticket = {"ticket-" + std::to_string(++requests)};
    return op;
  }
  std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewTicket& t) override {
    lastTicket = t.id;
    launch = std::make_shared<ReviewOperation>();
    return launch;
  }
  void finishLaunch(int error = 0) {
    if (!launch) return;
    launch->error = error;
    launch->done = true;
  }
  int requestError = 0, clients = 0, requests = 0;
  std::string lastTicket;
  std::shared_ptr<ReviewOperation> launch;
};

}  // namespace wf
