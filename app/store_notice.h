// Tells the player, in the game and at the moment it happens, that progress cannot be saved
// (a read-only folder, a full disk, the profile file removed): a banner across the top of the
// window, above every scene's canvas, that closes itself after a few seconds or on "OK".
// It lives on a root canvas of its own, "StoreNoticeCanvas", kept across scene loads.
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf::eng {
class SqlitePrefs;
}

namespace wf::program {

class StoreNotice : public Component {
 public:
  static constexpr float kShownSeconds = 8.0f;
  void show(const std::string& message);
  void hide();
  void update() override;
  const std::string& message() const { return message_; }

 private:
  float left_ = 0;  // real seconds: a paused game must not keep the banner up forever
  std::string message_;
};

// Builds the banner's canvas in the running engine and routes the store's notices to it;
// `startup` (the store's message at opening, when not empty) is shown at once.
StoreNotice& attachStoreNotice(Engine& engine, eng::SqlitePrefs& store, const std::string& startup);

}  // namespace wf::program
