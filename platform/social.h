// The social network as the game calls it: start-up, login, stored login status, log-out and
// a link share. Every answer arrives later through the callback given, on the game's thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wf {

struct AccessToken {
  std::string userId;
  std::vector<std::string> permissions;
};

struct LoginResult {
  bool loggedIn = false;  // the network's logged-in state after the answer
  AccessToken token;
  std::string error;
  bool cancelled = false;
};

struct LoginStatus {
  std::string error;
  bool failed = false;
  AccessToken token;
};

// The link the player shares, with what the network shows beside it.
struct LinkShare {
  std::string contentLink, title, description, pictureLink;
};

struct ShareResult {
  bool cancelled = false;
  std::string error;
  std::string postId;
};

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  virtual bool isInitialized() const = 0;
  // `complete` when the start-up finished (look at isInitialized()); `shown` whenever the
  // network's own screens cover the game (false) or hand it back (true).
  virtual void init(std::function<void()> complete, std::function<void(bool shown)> shown) = 0;
  virtual void activateApp() = 0;
  virtual bool isLoggedIn() const = 0;
  virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> answer) = 0;
  virtual void retrieveLoginStatus(std::function<void(const LoginStatus&)> answer) = 0;
  virtual void logOut() = 0;
  virtual void shareLink(const LinkShare& share, std::function<void(const ShareResult&)> answer) = 0;
};
SocialNetwork& social();
void setSocial(SocialNetwork* s);  // nullptr: none, it never starts; the caller keeps it

// A share sheet the game draws itself: the desktop stand-ins of the social network and the
// microblog show their login, link and post screens through this, as a phone SDK shows its own.
struct ShareSheet {
  enum class Kind { Login, Link, Post };
  int id = 0;  // a new number for every sheet opened
  Kind kind = Kind::Link;
  std::string service;    // who asks: "social network" or "microblog"
  std::string heading;    // "Share a link", "Sign in", ...
  std::string title, description, link, picture;  // a link share
  std::string text, image;                        // a post
  std::vector<std::string> hashtags;
};

class ShareSheetHost {
 public:
  virtual ~ShareSheetHost() = default;
  // The sheet waiting for the player's answer, or nullptr.
  virtual const ShareSheet* openSheet() const = 0;
  // The player's answer: post (or sign in) when true, cancel when false.
  virtual void answerSheet(bool accept) = 0;
};
// nullptr while no stand-in that needs the game's help is installed.
ShareSheetHost* shareSheetHost();
void setShareSheetHost(ShareSheetHost* h);

}  // namespace wf
