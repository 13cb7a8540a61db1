/*
 * Hands out numbered tickets and turns the newest one into an open rating dialog. The clients keep
 * no state of their own: ticket count, issued ticket and running launch sit in the service, so a
 * request through one client makes a ticket held by another stale. A launch stays pending until
 * answerReview marks it done.
 */
#include "engine/services/local_review.h"

#include "platform/engine.h"

namespace wf::eng {

class LocalReviewClient : public ReviewClient {
 public:
  explicit LocalReviewClient(LocalReview& service) : service_(service) {}
  std::shared_ptr<ReviewOperation> requestReviewFlow() override {
    auto op = std::make_shared<ReviewOperation>();
    op->ticket = {"review-" + std::to_string(++service_.tickets_)};
    service_.issued_ = op->ticket.id;
    op->done = true;
    return op;
  }
  std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewTicket& ticket) override {
    return service_.launch(ticket);
  }

 private:
  // Held by reference, so the service must outlive its clients.
  LocalReview& service_;
};

std::shared_ptr<ReviewClient> LocalReview::createClient() {
  return std::make_shared<LocalReviewClient>(*this);
}

std::shared_ptr<ReviewOperation> LocalReview::launch(const ReviewTicket& ticket) {
  auto op = std::make_shared<ReviewOperation>();
  // A ticket is good for one launch; a stale one, or a second dialog over the first, fails.
  if (ticket.id.empty() || ticket.id != issued_ || reviewDialogOpen()) {
    op->error = 1;
    op->done = true;
    return op;
  }
  issued_.clear();
  launch_ = op;
  return op;
}

void LocalReview::answerReview(int stars) {
  if (!reviewDialogOpen()) return;
  lastStars_ = stars;
  if (stars > 0) app().openUrl(storeLink_);
  // The caller shares this operation and sees done through its own pointer, so dropping ours
  // afterwards loses nothing.
  launch_->done = true;
  launch_.reset();
}

}  // namespace wf::eng
