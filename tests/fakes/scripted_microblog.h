// The microblog as tests script it.
#pragma once

#include "platform/microblog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wf {

// The scripted fake: keeps each callback for the test to answer.
class ScriptedMicroblog : public Microblog {
 public:
  void init() override { ++inits; }
  // Only the latest pair of callbacks is kept, so a second login before the answer replaces the
  // first, whose callbacks then never run.
  void logIn(std::function<void(const MicroblogUser&)> ok,
             std::function<void(const std::string&)> failed) override {
    onLogin = std::move(ok);
    onLoginFailed = std::move(failed);
  }
  void compose(const MicroblogUser&, const ComposedPost& post,
               std::function<void(const std::string&)> ok,
               std::function<void(const std::string&)> failed,
               std::function<void()> cancelled) override {
    posts.push_back(post);
    onPosted = std::move(ok);
    onPostFailed = std::move(failed);
    onCancelled = std::move(cancelled);
  }
  void answerLogin(bool ok, const std::string& message = "login refused") {
    // Both callbacks are taken out before either is called. A callback may thus start a new login
    // without its fresh callbacks being wiped, and a second answer without a new login does
    // nothing.
    auto success = std::exchange(onLogin, nullptr);
    auto failure = std::exchange(onLoginFailed, nullptr);
    if (ok && success) success({"tester"});
    if (!ok && failure) failure(message);
  }
  enum class Answer { Posted, Failed, Cancelled };
  // The text goes to the posted or the failed callback, whichever the answer selects; a cancelled
  // post ignores it. As with the login, the callbacks are cleared first, so one post is answered
  // at most once.
  void answerPost(Answer a, const std::string& text = "1001") {
    auto ok = std::exchange(onPosted, nullptr);
    auto failed = std::exchange(onPostFailed, nullptr);
    auto cancelled = std::exchange(onCancelled, nullptr);
    if (a == Answer::Posted && ok) ok(text);
    if (a == Answer::Failed && failed) failed(text);
    if (a == Answer::Cancelled && cancelled) cancelled();
  }
  int inits = 0;
  std::vector<ComposedPost> posts;
  std::function<void(const MicroblogUser&)> onLogin;
  std::function<void(const std::string&)> onLoginFailed, onPosted, onPostFailed;
  std::function<void()> onCancelled;
};

}  // namespace wf
