// The way on, over the result screens' read-outs: the road of the twelve waves or the 26 states
// with the hunt's place on it, the kills against the target after a failure, and the coins a
// pass banked counting up.
#include "hunt/hunt_controller.h"
#include "profile/profile_keys.h"
#include "scenes/hunt_scene.h"
#include "scenes/ui_build.h"
#include "screens/screen_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
// The two rows between a result window's title and its read-outs; a failure's sit lower,
// under the line that says why it was lost.
constexpr float kPassRows[] = {206, 254}, kFailureRows[] = {222, 262};
constexpr Color kSlotColor{0.15f, 0.16f, 0.18f, 0.9f};
constexpr Color kPassedGreen{0.45f, 0.85f, 0.35f, 1};
constexpr Color kShortfall{1.0f, 0.55f, 0.3f, 1};

// Where a result stands on the road, as 0-based levels.
struct RoadMarks {
  int passed = 0;    // the levels before this one are passed
  int played = -1;   // the level the result is about
  int ahead = -1;    // the level the road goes on with; -1 at its end
  bool won = false;  // the played level fills in as the screen opens
};

// The road's pips: the passed ones lit, the one just passed filling in as the screen opens,
// the one ahead breathing in gold; its caption names the level the result is about.
class LevelRoad : public Component {
 public:
  std::vector<ObjectRef> pips;
  Vec2 pipSize{0};
  std::function<RoadMarks()> marks;
  CompRef<Text> caption;
  std::string levelName;  // "Wave" or "State"
  int firstNumber = 1;    // what the 0-based level 0 is called

  void onEnable() override { age_ = 0; }
  void update() override {
    age_ += gameClock().unscaledDeltaTime();
    const RoadMarks m = marks ? marks() : RoadMarks{};
    const float fill = std::min(1.0f, age_ / kFillTime);
    // The breath settles at its height after a few breaths and the screen stands still: a still
    // screen is drawn from the kept layer, a breathing one anew every frame.
    const float breath = age_ < kBreathEnd ? 0.8f + 0.2f * std::sin(age_ * kBreathRate) : 1.0f;
    for (int i = 0; i < static_cast<int>(pips.size()); ++i) {
      Image* img = pips[i] ? pips[i]->get<Image>() : nullptr;
      if (!img) continue;
      const bool filling = m.won && i == m.played;
      img->filled = filling;
      img->fillAmount = filling ? fill : 1.0f;
      const bool ahead = i == m.ahead;
      if (ahead) img->color = Color{kGold.r, kGold.g, kGold.b, breath};
      else if (i < m.passed || filling) img->color = kPassedGreen;
      else img->color = kSlotColor;
      // The one ahead swells a little with its breath, so it reads as the place to go.
      if (UiRect* r = pips[i]->get<UiRect>())
        r->size.y = pipSize.y * (ahead ? 1.0f + 1.25f * (breath - 0.6f) : 1.0f);
    }
    Text* t = caption.get();
    if (!t || m.played < 0) return;
    const std::string line = levelName + " " + std::to_string(m.played + firstNumber);
    if (t->text != line) t->text = line;
  }

 private:
  static constexpr float kFillTime = 0.8f;
  static constexpr float kBreathRate = 4.0f;  // radians a second
  // The fourth peak of the breath.
  static constexpr float kBreathEnd = (0.5f + 3 * 2) * 3.14159265f / kBreathRate;
  float age_ = 0;
};

// A figure counting up from nothing as its screen opens, with a bar filling beside it when
// it has one.
class CountUp : public Component {
 public:
  std::function<int()> final;
  std::function<int()> whole;  // what fills the bar; none without a bar
  std::function<std::string(int)> format;
  CompRef<Text> shown;
  CompRef<Image> bar;
  ObjectRef group;  // with a bar: shown only while there is a whole to fill

