// The microblog service as the game calls it: start-up, login and a post composer with an
// image, a text and hashtags. Answers arrive later on the game's thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wf {

struct MicroblogUser {
  std::string name;
};

struct ComposedPost {
  std::string imageUri;  // "file://" + a path in the data folder
  std::string text;
  std::vector<std::string> hashtags;
};

class Microblog {
 public:
  virtual ~Microblog() = default;
  virtual void init() = 0;
  virtual void logIn(std::function<void(const MicroblogUser&)> success,
                     std::function<void(const std::string& message)> failure) = 0;
  virtual void compose(const MicroblogUser& user, const ComposedPost& post,
                       std::function<void(const std::string& postId)> success,
                       std::function<void(const std::string& message)> failure,
                       std::function<void()> cancelled) = 0;
};
Microblog& microblog();
void setMicroblog(Microblog* m);  // nullptr: none, login fails; the caller keeps it

}  // namespace wf
