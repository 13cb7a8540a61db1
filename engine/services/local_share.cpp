/*
 * Plays a social network and a microblog through one shared sheet. A request fills a sheet and
 * passes it to open with a callback; answerSheet later runs that callback, which updates the login
 * state or writes a post through record, then reports to the caller. Social requests also tell the
 * game through shown_ that it is covered (false) and uncovered again (true); microblog requests do
 * not.
 */
#include "engine/services/local_share.h"

#include "engine/services/json_lines.h"
#include "platform/clock.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace wf::eng {

namespace {
constexpr const char* kLocalUser = "local-player";
}

void LocalShare::init(std::function<void()> complete, std::function<void(bool)> shown) {
  initialized_ = true;
  // Stored before complete runs, so a sheet opened from inside complete already reports covering
  // the game.
  shown_ = std::move(shown);
  if (complete) complete();
}

bool LocalShare::open(ShareSheet sheet, std::function<void(bool)> answer) {
  if (sheet_) return false;
  // A refused request returns above and uses up no id.
  sheet.id = ++sheets_;
  sheet_ = std::move(sheet);
  answer_ = std::move(answer);
  return true;
}

void LocalShare::answerSheet(bool accept) {
  if (!sheet_) return;
  // Moved into a local first: the callback may call open, which assigns answer_, and must not
  // overwrite the function that is still running.
  auto answer = std::exchange(answer_, nullptr);
  sheet_.reset();
  // The sheet is closed before the answer runs, so an answer may open the next one.
  if (answer) answer(accept);
}

void LocalShare::logInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> answer) {
  ShareSheet s;
  s.kind = ShareSheet::Kind::Login;
  s.service = "social network";
  s.heading = "Sign in to share";
  s.description = "Wildfowl asks for your public profile and e-mail address.";
  // The callback copies what it needs, because it runs long after this call has returned. The copy
  // also leaves answer usable below when open refuses.
  bool opened = open(s, [this, permissions, answer](bool accept) {
    LoginResult r;
    // Cancelling does not undo an earlier sign-in: the result then has both loggedIn and cancelled
    // set, and no token is filled in.
    loggedIn_ = loggedIn_ || accept;
    r.loggedIn = loggedIn_;
    r.cancelled = !accept;
    if (accept) r.token = {kLocalUser, permissions};
    // Uncovering comes before the answer. If the answer opens another sheet, its shown_(false) is
    // then the last word and the game stays covered.
    if (shown_) shown_(true);
    if (answer) answer(r);
  });
  if (!opened) {
    LoginResult busy;
    busy.error = "another sheet is open";
    if (answer) answer(busy);
    return;
  }
  // The network's sign-in covers the game as its share sheet does.
  if (shown_) shown_(false);
}

void LocalShare::retrieveLoginStatus(std::function<void(const LoginStatus&)> answer) {
  LoginStatus s;
  s.failed = !loggedIn_;
  // The permissions here are a fixed pair, not the list given at login.
  if (loggedIn_) s.token = {kLocalUser, {"public_profile", "email"}};
  if (answer) answer(s);
}

void LocalShare::shareLink(const LinkShare& share, std::function<void(const ShareResult&)> answer) {
  ShareSheet s;
  s.kind = ShareSheet::Kind::Link;
  s.service = "social network";
  s.heading = "Share a link";
  s.title = share.title;
  s.description = share.description;
  s.link = share.contentLink;
  s.picture = share.pictureLink;
  bool opened = open(s, [this, share, answer](bool accept) {
    ShareResult r;
    if (!accept) {
      r.cancelled = true;
    } else {
      std::string why;
      // Passes the inside of a JSON object, without braces or outer commas; each value goes
      // through jsonString so that quotes in a title cannot break the line.
      auto id = record("\"network\":\"social network\",\"kind\":\"link\",\"link\":" +
                           jsonString(share.contentLink) + ",\"title\":" +
                           jsonString(share.title) + ",\"description\":" +
                           jsonString(share.description) + ",\"picture\":" +
                           jsonString(share.pictureLink),
                       why);
      if (id)
        r.postId = *id;
      else
        r.error = why;
    }
    if (shown_) shown_(true);
    if (answer) answer(r);
  });
  if (!opened) {
    ShareResult busy;
    busy.error = "another sheet is open";
    if (answer) answer(busy);
    return;
  }
  // The network's sheet covers the game.
  if (shown_) shown_(false);
}

