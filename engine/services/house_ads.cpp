/*
 * Plays the part of an ads network inside the game: ad requests become timed loads, and shown ads
 * become overlays on one canvas built in code. HouseAdDirector calls tick() each frame, which runs
 * down the start-up and load waits, reports results through notify(), and ends a full-screen ad
 * when its time is up. open() and closeFullScreen() are the two ends of a full-screen showing, and
 * showing_ lets just one run at a time. What is on screen follows from the slots, bannerWanted_
 * and showing_, so code that changes them calls refreshViews() afterwards.
 */
#include "engine/services/house_ads.h"

#include "engine/services/stand_in_ui.h"
#include "platform/ui.h"

#include <cmath>

namespace wf::eng {

namespace {

using namespace standin;

// What the house ads advertise: the game's own features.
struct Feature {
  const char* title;
  const char* line;
  const char* icon;
  const char* link;  // what "Show me in the game" asks the game to open
};
// The order here is the order of rotation. The banner starts at the first entry, while open()
// advances feature_ before using it, so the first full-screen ad starts from the second. The links
// must be ones the setShowMe callback understands.
constexpr Feature kFeatures[] = {
    {"The jungle is calling", "26 endless states: every duck you drop adds time to the clock.",
     "icon_jungle", "jungle"},
    {"Spin the wheel every day", "A free spin daily: coins, energy, cartridges and upgrades.",
     "icon_wheel", "minigames"},
    {"Upgrade your guns", "Grip, range, magazine and recoil: a sharper gun for every wave.",
     "icon_gun2", "guns"},
    {"Four mini-games", "Balloons, boards, a spinner and 2D ducks pay coins and prizes.",
     "icon_board", "minigames"},
    {"A second gun", "The Marsh Repeater: a bigger magazine and less recoil, from wave 5.",
     "icon_gun2", "second_gun"},
};
constexpr int kFeatureCount = sizeof kFeatures / sizeof kFeatures[0];

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Vec2 kPanel{860, 500};

// Runs the stand-in from the frame loop, with real seconds: the game clock stands still while a
// full-screen ad is up.
class HouseAdDirector : public Component {
 public:
  explicit HouseAdDirector(HouseAds* ads) : ads_(ads) {}
  void update() override { ads_->tick(gameClock().unscaledDeltaTime()); }

