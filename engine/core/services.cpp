// Where the engine's parts plug in, and the harmless built-ins used until they do.
#include "engine/core/services.h"

#include "engine/core/memory_prefs.h"
#include "platform/ads.h"
#include "platform/analytics.h"

#include <algorithm>
#include <climits>
#include <unistd.h>

namespace wf {

namespace {

// Borrowed pointers, read afresh on every accessor call: installing null brings the built-in back
// at once. g_drawer alone has no built-in, so drawer() can return null.
Prefs* g_prefs = nullptr;
Physics* g_physics = nullptr;
Physics2D* g_physics2d = nullptr;
AppServices* g_app = nullptr;
Ads* g_ads = nullptr;
Analytics* g_analytics = nullptr;
eng::FrameDrawer* g_drawer = nullptr;

// Built on first call, so a stepper added during static initialisation of another file still finds
// a constructed list.
std::vector<eng::PhysicsStepper*>& stepperList() {
  static std::vector<eng::PhysicsStepper*> list;
  return list;
}

class NullPhysics : public Physics {
 public:
  std::optional<RayHit> raycast(Vec3, Vec3, float) override { return std::nullopt; }
};

class NullPhysics2D : public Physics2D {
 public:
  std::optional<RayHit2D> raycast(Vec2, Vec2, float) override { return std::nullopt; }
};

// A network that starts and never fills.
class NoAds : public Ads {
 public:
  // Calls back before it returns, so the caller's state must be ready by then.
  void initialize(std::function<void()> done) override {
    if (done) done();
  }
  void requestBanner(const std::string&, const AdRequest&) override {}
  void showBanner() override {}
  void hideBanner() override {}
  void requestInterstitial(const std::string&, const AdRequest&) override {}
  bool interstitialLoaded() const override { return false; }
  void showInterstitial() override {}
  void requestRewarded(const std::string&, const AdRequest&) override {}
  bool rewardedLoaded() const override { return false; }
  void showRewarded() override {}
};

class NoAnalytics : public Analytics {
 public:
  void setCollectionEnabled(bool) override {}
  void logEvent(const std::string&, const std::string&, int) override {}
};

}  // namespace

// Values written before a store is installed stay in the fallback; installPrefs only swaps the
// pointer and copies nothing across.
Prefs& prefs() {
  static eng::MemoryPrefs fallback;
  return g_prefs ? *g_prefs : fallback;
}

Physics& physics() {
  static NullPhysics fallback;
  return g_physics ? *g_physics : fallback;
}

Physics2D& physics2d() {
  static NullPhysics2D fallback;
  return g_physics2d ? *g_physics2d : fallback;
}

AppServices& app() { return g_app ? *g_app : eng::builtinApp(); }

Ads& ads() {
  static NoAds none;
  return g_ads ? *g_ads : none;
}
void setAds(Ads* a) { g_ads = a; }

Analytics& analytics() {
  static NoAnalytics none;
  return g_analytics ? *g_analytics : none;
}
void setAnalytics(Analytics* a) { g_analytics = a; }

namespace eng {

void installPrefs(Prefs* p) { g_prefs = p; }
void installPhysics(Physics* p) { g_physics = p; }
void installPhysics2D(Physics2D* p) { g_physics2d = p; }
void installApp(AppServices* a) { g_app = a; }
void installDrawer(FrameDrawer* d) { g_drawer = d; }
FrameDrawer* drawer() { return g_drawer; }

// Null and repeated pointers are ignored, so a stepper is listed once, in order of first adding.
void addStepper(PhysicsStepper* s) {
  auto& l = stepperList();
  if (s && std::find(l.begin(), l.end(), s) == l.end()) l.push_back(s);
}

// Later entries move down one place. The list holds raw pointers, so a stepper has to be removed
// before it is destroyed.
void removeStepper(PhysicsStepper* s) { std::erase(stepperList(), s); }

// The live list, not a copy: adding during a walk can invalidate iterators, which is why
// replaceScene goes by index.
const std::vector<PhysicsStepper*>& steppers() { return stepperList(); }

RecordingApp& builtinApp() {
  static RecordingApp a;
  return a;
}

bool RecordingApp::openUrl(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    if (Engine* e = Engine::current()) e->log().error("openUrl: refused " + url + ".");
    return false;
  }
  // Nothing is opened; true means the address was accepted and recorded.
  openedUrls.push_back(url);
  return true;
}

std::string RecordingApp::dataFolder() const {
  char buf[PATH_MAX];
  if (!getcwd(buf, sizeof buf)) return ".";
  // The trim stops at one character, so the root "/" stays as it is instead of becoming empty.
  std::string dir = buf;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace eng
}  // namespace wf
