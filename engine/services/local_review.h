// The in-app review service on the desktop: a request answers a ticket at once; launching it
// opens the game's rating dialog (drawn by the game through ReviewDialogHost). Stars followed
// by "Rate" open the store page from the settings, an http(s) address only and never through
// a shell; "Not now" just closes. The launch finishes when the dialog closes.
#pragma once

#include "platform/review.h"

#include <string>

namespace wf::eng {

class LocalReview : public ReviewService, public ReviewDialogHost {
 public:
  explicit LocalReview(std::string storeLink) : storeLink_(std::move(storeLink)) {}

  std::shared_ptr<ReviewClient> createClient() override;

  bool reviewDialogOpen() const override { return launch_ && !launch_->done; }
  void answerReview(int stars) override;

  int lastStars() const { return lastStars_; }

 private:
  friend class LocalReviewClient;
  std::shared_ptr<ReviewOperation> launch(const ReviewTicket& ticket);

  std::string storeLink_;
  int tickets_ = 0, lastStars_ = 0;
  std::string issued_;
  std::shared_ptr<ReviewOperation> launch_;
};

}  // namespace wf::eng
