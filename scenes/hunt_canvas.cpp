// The hunt canvas: the heads-up screen, the pause menu and the result screens. Popups and the
// wave and state choice are in hunt_popups.cpp.
#include "hunt/gun.h"
#include "hunt/gun_manager.h"
#include "hunt/hunt_controller.h"
#include "platform/media.h"
#include "platform/ui.h"
#include "profile/profile_keys.h"
#include "scenes/hunt_scene.h"
#include "scenes/main_menu.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_build.h"
#include "screens/back_target.h"
#include "screens/readouts.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Vec2 kResultButton{210, 70};
// The result windows reach from under the totals bar to near the foot of the screen: the road,
// the count and the read-outs stand between the title and the buttons.
constexpr float kResultWindowHeight = 540, kResultButtonsY = kCentre.y + 210;

// Shows `stand` only while `absent` is hidden: the reload disc needs no drawing while the fire
// button stands on it. It says why the fire button is gone: a reload, or nothing left to load
// in the gun or the bag.
class StandIn : public Component {
 public:
  ObjectRef absent, stand;
  CompRef<Text> label;
  CompRef<HuntController> player;
  void lateUpdate() override {
    if (!absent || !stand) return;
    const bool shown = !absent->activeSelf();
    stand->setActive(shown);
    Text* t = label.get();
    if (!shown || !t) return;
    Gun* gun = player && player->gunManager ? player->gunManager->CurrentGun() : nullptr;
    const char* why = gun && gun->ammo <= 0 && gun->bag <= 0 ? "Empty" : "Reloading";
    if (t->text != why) t->text = why;
  }
};

// The lock-on's camera has the whole view: the heads-up screen (read-outs, FIRE, pause, hint
// card, kill labels) goes while it is on and comes back as it was, FIRE and pause with the
// chamber (a reload may have run out and come back meanwhile). Late in the frame, after
// everything that shows one of them has run.
class KillCameraHud : public Component {
 public:
  CompRef<HuntController> player;
  ObjectRef hud;

  void lateUpdate() override {
    SceneObject* h = hud.get();
    Gun* gun = player && player->gunManager ? player->gunManager->CurrentGun() : nullptr;
    if (!h) return;
    if (gun && gun->KillCameraOn()) {
      if (!hiding_) remember(*h);
      for (const auto& c : h->children())
        if (c->activeSelf()) c->setActive(false);
      return;
    }
    if (!hiding_) return;
    hiding_ = false;
    for (auto& [child, shown] : saved_)
      if (child) child->setActive(shown);
    for (const char* name : {"FireButton", "PauseButton"})
      if (SceneObject* b = h->findChild(name)) b->setActive(gun && gun->ammo > 0);
  }

 private:
  bool hiding_ = false;
  std::vector<std::pair<ObjectRef, bool>> saved_;

  void remember(SceneObject& h) {
    hiding_ = true;
    saved_.clear();
    for (const auto& c : h.children()) saved_.push_back({c->ref(), c->activeSelf()});
  }
};

void buildSystemObjects(Engine& engine) {
  engine.create("EventSystem").add<InputDispatcher>();
  // The hunt scenes can be the first scene of a run (tests, demos): they bring a screen
  // manager of their own, which the singleton rule drops when one already lives.
  ScreenManager& sm = engine.create("ScreenManager").add<ScreenManager>();
  sm.isSplash = false;
  SceneObject& tm = engine.create("TransitionManager");
  tm.add<ButtonCommands>();
  tm.add<SoundSource>();
}

CompRef<Text> readout(SceneObject& hud, const std::string& name, const std::string& icon,
                      Vec2 at, float width, const std::string& initial) {
  SceneObject& box = picture(hud, name + "Box", at, Vec2(width, 56), "bar", Color{0, 0, 0, 0.45f});
  picture(box, "Icon", Vec2(at.x - width / 2 + 30, at.y), Vec2(40, 40), "icon_" + icon);
  SceneObject& t =
      displayLabel(box, name, Vec2(at.x + 20, at.y), Vec2(width - 70, 50), initial, 30, kWhite);
  return t.getRef<Text>();
}

