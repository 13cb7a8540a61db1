/*
 * Puts the store's messages on a banner that starts hidden. attachStoreNotice builds the objects
 * and gives the store a callback into show, which fills in the text and starts a countdown; update
 * runs it down, and both its end and the OK button finish in hide.
 */
#include "app/store_notice.h"

#include "engine/store/sqlite_prefs.h"
#include "platform/ui.h"
#include "scenes/ui_build.h"

namespace wf::program {

namespace {

constexpr int kCanvasOrder = 100;  // above the game's canvases and the ads
constexpr Vec2 kBannerAt{640, 62}, kBannerSize{960, 100};
constexpr Color kBannerColor{0.55f, 0.12f, 0.1f, 0.95f};

}  // namespace

void StoreNotice::show(const std::string& message) {
  message_ = message;
  // A message arriving while the banner is up replaces the text and starts the full time again.
  left_ = kShownSeconds;
  SceneObject* banner = object().findChild("Banner");
  if (!banner) return;
  if (SceneObject* text = banner->findChild("Message"))
    if (auto* t = text->get<Text>()) t->text = message;
  banner->setActive(true);
  gameLog().line("Store notice: " + message);
}

void StoreNotice::hide() {
  left_ = 0;
  if (SceneObject* banner = object().findChild("Banner")) banner->setActive(false);
}

void StoreNotice::update() {
  if (left_ <= 0) return;
  left_ -= gameClock().unscaledDeltaTime();
  if (left_ <= 0) hide();
}

StoreNotice& attachStoreNotice(Engine& engine, eng::SqlitePrefs& store, const std::string& startup) {
  SceneObject& root = engine.create("StoreNoticeCanvas");
  root.add<Canvas>().order = kCanvasOrder;
  auto& notice = root.add<StoreNotice>();
  SceneObject& banner = scenes::picture(root, "Banner", kBannerAt, kBannerSize, "panel", kBannerColor);
  // The banner catches taps, so a tap meant for it does not reach the game below.
  banner.get<UiRect>()->hitTarget = true;
  // The text spans x 180 to 1000 and the button starts at 1015, so a long message stays clear of
  // it.
  scenes::label(banner, "Message", kBannerAt - Vec2(50, 0), kBannerSize - Vec2(140, 16), "", 22,
                kWhite, TextAlign::Left);
  CompRef<StoreNotice> ref = root.getRef<StoreNotice>();
  scenes::directButton(banner, "OkButton", kBannerAt + Vec2(kBannerSize.x / 2 - 60, 0), Vec2(90, 56),
                       "OK", "closestorenotice", [ref] {
                         if (StoreNotice* n = ref.get()) n->hide();
                       });
  banner.setActive(false);
  engine.keepAcrossLoads(root);
  // The callback can outlive the component, so it goes through the checked reference.
  store.setNotice([ref](const std::string& message) {
    if (StoreNotice* n = ref.get()) n->show(message);
  });
  // Comes after setActive(false), which would otherwise hide the startup message again.
  if (!startup.empty()) notice.show(startup);
  return notice;
}

}  // namespace wf::program
