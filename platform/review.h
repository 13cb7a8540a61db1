// The store's in-app review service: a client asks for a review flow (a ticket), then launches
// it with the ticket. Both are operations that finish later; the caller waits on `done`.
// The service decides by itself whether a dialog shows and never says what the player chose.
#pragma once

#include <memory>
#include <string>

namespace wf {

struct ReviewTicket {
  std::string id;
};

struct ReviewOperation {
  bool done = false;
  int error = 0;  // 0: none
  ReviewTicket ticket;  // a finished request without error
};

class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> requestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewTicket& ticket) = 0;
};

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::shared_ptr<ReviewClient> createClient() = 0;
};
ReviewService& review();
void setReview(ReviewService* r);  // nullptr: none, requests fail; the caller keeps it

// The rating dialog the game draws itself for the desktop stand-in.
class ReviewDialogHost {
 public:
  virtual ~ReviewDialogHost() = default;
  virtual bool reviewDialogOpen() const = 0;
  // stars 1..5 rates (and opens the store page); 0 is "not now".
  virtual void answerReview(int stars) = 0;
};
ReviewDialogHost* reviewDialogHost();
void setReviewDialogHost(ReviewDialogHost* h);

}  // namespace wf