// A pair read-out ("5/2") says which number is which on a small line just off its box.
void pairCaption(SceneObject& hud, const std::string& name, Vec2 at, const std::string& caption) {
  SceneObject& back = picture(hud, name + "Caption", at, Vec2(130, 24), "bar", Color{0, 0, 0, 0.45f});
  label(back, "Text", at, Vec2(124, 22), caption, 17, Color{0.9f, 0.9f, 0.85f, 1});
}

void buildHud(SceneObject& canvas, HuntController& player, bool waveMode) {
  SceneObject& hud = screen(canvas, ScreenList::HUD_PANEL, false, true);
  commandButton(hud, "PauseButton", "PauseButton", Vec2(60, 55), Vec2(80, 80), "", "pause");
  SceneObject& timeBox =
      picture(hud, "TimeBox", Vec2(kCentre.x, 48), Vec2(190, 66), "panel", Color{0, 0, 0, 0.5f});
  player.timeText =
      displayLabel(timeBox, "TimeText", Vec2(kCentre.x, 48), Vec2(180, 60), "00:00", 42, kWhite)
          .getRef<Text>();
  // The kills and the target; in the jungle the feedback keeps it, the controller does not.
  CompRef<Text> kills = readout(hud, "DuckText", "duck", Vec2(300, 48), 170, "0/0");
  if (waveMode) player.duckText = kills;
  pairCaption(hud, "DuckText", Vec2(320, 90), "ducks / goal");
  player.coinText = readout(hud, "CoinText", "coin", Vec2(1000, 48), 170, "0");
  player.scoreText = readout(hud, "ScoreText", "star", Vec2(1180, 48), 170, "0");
  // The gun in hand: the covers show which one, the read-out what is loaded and carried.
  picture(hud, "GunBox", Vec2(110, 655), Vec2(170, 56), "bar", Color{0, 0, 0, 0.45f});
  picture(hud, "Gun1Cover", Vec2(110, 655), Vec2(160, 54), "icon_gun1");
  SceneObject& gun2 = picture(hud, "Gun2Cover", Vec2(110, 655), Vec2(160, 54), "icon_gun2");
  gun2.setActive(false);
  player.bulletText = readout(hud, "BulletText", "bullet", Vec2(300, 655), 170, "0/0");
  pairCaption(hud, "BulletText", Vec2(320, 613), "gun / bag");
  // The gun hides the fire button while it reloads; this shows through in its place meanwhile.
  SceneObject& reload = picture(hud, "ReloadCover", Vec2(1150, 590), Vec2(150, 150), "round",
                                Color{0.35f, 0.37f, 0.4f, 0.9f});
  picture(reload, "Icon", Vec2(1150, 565), Vec2(56, 56), "icon_bullet");
  SceneObject& why = label(reload, "Label", Vec2(1150, 620), Vec2(130, 34), "Reloading", 24,
                           kWhite, TextAlign::Center, true);
  SceneObject& fire = commandButton(hud, "FireButton", "FireButton", Vec2(1150, 590),
                                    Vec2(170, 170), "", "fire", false);
  fire.get<Image>()->color = kFireColor;
  reload.setActive(false);
  StandIn& standIn = hud.add<StandIn>();
  standIn.absent = fire.ref();
  standIn.stand = reload.ref();
  standIn.label = why.getRef<Text>();
  standIn.player = player.object().getRef<HuntController>();
  // The scope: bound straight to the gun in hand, as its own controls.
  CompRef<HuntController> ref = player.object().getRef<HuntController>();
  auto gunInHand = [ref]() -> Gun* {
    return ref && ref->gunManager ? ref->gunManager->CurrentGun() : nullptr;
  };
  // Round magnifier buttons over the fire button: closer (plus) and farther (minus).
  directButton(hud, "ZoomInButton", Vec2(1100, 440), Vec2(80, 80), "", "ZoomIn", [gunInHand] {
    if (Gun* g = gunInHand()) g->zoom ? g->ZoomIn() : g->Zoom();
  }, "zoom_in");
  directButton(hud, "ZoomOutButton", Vec2(1200, 440), Vec2(80, 80), "", "ZoomOut", [gunInHand] {
    if (Gun* g = gunInHand()) g->ZoomOut();
  }, "zoom_out");
  if (!waveMode) {
    SceneObject& whistle = commandButton(hud, "WhistleButton", "WhistleButton", Vec2(975, 630),
                                         Vec2(110, 110), "", "whistle", false);
    whistle.add<SoundSource>().clip = SoundClip{"whistle"};
    whistle.setActive(false);
  }
}

