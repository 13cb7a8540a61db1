// The social network and the microblog on the desktop: an in-game share sheet (drawn by the
// game through ShareSheetHost) shows the login, the link or the post, with its title,
// description and picture, or its text, hashtags and image. Posting appends one JSON line to
// shares.jsonl in the data folder; cancelling answers "cancelled"; a line that cannot be
// written answers a failure, so nothing is paid for it. One sheet is open at a time: a second
// request meanwhile is answered at once as a failure, so nothing waits behind another.
#pragma once

#include "platform/microblog.h"
#include "platform/social.h"

#include <functional>
#include <optional>
#include <string>

namespace wf::eng {

class LocalShare : public SocialNetwork, public Microblog, public ShareSheetHost {
 public:
  static constexpr const char* kFileName = "shares.jsonl";
  static constexpr const char* kImageName = "Screenshot.png";

  explicit LocalShare(std::string folder) : folder_(std::move(folder)) {}

  // The social network.
  bool isInitialized() const override { return initialized_; }
  void init(std::function<void()> complete, std::function<void(bool)> shown) override;
  void activateApp() override { ++activations_; }
  bool isLoggedIn() const override { return loggedIn_; }
  void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> answer) override;
  void retrieveLoginStatus(std::function<void(const LoginStatus&)> answer) override;
  void logOut() override { loggedIn_ = false; }
  void shareLink(const LinkShare& share, std::function<void(const ShareResult&)> answer) override;

  // The microblog.
  void init() override {}
  void logIn(std::function<void(const MicroblogUser&)> success,
             std::function<void(const std::string&)> failure) override;
  void compose(const MicroblogUser& user, const ComposedPost& post,
               std::function<void(const std::string&)> success,
               std::function<void(const std::string&)> failure,
               std::function<void()> cancelled) override;

  // The sheet.
  const ShareSheet* openSheet() const override { return sheet_ ? &*sheet_ : nullptr; }
  void answerSheet(bool accept) override;

  int activations() const { return activations_; }

 private:
  // Opens the sheet with its answer; false (sheet untouched) when one is already open.
  bool open(ShareSheet sheet, std::function<void(bool)> answer);
  // Writes the post's line; its id, or nothing with `why`.
  std::optional<std::string> record(const std::string& fields, std::string& why);
  // The bare image name when `uri` names the screenshot inside the data folder, else "".
  std::string imageInFolder(const std::string& uri) const;

  std::string folder_;
  bool initialized_ = false, loggedIn_ = false, microblogSession_ = false;
  int activations_ = 0, posts_ = 0, sheets_ = 0;
  std::function<void(bool)> shown_;
  std::optional<ShareSheet> sheet_;
  std::function<void(bool)> answer_;
};

}  // namespace wf::eng