  void onEnable() override { age_ = 0; }
  void update() override {
    age_ += gameClock().unscaledDeltaTime();
    if (SceneObject* g = group.get()) {
      const bool any = whole && whole() > 0;
      if (g->activeSelf() != any) g->setActive(any);
      if (!any) return;
    }
    const float t = std::min(1.0f, age_ / kCountTime);
    const float eased = 1 - (1 - t) * (1 - t);
    const int end = final ? final() : 0;
    const int now = static_cast<int>(std::lround(end * eased));
    if (Text* out = shown.get()) {
      const std::string text = format ? format(now) : std::to_string(now);
      if (out->text != text) out->text = text;
    }
    if (Image* b = bar.get()) {
      const int of = whole ? whole() : 0;
      b->fillAmount = of > 0 ? std::clamp(static_cast<float>(now) / of, 0.0f, 1.0f) : 0.0f;
    }
  }

 private:
  static constexpr float kCountTime = 1.0f;
  float age_ = 0;
};

int valueOf(const CompRef<Text>& ref) {
  const Text* t = ref.get();
  if (!t) return 0;
  int v = 0;
  std::from_chars(t->text.data(), t->text.data() + t->text.size(), v);
  return v;
}

// One road's shape: how many levels, in how many rows, and what it says of the result.
struct RoadShape {
  int levels, rows;
  Vec2 pip;
  float gap;
  std::string levelName;
  int firstNumber;
  std::function<RoadMarks()> marks;
};

// The caption on the left and the pips beside it, centred on the window at height `y`.
void buildRoad(SceneObject& s, const RoadShape& shape, float y) {
  constexpr float kCaptionWidth = 120, kCaptionGap = 14;
  const int perRow = (shape.levels + shape.rows - 1) / shape.rows;
  const float roadWidth = perRow * shape.pip.x + (perRow - 1) * shape.gap;
  const float left = kCentre.x - (kCaptionWidth + kCaptionGap + roadWidth) / 2;
  const float roadLeft = left + kCaptionWidth + kCaptionGap;
  LevelRoad& road = s.add<LevelRoad>();
  road.marks = shape.marks;
  road.pipSize = shape.pip;
  road.levelName = shape.levelName;
  road.firstNumber = shape.firstNumber;
  road.caption = label(s, "RoadCaption", Vec2(left + kCaptionWidth / 2, y),
                       Vec2(kCaptionWidth, 36), "", 26, kGold, TextAlign::Right, true)
                     .getRef<Text>();
  const float rowPitch = shape.pip.y + 6;
  const float top = y - (shape.rows - 1) * rowPitch / 2;
  for (int i = 0; i < shape.levels; ++i) {
    const int row = i / perRow, col = i % perRow;
    const Vec2 at(roadLeft + shape.pip.x / 2 + col * (shape.pip.x + shape.gap),
                  top + row * rowPitch);
    const std::string n = std::to_string(i + shape.firstNumber);
    picture(s, "RoadSlot" + n, at, shape.pip, "bar", kSlotColor);
    road.pips.push_back(picture(s, "RoadPip" + n, at, shape.pip, "bar").ref());
  }
}

// The hunt's coins and bonus, as the read-outs show them: what the pass banked.
void coinCount(SceneObject& s, HuntController& player, float y) {
  picture(s, "EarnedIcon", Vec2(kCentre.x - 44, y), Vec2(38, 38), "icon_coin");
  CountUp& count = s.add<CountUp>();
  count.final = [coins = player.coinstate, bonus = player.bonuscoinstate] {
    return valueOf(coins) + valueOf(bonus);
  };
  count.format = [](int v) { return "+" + std::to_string(v); };
  count.shown = displayLabel(s, "Earned", Vec2(kCentre.x + 40, y), Vec2(130, 44), "+0", 38, kGold,
                             TextAlign::Left)
                    .getRef<Text>();
}