// The three buttons every end-of-hunt screen offers.
void resultButtons(SceneObject& parent, HuntController& player, float y) {
  CompRef<HuntController> ref = player.object().getRef<HuntController>();
  directButton(parent, "ContinueButton", Vec2(kCentre.x - 225, y), kResultButton, "Continue",
               "continuepressed", [ref] { if (ref) ref->continuepressed(); });
  commandButton(parent, "RestartButton", "RestartButton", Vec2(kCentre.x, y), kResultButton,
                "Restart");
  commandButton(parent, "MenuButton", "MenuButton", Vec2(kCentre.x + 225, y), kResultButton,
                "Menu");
}

// What the player owns, over the pause and result screens: a pass banks the hunt's coins and
// score, and the bar shows the new totals at once.
void totalsBar(SceneObject& s) {
  SceneObject& bar = uiObject(s, "TotalsBar", Vec2(kCentre.x, 46), Vec2(kCanvasWidth, 92));
  bar.get<UiRect>()->hitTarget = false;
  bar.add<MonitorCoins>().text =
      topBarBox(bar, "Coins", "coin", Vec2(kCentre.x - 250, 46), 220, "").getRef<Text>();
  MonitorScore& score = bar.add<MonitorScore>();
  score.data = key::TotalScore.name;
  score.text = topBarBox(bar, "Score", "star", Vec2(kCentre.x, 46), 220, "").getRef<Text>();
  bar.add<CoinReload>().energyText =
      topBarBox(bar, "Energy", "energy", Vec2(kCentre.x + 250, 46), 220, "").getRef<Text>();
}

SceneObject& resultScreen(SceneObject& canvas, const std::string& name, const std::string& title,
                          Color titleColor, HuntController& player) {
  SceneObject& s = screen(canvas, name, true);
  totalsBar(s);
  window(s, Vec2(720, kResultWindowHeight), title, titleColor);
  resultButtons(s, player, kResultButtonsY);
  s.add<BackTarget>().goBackPanel = ScreenList::HUD_PANEL;
  return s;
}

// The results block: five read-outs, moved under whichever result screen is shown. It sits
// low in the window, leaving room above it for the road and the count (result_progress.cpp).
void buildResults(SceneObject& parent, HuntController& player) {
  constexpr float kY = kCentre.y + 42, kRowPitch = 42;
  SceneObject& block = uiObject(parent, "States", Vec2(kCentre.x, kY), Vec2(520, 5 * kRowPitch + 6));
  // Opaque and darker than the window: a see-through panel lets its gold rim tint the inside.
  addImage(block, "panel", Color{0.6f, 0.6f, 0.6f, 1});
  struct Row { const char* caption; const char* icon; CompRef<Text>* field; };
  const Row rows[] = {{"Shots", "bullet", &player.bulletstate},
                      {"Ducks", "duck", &player.duckstate},
                      {"Coins", "coin", &player.coinstate},
                      {"Bonus coins", "coin", &player.bonuscoinstate},
                      {"Score", "star", &player.scorestate}};
  float y = kY - 2 * kRowPitch;
  for (const Row& r : rows) {
    SceneObject& row = uiObject(block, std::string(r.caption) + "Row", Vec2(kCentre.x, y),
                                Vec2(480, kRowPitch - 2));
    addImage(uiObject(row, "Icon", Vec2(kCentre.x - 210, y), Vec2(34, 34)),
             std::string("icon_") + r.icon);
    label(row, "Caption", Vec2(kCentre.x - 70, y), Vec2(220, 44), r.caption, 28, kWhite,
          TextAlign::Left);
    *r.field = displayLabel(row, "Value", Vec2(kCentre.x + 150, y), Vec2(160, 44), "0", 30, kGold,
                            TextAlign::Right)
                   .getRef<Text>();
    y += kRowPitch;
  }
  block.setActive(false);
  player.states = block.ref();
}

