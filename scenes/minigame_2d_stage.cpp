/*
 * Builds the hidden canvas, stage, crosshair and buttons of a flat shooting game and hands back
 * handles to the parts the game changes later. The canvas has to exist first, since the stage
 * camera, drag area and read-outs are made as its children, while the crosshair is a root of its
 * own. Later children draw on top, so dragArea belongs before gameHud, which makes its popups
 * last. Presses leave as operation names through the GameOp, and wireTimedGame passes the
 * collected handles on to a timed game.
 */
#include "scenes/minigame_2d_stage.h"

#include "minigames/crosshair.h"
#include "scenes/tuning.h"
#include "scenes/ui_build.h"
#include "screens/screen_list.h"

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Color kReadoutBox{0.07f, 0.1f, 0.14f, 0.72f};

// Child positions are canvas coordinates, not offsets from the box: with the box at y 60 the
// caption sits at 38 and the number at 74. The handle to the number goes out through value.
SceneObject& readout(SceneObject& canvas, const std::string& name, Vec2 at,
                     const std::string& caption, CompRef<Text>& value) {
  SceneObject& box = picture(canvas, name + "Box", at, Vec2(200, 84), "bar", kReadoutBox);
  label(box, "Caption", at + Vec2(0, -22), Vec2(180, 28), caption, 22, kGold, TextAlign::Center,
        true);
  SceneObject& v = displayLabel(box, name, at + Vec2(0, 14), Vec2(180, 46), "0", 40, kWhite);
  value = v.getRef<Text>();
  return box;
}

// Both buttons only send an operation name, so hiding the popup or ending the game is left to the
// receiver. Each press handler keeps its own copy of op, because the reference passed in may be
// gone by then.
SceneObject& quitPopup(SceneObject& canvas, const GameOp& op) {
  SceneObject& s = screen(canvas, ScreenList::QUIT_POPUP, true);
  window(s, Vec2(620, 360), "Quit Game?");
  label(s, "Message", kCentre + Vec2(0, -20), Vec2(520, 110),
        "Leave this game now? The play you used is not given back.", 30);
  directButton(s, "YesButton", kCentre + Vec2(-140, 100), Vec2(240, 70), "Quit", "proceedquit",
               [op] { op("proceedquit"); });
  directButton(s, "NoButton", kCentre + Vec2(140, 100), Vec2(240, 70), "Keep Playing",
               "quitcancel", [op] { op("quitcancel"); });
  return s;
}

SceneObject& infoPanel(SceneObject& canvas, const std::string& name, const std::string& title,
                       const std::vector<std::string>& rules) {
  SceneObject& s = screen(canvas, name, true);
  window(s, Vec2(900, 500), title);
  // Rows are 58 apart, starting 120 above the centre. A fifth rule is centred at +112 and ends at
  // +139, just above the button, whose top is at +145; a sixth would run into it.
  float y = kCentre.y - 120;
  for (std::size_t i = 0; i < rules.size(); ++i, y += 58)
    label(s, "Rule" + std::to_string(i + 1), Vec2(kCentre.x, y), Vec2(840, 54), rules[i], 25);
  ObjectRef panel = s.ref();
  directButton(s, "OkButton", kCentre + Vec2(0, 180), Vec2(220, 70), "Got It", "infopressed",
               [panel] { toggleInfo(panel); });
  return s;
}

}  // namespace

SceneObject& gameCanvas(const SceneParts& parts, const std::string& name) {
  SceneObject& c = parts.engine.create(name);
  c.add<Canvas>().order = tuning::kMiniGameCanvasOrder;
  c.setActive(false);
  return c;
}

SceneObject& gunPointer(const SceneParts& parts) {
  // The pointer is found again by its name among the roots, so renaming it would give each caller
  // a crosshair of its own.
  for (auto& r : parts.engine.roots())
    if (r->name() == "GunPointer") return *r;
  SceneObject& p = parts.engine.create("GunPointer");
  // Under the game's own widgets: its buttons and popups cover the crosshair, not the other
  // way round.
  p.add<Canvas>().order = tuning::kMiniGameCanvasOrder - 1;
  // Set before the picture is added at the same point, so the cross has no offset from the root
  // and moves with it.
  p.transform().setPosition(Vec3(kCentre, 0));
  SceneObject& cross =
      picture(p, "Cross", kCentre, Vec2(tuning::kCrosshairSize), "crosshair", Color{1, 0.25f, 0.2f, 1});
  // Placed like the stage on any window shape (by its offset from the centre), so the
  // crosshair is drawn over what its shot tests.
  cross.get<UiRect>()->anchor = kAnchorCenter;
  p.setActive(false);
  return p;
}

