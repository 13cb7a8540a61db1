// Asks the store's review service for its rating dialog. The service decides whether the
// dialog shows and tells the game nothing of the answer; nothing is granted for it.
#pragma once

#include "platform/engine.h"
#include "platform/review.h"

#include <memory>
#include <optional>
#include <string>

namespace wf {

class InAppReviewManager : public Component {
 public:
  inline static CompRef<InAppReviewManager> Instance;

  void start() override;

  // `link` is the store page the callers pass; the review request does not need it.
  void OpenUrlFun(const std::string& link);

  bool requesting() const { return busy_; }

 private:
  Task review();

  std::shared_ptr<ReviewClient> reviewManager_;
  std::optional<ReviewTicket> playReviewInfo_;
  std::shared_ptr<ReviewOperation> operation_;  // the request, then the launch
  bool busy_ = false;
};

}  // namespace wf