void buildPause(SceneObject& canvas, HuntController& player, bool waveMode) {
  SceneObject& s = screen(canvas, ScreenList::PAUSED_PANEL, true);
  totalsBar(s);
  window(s, Vec2(560, 480), "Paused");
  commandButton(s, "ResumeButton", "ResumeButton", Vec2(kCentre.x, kCentre.y - 90),
                Vec2(300, 70), "Resume", "play");
  CompRef<HuntController> ref = player.object().getRef<HuntController>();
  directButton(s, "ContinueButton", Vec2(kCentre.x, kCentre.y - 5), Vec2(300, 70),
               waveMode ? "Choose wave" : "Choose state", "continuepressed",
               [ref] { if (ref) ref->continuepressed(); });
  commandButton(s, "RestartButton", "RestartButton", Vec2(kCentre.x, kCentre.y + 80),
                Vec2(300, 70), "Restart", "restart");
  commandButton(s, "MenuButton", "MenuButton", Vec2(kCentre.x, kCentre.y + 165), Vec2(300, 70),
                "Menu", "back");
}

}  // namespace

void buildCanvas(Engine& engine, HuntController& player, bool waveMode) {
  buildSystemObjects(engine);
  SceneObject& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  buildHud(canvas, player, waveMode);
  buildPause(canvas, player, waveMode);
  SceneObject& over = resultScreen(canvas, ScreenList::GAME_OVER_PANEL, "Hunt failed",
                                   Color{1, 0.4f, 0.3f, 1}, player);
  player.gameoverpanel = over.ref();
  buildResults(over, player);
  player.seasonCompletedMessage =
      resultScreen(canvas, ScreenList::SEASON_COMPLETED_MESSAGE, "Wave completed!", kGold, player)
          .ref();
  SceneObject& state = screen(canvas, ScreenList::STATE_COMPLETED_MESSAGE, true);
  totalsBar(state);
  window(state, Vec2(900, kResultWindowHeight), "State completed!", kGold);
  CompRef<HuntController> ref = player.object().getRef<HuntController>();
  const float y = kResultButtonsY;
  const Vec2 button(200, 70);
  directButton(state, "ContinueButton", Vec2(kCentre.x - 318, y), button, "Continue",
               "continuepressed", [ref] { if (ref) ref->continuepressed(); });
  directButton(state, "NextStateButton", Vec2(kCentre.x - 106, y), button, "Next state",
               "ProcessStates", [ref] { if (ref) ref->ProcessStates(); });
  commandButton(state, "RestartButton", "RestartButton", Vec2(kCentre.x + 106, y), button,
                "Restart");
  commandButton(state, "MenuButton", "MenuButton", Vec2(kCentre.x + 318, y), button, "Menu");
  state.add<BackTarget>().goBackPanel = ScreenList::HUD_PANEL;
  player.stateCompletedMessage = state.ref();
  SceneParts parts{engine, canvas, waveMode ? SceneKind::WaveMode : SceneKind::InfinityMode};
  addSelectionParts(parts);
  buildPopups(canvas, player, waveMode);
  addLaterParts(parts);
  buildHuntFeedback(engine, canvas, player, waveMode);
  buildHuntHints(engine, canvas, player, waveMode);
  if (SceneObject* hud = canvas.findChild(ScreenList::HUD_PANEL)) {
    KillCameraHud& k = engine.create("KillCameraHud").add<KillCameraHud>();
    k.player = player.object().getRef<HuntController>();
    k.hud = hud->ref();
  }
  // The scene arrives with its heads-up screen up; the record says so from the moment the
  // scene replaced the last one, not only from the hunt's first frame.
  if (auto* sm = ScreenManager::Instance.get()) sm->CurrentScreen(ScreenList::HUD_PANEL);
}

}  // namespace wf::scenes