// How close the lost hunt came: its kills filling a bar toward the target. Away while no
// hunt has ended in this scene (a screen shown by itself has nothing to count).
void killsBar(SceneObject& s, HuntController& player, float y) {
  constexpr float kBarWidth = 300;
  const float barX = kCentre.x - 10;
  SceneObject& row = uiObject(s, "KillsBar", Vec2(kCentre.x, y), Vec2(560, 40));
  row.get<UiRect>()->hitTarget = false;
  picture(row, "Icon", Vec2(barX - kBarWidth / 2 - 30, y), Vec2(36, 36), "icon_duck");
  picture(row, "Slot", Vec2(barX, y), Vec2(kBarWidth, 22), "bar", kSlotColor);
  SceneObject& fill = picture(row, "Fill", Vec2(barX, y), Vec2(kBarWidth, 22), "bar", kShortfall);
  fill.get<Image>()->filled = true;
  fill.get<Image>()->fillAmount = 0;
  CountUp& count = s.add<CountUp>();
  CompRef<HuntController> ref = player.object().getRef<HuntController>();
  count.final = [ref] { return ref ? ref->resultShown().killed : 0; };
  count.whole = [ref] { return ref ? ref->resultShown().target : 0; };
  count.format = [ref](int v) {
    return std::to_string(v) + " / " + std::to_string(ref ? ref->resultShown().target : 0);
  };
  count.bar = fill.getRef<Image>();
  count.group = row.ref();
  count.shown = displayLabel(row, "Kills", Vec2(barX + kBarWidth / 2 + 70, y), Vec2(120, 36), "",
                             28, kWhite, TextAlign::Left)
                    .getRef<Text>();
}

int levelShown(const CompRef<HuntController>& player) {
  return player ? player->resultShown().level : -1;
}

// The lake's twelve waves in one row; every wave once passed when the last one has been.
RoadShape lakeRoad(const CompRef<HuntController>& player, bool won) {
  auto marks = [player, won] {
    const int passed = key::NewestWave.index() + key::LastWavePassed.index();
    const int played = levelShown(player);
    // A pass moves on to the highest wave open; a failure points at the wave to try again.
    const int ahead = !won ? played : passed <= key::kLastWave ? passed : -1;
    return RoadMarks{passed, played, ahead, won};
  };
  return {key::kLastWave + 1, 1, Vec2(32, 14), 6, "Wave", 1, marks};
}

// The jungle's 26 states in two rows of 13: one row of them would be slivers on a narrow screen.
RoadShape jungleRoad(const CompRef<HuntController>& player, bool won) {
  auto marks = [player, won] {
    const int newest = key::NewestState.index();
    const int played = levelShown(player) - key::kFirstState;
    return RoadMarks{newest - key::kFirstState, played, won ? newest - key::kFirstState : played,
                     won};
  };
  return {key::kLastState, 2, Vec2(30, 12), 5, "State", key::kFirstState, marks};
}

}  // namespace

void buildResultProgress(SceneObject& canvas, HuntController& player, bool waveMode) {
  CompRef<HuntController> ref = player.object().getRef<HuntController>();
  auto road = [&](bool won) { return waveMode ? lakeRoad(ref, won) : jungleRoad(ref, won); };
  const std::string passName =
      waveMode ? ScreenList::SEASON_COMPLETED_MESSAGE : ScreenList::STATE_COMPLETED_MESSAGE;
  if (SceneObject* pass = canvas.findChild(passName)) {
    buildRoad(*pass, road(true), kPassRows[0]);
    coinCount(*pass, player, kPassRows[1]);
    // On the pass screen the way on is the action; restart and menu step back.
    if (SceneObject* next = pass->findChild(waveMode ? "ContinueButton" : "NextStateButton"))
      styleButton(*next, "button_go");
  }
  if (SceneObject* over = canvas.findChild(ScreenList::GAME_OVER_PANEL)) {
    killsBar(*over, player, kFailureRows[0]);
    buildRoad(*over, road(false), kFailureRows[1]);
    // The road points at the level to try again; trying is the action.
    if (SceneObject* again = over->findChild("RestartButton")) styleButton(*again, "button_go");
  }
}

}  // namespace wf::scenes
