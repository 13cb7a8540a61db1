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
  // The operations live on the component, not in the task's frame: the task only waits.
  busy_ = true;
  reviewManager_ = wf::review().createClient();
  operation_ = nullptr;
  if (reviewManager_) operation_ = reviewManager_->requestReviewFlow();
  // A named predicate: a closure that is a temporary of the co_await is freed twice by GCC 12
  // when the task is dropped while it waits.
  auto finished = [this] { return operation_ && operation_->done; };
  if (operation_) {
    co_await until(finished);
    if (operation_->error == 0) {
      playReviewInfo_ = operation_->ticket;
      operation_ = reviewManager_->launchReviewFlow(*playReviewInfo_);
      if (operation_) {
        co_await until(finished);
        if (operation_->error == 0) gameLog().line("Calling");
      }
      playReviewInfo_.reset();
    }
  }
  operation_ = nullptr;
  busy_ = false;
}

}  // namespace wf