Camera2D& stageCamera(SceneObject& canvas, float orthographicSize, Color top, Color bottom) {
  SceneObject& o = engine().create("StageCamera", &canvas);
  // Set back along z, as stageSprite places its sprites at z 0 relative to their parent.
  o.transform().setPosition(Vec3(0, 0, -10));
  Camera2D& c = o.add<Camera2D>();
  c.depth = tuning::kMiniGameCameraDepth;
  c.orthographicSize = orthographicSize;
  c.backgroundTop = top;
  c.backgroundBottom = bottom;
  return c;
}

SpriteRenderer2D& stageSprite(SceneObject& parent, const std::string& name,
                              const std::string& sprite, Vec2 at, Vec2 size, Color color,
                              int order) {
  SceneObject& o = engine().create(name, &parent);
  o.transform().setLocalPosition(Vec3(at, 0));
  SpriteRenderer2D& s = o.add<SpriteRenderer2D>();
  s.sprite = sprite;
  s.size = size;
  s.color = color;
  s.order = order;
  return s;
}

void dragArea(SceneObject& canvas, SceneObject& pointer) {
  SceneObject& a = uiObject(canvas, "DragArea", kCentre, Vec2(kCanvasWidth, kCanvasHeight));
  PointerSwip& swip = a.add<PointerSwip>();
  swip.pointer = pointer.ref();
  swip.speed = tuning::kCrosshairDragGain;
}

GameHud gameHud(SceneObject& canvas, const std::string& title, const std::string& firstCaption,
                const std::string& secondCaption, const std::string& infoName,
                const std::vector<std::string>& rules, const GameOp& op) {
  GameHud hud;
  SceneObject& quit = directButton(canvas, "QuitButton", Vec2(64, 60), Vec2(80, 80), "",
                                   "quitgame", [op] { op("quitgame"); }, "back");
  hud.quitButton = quit.ref();
  SceneObject& titleBox = picture(canvas, "TitleBox", Vec2(640, 52), Vec2(420, 70), "bar", kReadoutBox);
  displayLabel(titleBox, "Title", Vec2(640, 50), Vec2(400, 60), title, 38, kGold);
  readout(canvas, "FirstText", Vec2(1050, 60), firstCaption, hud.first);
  // Without a second caption hud.second stays an empty handle.
  if (!secondCaption.empty()) readout(canvas, "SecondText", Vec2(230, 60), secondCaption, hud.second);
  label(canvas, "Hint", Vec2(640, 680), Vec2(700, 40), "Drag to aim, then press FIRE", 24,
        Color{1, 1, 1, 0.85f}, TextAlign::Center, true);
  hud.fireButton = directButton(canvas, "FireButton", Vec2(1160, 600), Vec2(150, 150), "",
                                "shoot", [op] { op("shoot"); }, "fire")
                       .ref();
  // The panel does not exist yet when this button is made, so the press looks it up by infoName,
  // the name infoPanel is given below.
  ObjectRef canvasRef = canvas.ref();
  directButton(canvas, "InfoButton", Vec2(1216, 60), Vec2(70, 70), "?", "infopressed",
               [canvasRef, infoName] {
                 if (SceneObject* c = canvasRef.get())
                   if (SceneObject* panel = c->findChild(infoName)) toggleInfo(panel->ref());
               });
  // Made after the buttons, so it draws over them and holds the pointer while it is up.
  hud.infoPanel = infoPanel(canvas, infoName, title, rules).ref();
  hud.quitPopup = quitPopup(canvas, op).ref();
  return hud;
}

// The first read-out becomes the time and the second the score, so a timed game must pass its
// captions to gameHud in that order.
void wireTimedGame(CrosshairTimedGame& game, const GameHud& hud) {
  game.timetext = hud.first;
  game.scoretext = hud.second;
  game.quitpopup = hud.quitPopup;
  game.quitbutton = hud.quitButton;
  game.firebutton = hud.fireButton;
}

}  // namespace wf::scenes