 private:
  // Not owned. The canvas outlives scene loads, so this pointer is used for as long as the
  // director is updated.
  HouseAds* ads_;
};

// Does nothing when the path or its Text is not there, so callers need not check that a view has
// the part.
void setText(SceneObject& view, const std::string& path, const std::string& words) {
  if (SceneObject* o = view.findPath(path))
    if (Text* t = o->get<Text>()) t->text = words;
}

void buildBanner(SceneObject& root, HouseAds& ads) {
  // A slim strip: the menus keep their bottom rows above it.
  constexpr float kHeight = 48, y = kCanvasHeight - kHeight / 2;
  // The strip starts with empty words and hidden; refreshViews() fills it in as it comes up. y is
  // the strip's centre, 24 above the canvas's bottom edge, so a height of 48 ends exactly on that
  // edge.
  SceneObject& b = button(root, "banner", Vec2(kCentre.x, y), Vec2(kCanvasWidth, kHeight), "",
                          "AdClick", [&ads] { ads.bodyPressed(); }, "");
  b.get<Image>()->color = Color{0.16f, 0.07f, 0.3f, 0.97f};
  box(b, "TagBox", Vec2(60, y), Vec2(60, 30), "", kGold, false);
  text(b, "Tag", Vec2(60, y - 1), Vec2(60, 30), "AD", 18, kBlack, true);
  box(b, "Icon", Vec2(125, y), Vec2(38, 38), "icon_duck", kWhite, false);
  text(b, "Title", Vec2(370, y - 1), Vec2(400, 36), "", 22, kGold, true, TextAlign::Left);
  text(b, "Line", Vec2(915, y - 1), Vec2(650, 36), "", 19, kWhite, false, TextAlign::Left);
  b.setActive(false);
}

// The parts both full-screen ads share: the dim that holds the pointer, the panel, the
// feature, the close button and the countdown.
SceneObject& buildFullScreen(SceneObject& root, const std::string& name, const std::string& tag,
                             bool clickable, HouseAds& ads) {
  SceneObject& v = box(root, name, kCentre, Vec2(kCanvasWidth, kCanvasHeight), "", kDim, true);
  // Only the interstitial's body is a button. On a rewarded ad a stray press on the panel has no
  // action, so it cannot cost the player the reward.
  SceneObject& body =
      clickable ? button(v, "Body", kCentre, kPanel, "", "AdClick", [&ads] { ads.bodyPressed(); },
                         "panel")
                : box(v, "Body", kCentre, kPanel, "panel", kWhite, true);
  float top = kCentre.y - kPanel.y / 2;
  box(body, "TagBox", Vec2(kCentre.x - kPanel.x / 2 + 90, top + 40), Vec2(140, 36), "", kGold,
      false);
  text(body, "Tag", Vec2(kCentre.x - kPanel.x / 2 + 90, top + 39), Vec2(140, 36), tag, 20,
       kBlack, true);
  box(body, "Icon", Vec2(kCentre.x, top + 150), Vec2(130, 130), "icon_duck", kWhite, false);
  text(body, "Title", Vec2(kCentre.x, top + 260), Vec2(760, 60), "", 46, kGold, true);
  text(body, "Line", Vec2(kCentre.x, top + 325), Vec2(780, 50), "", 26, kWhite);
  button(v, "Close", Vec2(kCentre.x + kPanel.x / 2 - 44, top + 44), Vec2(64, 64), "X", "AdClose",
         [&ads] { ads.closePressed(); }, "round");
  // Returns the body, not the whole view, because callers add their own parts to it. They reach
  // the view to hide it through the body's parent.
  return body;
}

void buildInterstitial(SceneObject& root, HouseAds& ads) {
  SceneObject& body = buildFullScreen(root, "interstitial", "AD", true, ads);
  float bottom = kCentre.y + kPanel.y / 2;
  // The child names are looked up again by path: open() switches "Body/ShowMe" on or off and
  // tick() writes "Body/Countdown". Renaming one here silently stops that update.
  button(body, "ShowMe", Vec2(kCentre.x, bottom - 95), Vec2(420, 64), "Show me in the game",
         "AdShowMe", [&ads] { ads.showMePressed(); }, "button");
  text(body, "Countdown", Vec2(kCentre.x, bottom - 32), Vec2(400, 30), "", 20,
       Color{0.8f, 0.8f, 0.85f, 1});
  body.parentPtr()->setActive(false);
}

void buildRewarded(SceneObject& root, HouseAds& ads) {
  SceneObject& body = buildFullScreen(root, "rewarded", "REWARDED", false, ads);
  float bottom = kCentre.y + kPanel.y / 2;
  box(body, "Track", Vec2(kCentre.x, bottom - 100), Vec2(600, 26), "bar",
      Color{0.2f, 0.2f, 0.25f, 1}, false);
  SceneObject& fill = box(body, "Fill", Vec2(kCentre.x, bottom - 100), Vec2(600, 26), "bar",
                          kAccent, false);
  // The bar starts empty and tick() sets it to the share of time passed: 2 s of the 5 s gives 0.4.
  fill.get<Image>()->filled = true;
  fill.get<Image>()->fillAmount = 0;
  text(body, "Countdown", Vec2(kCentre.x, bottom - 50), Vec2(600, 36), "", 28, kWhite, true);
  body.parentPtr()->setActive(false);
}

}  // namespace

// The canvas's buttons and director keep pointing at this object, so the canvas is switched off as
// the object goes.
HouseAds::~HouseAds() {
  if (SceneObject* c = canvas_.get()) c->setActive(false);
}

// Builds the canvas on first need and hands back the same one afterwards, or builds a new one if
// the old object is gone. Null without a running engine, so callers check the result.
SceneObject* HouseAds::canvas() {
  if (SceneObject* c = canvas_.get()) return c;
  if (!Engine::current()) return nullptr;
  SceneObject& root = engine().create("AdCanvas");
  root.add<Canvas>().order = kCanvasOrder;
  root.add<HouseAdDirector>(this);
  buildBanner(root, *this);
  buildInterstitial(root, *this);
  buildRewarded(root, *this);
  engine().keepAcrossLoads(root);
  canvas_ = root.ref();
  return &root;
}

// The callback runs from a later tick(), not inside this call. A second call before then replaces
// the callback and starts the wait again.
void HouseAds::initialize(std::function<void()> done) {
  canvas();
  initDone_ = std::move(done);
  initWait_ = kInitSeconds;
}

void HouseAds::load(Slot& slot, const std::string& unitId) {
  canvas();
  slot.state = State::Loading;
  slot.wait = kLoadSeconds;
  // A unit counts as a test unit when its id begins with "test": "test_a" does, "my_test" does
  // not.
  slot.test = unitId.rfind("test", 0) == 0;
}

void HouseAds::requestBanner(const std::string& unitId, const AdRequest&) {
  // As a network's banner view does, a new banner shows once it has loaded unless hidden.
  load(banner_, unitId);
  bannerWanted_ = true;
  // A banner already on screen goes back to Loading here, so the strip disappears until the new
  // load finishes.
  refreshViews();
}

void HouseAds::showBanner() {
  bannerWanted_ = true;
  refreshViews();
}

void HouseAds::hideBanner() {
  bannerWanted_ = false;
  refreshViews();
}

void HouseAds::destroyBanner() {
  // Clearing the slot also drops a load under way: tickLoad() passes over a slot in state None, so
  // no event follows.
  banner_ = {};
  bannerWanted_ = false;
  refreshViews();
}

void HouseAds::requestInterstitial(const std::string& unitId, const AdRequest&) {
  // A new load would overwrite the Showing state of the ad on screen. Requests made meanwhile are
  // dropped, not queued.
  if (showing_ == Showing::Interstitial) return;
  load(interstitial_, unitId);
}

void HouseAds::destroyInterstitial() {
  if (showing_ != Showing::Interstitial) interstitial_ = {};
}

void HouseAds::requestRewarded(const std::string& unitId, const AdRequest&) {
  if (showing_ == Showing::Rewarded) return;
  load(rewarded_, unitId);
}

void HouseAds::showInterstitial() {
  // interstitialLoaded() includes the frequency cap, so a loaded ad that is held back stays loaded
  // for a later call. Rewarded ads have no such cap.
  if (interstitialLoaded() && showing_ == Showing::None) open(Showing::Interstitial);
}

void HouseAds::showRewarded() {
  if (rewarded_.state == State::Loaded && showing_ == Showing::None) open(Showing::Rewarded);
}

// Callers have checked that the slot is loaded and that nothing else is showing. The words are
// filled in and the clock stopped before the Opened event goes out, so listeners find the ad fully
// up.
void HouseAds::open(Showing what) {
  Slot& slot = what == Showing::Interstitial ? interstitial_ : rewarded_;
  slot.state = State::Showing;
  showing_ = what;
  shownFor_ = 0;
  feature_ = (feature_ + 1) % kFeatureCount;
  // An interstitial advertises a feature the game can open from where the player is now;
  // where it can open none (a hunt loading), the ad has no "Show me in the game".
  bool canShow = false;
  if (what == Showing::Interstitial && showMe_)
    for (int i = 0; i < kFeatureCount && !canShow; ++i) {
      // Tries the features in turn from the next one, wrapping round, and with go false the
      // callback is only asked. If feature_ was 4 it becomes 0; should "jungle" be refused, 1 is
      // tried. When all are refused, feature_ stays at the first one tried.
      int f = (feature_ + i) % kFeatureCount;
      if (showMe_(kFeatures[f].link, false)) canShow = true, feature_ = f;
    }
  if (SceneObject* c = canvas())
    if (SceneObject* v = c->findChild(what == Showing::Interstitial ? "interstitial" : "rewarded")) {
      fillContent(*v, "Body/", feature_);
      if (SceneObject* call = v->findPath("Body/ShowMe")) call->setActive(canShow);
      setText(*v, "Body/Tag", what == Showing::Interstitial ? (slot.test ? "TEST AD" : "AD")
                                                           : (slot.test ? "TEST AD" : "REWARDED"));
    }
  if (pause_) {
    savedScale_ = gameClock().timeScale();
    gameClock().setTimeScale(0);
  }
  refreshViews();
  notify(what == Showing::Interstitial ? AdEvent::InterstitialOpened : AdEvent::RewardedOpened);
}

void HouseAds::fillContent(SceneObject& view, const std::string& prefix, int feature) {
  // The index must lie within kFeatures; both callers wrap it with kFeatureCount. The prefix is
  // "Body/" for the full-screen views and empty for the banner, whose parts are its direct
  // children.
  const Feature& f = kFeatures[feature];
  setText(view, prefix + "Title", f.title);
  setText(view, prefix + "Line", f.line);
  if (SceneObject* icon = view.findPath(prefix + "Icon"))
    if (Image* img = icon->get<Image>()) img->sprite = Sprite{f.icon};
}

void HouseAds::closeFullScreen(bool rewardEarned) {
  Showing was = showing_;
  if (was == Showing::None) return;
  (was == Showing::Interstitial ? interstitial_ : rewarded_) = {};
  // The slot and showing_ are cleared before any event goes out, so a listener can request or show
  // the next ad from inside the callback.
  showing_ = Showing::None;
  // The saved speed returns only if the clock is still stopped; a speed set by other code since
  // the last tick is left alone.
  if (pause_ && gameClock().timeScale() == 0) gameClock().setTimeScale(savedScale_);
  refreshViews();
  if (was == Showing::Rewarded) {
    // Earned comes before closed, so a listener that settles up on closing already knows of the
    // reward.
    if (rewardEarned) notify(AdEvent::RewardedEarned, {}, {"reward", 1});
    notify(AdEvent::RewardedClosed);
  } else {
    // The gap restarts before the event, so a listener asking interstitialLoaded() already gets
    // the capped answer.
    sinceInterstitial_ = 0;
    notify(AdEvent::InterstitialClosed);
  }
}

void HouseAds::closePressed() { closeFullScreen(false); }

void HouseAds::showMePressed() {
  if (showing_ != Showing::Interstitial) return;
  // Copied before closing: a listener to the events below may open a rewarded ad, and that moves
  // feature_.
  const std::string link = kFeatures[feature_].link;
  // A click as any other on the ad; then, instead of a store page, the game's own screen.
  notify(AdEvent::InterstitialLeftApplication);
  closeFullScreen(false);
  if (showMe_) showMe_(link, true);
}

void HouseAds::bodyPressed() {
  if (showing_ == Showing::Interstitial) {
    // The player followed the ad: on a phone the store or a browser would open now.
    notify(AdEvent::InterstitialLeftApplication);
    closeFullScreen(false);
  } else if (showing_ == Showing::None && bannerVisible()) {
    notify(AdEvent::BannerOpened);
    notify(AdEvent::BannerLeftApplication);
  }
}

bool HouseAds::bannerVisible() const {
  return bannerWanted_ && banner_.state == State::Loaded && showing_ == Showing::None;
}

void HouseAds::refreshViews() {
  // Uses the canvas only if there is one; a refresh never builds it.
  SceneObject* c = canvas_.get();
  if (!c) return;
  if (SceneObject* b = c->findChild("banner")) {
    // The words change only when the strip goes from hidden to shown, so repeated refreshes do not
    // flick through the features.
    bool on = bannerVisible();
    // Each time the strip comes up it shows the next feature.
    if (on && !b->activeSelf()) fillContent(*b, "", bannerFeature_++ % kFeatureCount);
    b->setActive(on);
  }
  if (SceneObject* i = c->findChild("interstitial")) i->setActive(showing_ == Showing::Interstitial);
  if (SceneObject* r = c->findChild("rewarded")) r->setActive(showing_ == Showing::Rewarded);
}

void HouseAds::tickLoad(Slot& slot, AdEvent loaded, AdEvent failed) {
  if (slot.state != State::Loading) return;
  if (slot.wait > 0) return;
  if (networkUp_) {
    // The state is set before the event, so a listener may show the ad straight away.
    slot.state = State::Loaded;
    notify(loaded);
  } else {
    slot.state = State::Failed;
    notify(failed, "No network: ads are off (--ads off).");
  }
}

void HouseAds::holdClock() {
  // Something under the ad (a scene that just started) may have set the clock going again.
  if (!pause_ || showing_ == Showing::None) return;
  float s = gameClock().timeScale();
  if (s != 0) {
    // The newest speed wins: if a scene sets the clock to 1 under the ad, 1 is what closing brings
    // back.
    savedScale_ = s;
    gameClock().setTimeScale(0);
  }
}

void HouseAds::tick(double dt) {
  runSeconds_ += dt;
  // Stands still while an interstitial is up; closeFullScreen() then sets it to 0, so the gap is
  // measured from the close.
  if (showing_ != Showing::Interstitial) sinceInterstitial_ += dt;
  // A negative wait means nothing is pending. Both the wait and the callback are reset before the
  // call, so the callback may itself call initialize() again.
  if (initWait_ >= 0 && (initWait_ -= dt) < 0) {
    initWait_ = -1;
    if (auto done = std::exchange(initDone_, nullptr)) done();
  }
  // All waits are run down before any load is settled, so a request made by a load listener keeps
  // its full delay.
  for (Slot* s : {&banner_, &interstitial_, &rewarded_})
    if (s->state == State::Loading) s->wait -= dt;
  // Compared again after the loads, so the views are refreshed here only when the strip must
  // appear or go.
  bool bannerBefore = bannerVisible();
  tickLoad(banner_, AdEvent::BannerLoaded, AdEvent::BannerFailed);
  tickLoad(interstitial_, AdEvent::InterstitialLoaded, AdEvent::InterstitialFailed);
  tickLoad(rewarded_, AdEvent::RewardedLoaded, AdEvent::RewardedFailed);
  if (bannerVisible() != bannerBefore) refreshViews();
  if (showing_ == Showing::None) return;
  holdClock();
  shownFor_ += dt;
  SceneObject* c = canvas_.get();
  if (showing_ == Showing::Interstitial) {
    double left = kInterstitialSeconds - shownFor_;
    if (c)
      if (SceneObject* v = c->findChild("interstitial"))
        setText(*v, "Body/Countdown", "Closes in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, left)))) + " s");
    if (left <= 0) closeFullScreen(false);
  } else {
    double left = kRewardedSeconds - shownFor_;
    if (c)
      if (SceneObject* v = c->findChild("rewarded")) {
        setText(*v, "Body/Countdown",
                left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                         : "Reward earned!");
        if (SceneObject* f = v->findPath("Body/Fill"))
          f->get<Image>()->fillAmount = static_cast<float>(std::min(1.0, shownFor_ / kRewardedSeconds));
      }
    // The only place that passes true: the reward depends on the full time having run.
    if (left <= 0) closeFullScreen(true);
  }
}

}  // namespace wf::eng
