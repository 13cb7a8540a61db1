#include "tests/reliability/game_probe.h"

#include "app/script_runner.h"
#include "app/ui_survey.h"
#include "engine/store/sqlite_prefs.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "screens/button_transition.h"
#include "screens/screen_manager.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace wf::test::probe {

namespace {

// A press plays its look for 0.2 s and runs its command 0.15 s later; popups that follow a
// result come after a few tenths more.
constexpr int kSettleFrames = 45;
constexpr int kMaxLoadingFrames = 900;

void visitVisible(SceneObject& obj, const std::function<void(SceneObject&)>& fn) {
  if (!obj.activeSelf() || obj.destroying()) return;
  fn(obj);
  for (auto& c : obj.children()) visitVisible(*c, fn);
}

bool loading(Harness& h) {
  for (const std::string& s : program::visibleScreens(h.engine()))
    if (s == "LoadingPanel") return true;
  return h.currentScreen() == "LoadingPanel";
}

bool nothingToPress(Harness& h) {
  for (const auto& b : program::visibleButtons(h.engine()))
    if (b.interactable) return false;
  return true;
}

// A layer meant to cover the whole window (a dim, a backdrop, the loading slide).
bool fullScreenLayer(const UiRect& r) {
  return r.size.x >= kCanvasWidth - 1 || r.size.y >= kCanvasHeight - 1;
}

}  // namespace

const Sets& richProfile() {
  static const Sets sets = {
      {"TOTAL_COIN_KEY", "100000"}, {"TOTAL_SCORE_KEY", "5000"}, {"Energy", "7"},
      {"BulletStock", "100"},       {"Bag", "100"},              {"BagCapacity", "100"},
      {"Index", "3"},               {"Bag1", "1"},               {"Ammo", "5"},
      {"LastLevelUnlocked", "11"},  {"WaveIndex", "0"},          {"LastStateUnlocked", "26"},
      {"StateIndex", "1"},          {"Map1Unlocked", "1"},       {"Map2Unlocked", "1"},
      {"Weapon1Unlocked", "1"},     {"Weapon2Unlocked", "1"},    {"WeaponIndex", "0"},
      {"SpinnerGame", "5"},         {"BoardGame", "5"},          {"BalloonGame", "5"},
      {"Claimed", "1"},             {"Music", "1.0"},            {"Sound", "1.0"},
      {"SelectedBagIndex", "-1"},   {"RateUs", "1"},             {"Share", "1"},
  };
  return sets;
}

std::vector<std::string> gameScenes(Engine& engine) {
  std::vector<std::string> out;
  for (const char* s : {"MainMenu", "WaveMode", "InfinityMode"})
    if (engine.hasScene(s)) out.push_back(s);
  return out;
}

std::vector<std::string> gameScenes() {
  Harness h;
  return gameScenes(h.engine());
}

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : fallback;
}

std::string profileText(Prefs& prefs) {
  std::ostringstream out;
  if (auto* store = dynamic_cast<eng::SqlitePrefs*>(&prefs))
    for (const std::string& k : store->keys()) out << k << "=" << program::formatPref(prefs, k) << "\n";
  return out.str();
}

std::string placeOf(Harness& h) {
  std::string out = h.engine().activeSceneName() + " |";
  for (const std::string& s : program::visibleScreens(h.engine())) out += " " + s;
  return out + " | " + h.currentScreen();
}

std::string screenText(Harness& h) {
  std::ostringstream out;
  out << placeOf(h) << "\nstarted=" << ScreenManager::Started
      << " scale=" << h.engine().clock().timeScale() << "\n";
  // A zoom or a scope changes only what the cameras see.
  h.engine().forEachObject([&](SceneObject& o) {
    if (auto* c = o.get<Camera>(); c && o.visible() && c->enabled())
      out << "camera " << o.path() << " fov=" << c->fieldOfView << "\n";
  });
  for (SceneObject* canvas : program::canvasesTopFirst(h.engine()))
    visitVisible(*canvas, [&](SceneObject& o) {
      out << o.path();
      if (auto* t = o.get<Text>()) out << " text=" << t->text;
      if (auto* i = o.get<Image>()) out << " sprite=" << i->sprite.name << " fill=" << i->fillAmount;
      if (auto* b = o.get<Button>()) out << " on=" << b->interactable;
      if (auto* bt = o.get<ButtonTransition>()) out << " locked=" << bt->locked;
      if (auto* s = o.get<Slider>()) out << " value=" << s->value;
      out << "\n";
    });
  return out.str();
}

namespace {

// The window shapes a phone or a tablet gives the canvas, 720 canvas pixels high.
struct Shape {
  const char* name;
  float width;
};
constexpr Shape kShapes[] = {{"16:9", 1280}, {"20:9", 1600}, {"4:3", 960}};

void layoutOn(Harness& h, const Shape& shape, std::vector<std::string>& out) {
  const Vec2 margin = uiInput().view().margin();
  const Vec2 lo{-margin.x, -margin.y}, hi{kCanvasWidth + margin.x, kCanvasHeight + margin.y};
  constexpr float kSlack = 1.0f;
  const std::string on = std::string(" (") + shape.name + ")";
  for (SceneObject* canvas : program::canvasesTopFirst(h.engine()))
    visitVisible(*canvas, [&](SceneObject& o) {
      auto* r = o.get<UiRect>();
      if (!r || &o == canvas || fullScreenLayer(*r)) return;
      const UiBox box = uiPlacement(o);
      if (box.min().x < lo.x - kSlack || box.min().y < lo.y - kSlack ||
          box.max().x > hi.x + kSlack || box.max().y > hi.y + kSlack)
        out.push_back("outside the window: " + program::scriptPath(o) + on);
    });
  // The buttons a player can reach now: those of the topmost screen or popup of "Canvas".
  if (SceneObject* top = program::topOfCanvas(h.engine()))
    visitVisible(*top, [&](SceneObject& o) {
      Button* b = o.get<Button>();
      if (!b || !b->interactable || program::reachableByTap(o)) return;
      SceneObject* over = uiInput().hit(program::tapPoint(o));
      out.push_back("covered: " + program::scriptPath(o) + " under " +
                    (over ? program::scriptPath(*over) : std::string("nothing hit")) + on);
    });
}

}  // namespace

std::vector<std::string> layoutProblems(Harness& h) {
  std::vector<std::string> out;
  const UiView before = uiInput().view();
  for (const Shape& shape : kShapes) {
    UiView view;
    view.width = shape.width;
    view.height = kCanvasHeight;
    uiInput().setView(view);
    layoutOn(h, shape, out);
  }
  uiInput().setView(before);
  return out;
}

void settle(Harness& h) {
  h.step(kSettleFrames);
  // A loading screen, a splash or a slide is waited out: a player cannot do anything there.
  for (int i = 0; i < kMaxLoadingFrames && (loading(h) || nothingToPress(h)); ++i) h.step();
  // The new scene's own start (a splash, a slide in) gets its frames too.
  h.step(kSettleFrames / 3);
}

}  // namespace wf::test::probe