void LocalShare::logIn(std::function<void(const MicroblogUser&)> success,
                       std::function<void(const std::string&)> failure) {
  // Nothing in this class clears the session, so after one accepted login later calls succeed at
  // once without a sheet.
  if (microblogSession_) {
    if (success) success({"Local player"});
    return;
  }
  ShareSheet s;
  s.kind = ShareSheet::Kind::Login;
  s.service = "microblog";
  s.heading = "Sign in to post";
  s.description = "Wildfowl will post in your name with a picture of the game.";
  bool opened = open(s, [this, success, failure](bool accept) {
    if (accept) {
      microblogSession_ = true;
      if (success) success({"Local player"});
    } else if (failure) {
      failure("Login cancelled");
    }
  });
  if (!opened && failure) failure("another sheet is open");
}

void LocalShare::compose(const MicroblogUser&, const ComposedPost& post,
                         std::function<void(const std::string&)> success,
                         std::function<void(const std::string&)> failure,
                         std::function<void()> cancelled) {
  std::string image = imageInFolder(post.imageUri);
  // A picture left from an earlier post is not this one: only a file written from now on is.
  auto asked = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);
  ShareSheet s;
  s.kind = ShareSheet::Kind::Post;
  s.service = "microblog";
  s.heading = "New post";
  s.text = post.text;
  s.hashtags = post.hashtags;
  s.image = image;
  // Exactly one outcome is reported per answered sheet: cancelled, success with the post id, or
  // failure with the reason.
  bool opened = open(s, [this, post, image, asked, success, failure, cancelled](bool accept) {
    if (!accept) {
      if (cancelled) cancelled();
      return;
    }
    std::string tags = "[";
    // Builds a JSON array: tags a and b give ["a","b"], and no tags give [].
    for (std::size_t i = 0; i < post.hashtags.size(); ++i)
      tags += (i ? "," : "") + jsonString(post.hashtags[i]);
    tags += "]";
    std::error_code ec;
    std::string file = folder_ + "/" + image;
    // asked lies two seconds before the request: for a post composed at 12:00:10 a file dated
    // 12:00:08 counts and one dated 12:00:07 does not. The empty name is ruled out first, since
    // the path would then be the folder itself. A missing or stale picture does not stop the post;
    // it goes out with an empty image.
    bool fresh = !image.empty() && std::filesystem::is_regular_file(file, ec) &&
                 std::filesystem::last_write_time(file, ec) >= asked && !ec;
    std::string attached = fresh ? image : "";
    std::string why;
    auto id = record("\"network\":\"microblog\",\"kind\":\"post\",\"text\":" +
                         jsonString(post.text) + ",\"hashtags\":" + tags +
                         ",\"image\":" + jsonString(attached),
                     why);
    if (id && success) success(*id);
    if (!id && failure) failure(why);
  });
  if (!opened && failure) failure("another sheet is open");
}

std::optional<std::string> LocalShare::record(const std::string& fields, std::string& why) {
  // The number is only a proposal until the line is written: posts_ grows after appendLine
  // succeeds, so after a failed first post the next try is local-1 again.
  std::string id = "local-" + std::to_string(posts_ + 1);
  // Gives {"time":...,<fields>,"postId":"local-1"}, so fields must not be empty or the commas
  // would not fit.
  std::string line = "{\"time\":" + jsonString(isoTime(wallClock().now())) + "," + fields +
                     ",\"postId\":" + jsonString(id) + "}";
  if (!appendLine(folder_, kFileName, line, why)) return std::nullopt;
  ++posts_;
  return id;
}

std::string LocalShare::imageInFolder(const std::string& uri) const {
  // Only the game's own screenshot in its own folder is attached; any other address is
  // dropped rather than read. The picture may still be on its way (taken with the next drawn
  // frame): whether it came is checked when the post goes out.
  return uri == "file://" + folder_ + "/" + kImageName ? kImageName : "";
}

}  // namespace wf::eng
