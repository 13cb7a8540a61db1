#include "services/in_app_review_manager.h"

namespace wf {

void InAppReviewManager::start() {
  if (!Instance.exists()) {
    claimSingleton(this, Instance);
  } else if (Instance.get() != this) {
    engine().destroy(&object());
  }
}

void InAppReviewManager::OpenUrlFun(const std::string&) {
  // One request at a time: a second press while the dialog is up would only be refused by
  // the service.
  if (busy_) return;
  startTask(review());
}

Task InAppReviewManager::review() {
  busy_ = true;
  reviewManager_ = wf::review().createClient();
  auto request = reviewManager_ ? reviewManager_->requestReviewFlow() : nullptr;
  if (!request) {
    busy_ = false;
    co_return;
  }
  auto requested = [request] { return request->done; };
  co_await until(requested);
  if (request->error != 0) {
    busy_ = false;
    co_return;
  }
  playReviewInfo_ = request->ticket;
  auto launch = reviewManager_->launchReviewFlow(*playReviewInfo_);
  if (!launch) {
    playReviewInfo_.reset();
    busy_ = false;
    co_return;
  }
  auto launched = [launch] { return launch->done; };
  co_await until(launched);
  playReviewInfo_.reset();
  if (launch->error == 0) gameLog().line("Calling");
  busy_ = false;
}

}  // namespace wf
