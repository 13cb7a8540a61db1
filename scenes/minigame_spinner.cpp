// The Lucky Wheel: a flat scene under its own orthographic camera (the wheel of twelve sectors,
// the marker, a backdrop of rays) and its own canvas (the swipe area, the read-outs, the quit
// confirmation, the prize table and the swipe hint).
#include <cmath>
#include <string>

#include "minigames/mini_game_manager.h"
#include "minigames/spinner.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/sprites2d.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "scenes/minigame_2d_stage.h"
#include "scenes/minigame_hub.h"
#include "scenes/tuning.h"
#include "scenes/ui_build.h"
#include "screens/screen_list.h"

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};

struct SectorLook {
  int number;
  const char* icon;
  const char* word;  // the caption of a sector that pays no plain amount; "" for the others
  Color color;
};

// Clockwise from the top; big prizes spread between the small ones.
const SectorLook kSectors[12] = {
    {5, "icon_coin", "", {0.95f, 0.72f, 0.2f, 1}},
    {1, "icon_energy", "", {0.2f, 0.62f, 0.86f, 1}},
    {8, "icon_gun2", "GUN", {0.86f, 0.28f, 0.3f, 1}},
    {3, "icon_bullet", "", {0.3f, 0.7f, 0.42f, 1}},
    {10, "icon_gun1", "RANGE", {0.55f, 0.36f, 0.8f, 1}},
    {6, "icon_coin", "", {0.95f, 0.55f, 0.18f, 1}},
    {2, "icon_energy", "", {0.16f, 0.5f, 0.78f, 1}},
    {9, "icon_bullet", "BAG", {0.84f, 0.26f, 0.5f, 1}},
    {4, "icon_bullet", "", {0.22f, 0.6f, 0.36f, 1}},
    {11, "icon_gun1", "GRIP", {0.45f, 0.3f, 0.72f, 1}},
    {7, "icon_star", "SPIN", {0.95f, 0.8f, 0.3f, 1}},
    {12, "icon_gun2", "MAG", {0.78f, 0.3f, 0.26f, 1}},
};

// Energy, cartridges and coins show the amount the sector pays; the rest their word.
bool showsItsAmount(catalogue::Prize p) {
  using catalogue::Prize;
  return p == Prize::Energy || p == Prize::Cartridges || p == Prize::Coins;
}
std::string caption(const SectorLook& look) {
  const catalogue::WheelSector* sector = catalogue::wheelSector(look.number);
  return sector && showsItsAmount(sector->prize) ? std::to_string(sector->amount) : look.word;
}

// "2 or 5 energy": the amounts the wheel pays of one prize, smallest first.
std::string amountsOf(catalogue::Prize prize, const std::string& what) {
  std::string text;
  for (const catalogue::WheelSector& s : catalogue::kWheel)
    if (s.prize == prize) text += (text.empty() ? "" : " or ") + std::to_string(s.amount);
  return text + " " + what;
}

// The box of a "wedge" sprite of that radius and opening.
Vec2 wedgeBox(float radius, float degrees) {
  float half = glm::radians(degrees * 0.5f);
  return Vec2(2 * radius * std::sin(half), radius * std::cos(half));
}

SceneObject& flat(Engine& e, SceneObject& parent, const std::string& name, Vec2 at,
                  float degrees = 0) {
  SceneObject& o = e.create(name, &parent);
  o.transform().setLocalPosition(Vec3(at, 0));
  o.transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
  return o;
}

// A stage picture, turned about the view axis by `degrees`.
SpriteRenderer2D& picture2d(SceneObject& parent, const std::string& name, const std::string& shape,
                            Vec2 at, Vec2 size, Color c, int order, float degrees = 0) {
  SpriteRenderer2D& s = stageSprite(parent, name, shape, at, size, c, order);
  s.object().transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
  return s;
}

void buildBackdrop(Engine& e, SceneObject& root) {
  SceneObject& rays = flat(e, root, "Rays", Vec2(0, tuning::kWheelCentreY));
  for (int i = 0; i < 12; ++i) {
    picture2d(rays, "Ray", "wedge", Vec2(0), wedgeBox(12, 15),
              Color{1, 1, 1, i % 2 ? 0.035f : 0.07f}, 0, i * 30.0f);
  }
  picture2d(root, "Stand", "box", Vec2(0, tuning::kWheelCentreY - 3.3f), Vec2(3.2f, 0.5f),
            Color{0.3f, 0.18f, 0.1f, 1}, 2);
  picture2d(root, "Post", "triangle", Vec2(0, tuning::kWheelCentreY - 2.2f), Vec2(2.4f, 2.4f),
            Color{0.42f, 0.26f, 0.14f, 1}, 2);
}

// A sector: its slice, its trigger shape (a pie slice of 30 degrees) and its label.
void buildSector(SceneObject& wheel, int slot, const SectorLook& look) {
  const float r = tuning::kWheelRadius;
  SceneObject& s = picture2d(wheel, std::to_string(look.number), "wedge", Vec2(0), wedgeBox(r, 30),
                             look.color, 4, -slot * 30.0f)
                       .object();
  // Only the marker is a trigger: two plain shapes never pair, so the twelve slices, which all
  // meet at the hub, cost nothing against each other and only the marker's touches are tested.
  PolygonCollider2D& shape = s.add<PolygonCollider2D>();
  shape.isTrigger = false;
  shape.points.push_back(Vec2(0));
  for (int k = 0; k <= 6; ++k) {
    float t = glm::radians(-15.0f + 5.0f * k);
    shape.points.push_back(Vec2(-std::sin(t) * r, std::cos(t) * r));
  }
  // Inner shade, so neighbouring slices read apart.
  picture2d(s, "Shade", "wedge", Vec2(0), wedgeBox(r * 0.42f, 30), Color{0, 0, 0, 0.12f}, 5);
  picture2d(s, "Icon", look.icon, Vec2(0, r * 0.74f), Vec2(0.62f), kWhite, 7);
  SpriteRenderer2D& t =
      picture2d(s, "Caption", "label", Vec2(0, r * 0.5f), Vec2(1.2f, 0.4f), kWhite, 7);
  t.text = caption(look);
  t.textSize = 0.3f;
  // Pegs on the rim between sectors.
  picture2d(
      s, "Peg", "disc",
      Vec2(-std::sin(glm::radians(15.0f)) * r * 0.96f, std::cos(glm::radians(15.0f)) * r * 0.96f),
      Vec2(0.14f), Color{1, 0.95f, 0.8f, 1}, 8);
}

SceneObject& buildWheel(Engine& e, SceneObject& root) {
  const float r = tuning::kWheelRadius;
  picture2d(root, "Rim", "disc", Vec2(0, tuning::kWheelCentreY), Vec2(r * 2 + 0.5f),
            Color{0.55f, 0.36f, 0.12f, 1}, 3);
  picture2d(root, "RimGold", "ring", Vec2(0, tuning::kWheelCentreY), Vec2(r * 2 + 0.3f), kGold, 3);
  SceneObject& wheel = flat(e, root, "Wheel", Vec2(0, tuning::kWheelCentreY));
  for (int i = 0; i < 12; ++i) buildSector(wheel, i, kSectors[i]);
  picture2d(root, "HubCap", "disc", Vec2(0, tuning::kWheelCentreY), Vec2(0.9f), kGold, 9);
  picture2d(root, "HubStar", "star", Vec2(0, tuning::kWheelCentreY), Vec2(0.7f),
            Color{0.75f, 0.3f, 0.1f, 1}, 10);
  return wheel;
}

// The marker above the wheel; its small trigger sits just inside the rim, over one sector.
SpinDetection& buildMarker(Engine& e, SceneObject& root) {
  const float top = tuning::kWheelCentreY + tuning::kWheelRadius;
  picture2d(root, "Pointer", "triangle", Vec2(0, top + 0.1f), Vec2(0.7f, 0.8f),
            Color{0.95f, 0.2f, 0.2f, 1}, 11, 180);
  picture2d(root, "PointerKnob", "disc", Vec2(0, top + 0.45f), Vec2(0.36f),
            Color{0.8f, 0.12f, 0.12f, 1}, 12);
  SceneObject& marker = flat(e, root, "Marker", Vec2(0, top - 0.45f));
  CircleCollider2D& c = marker.add<CircleCollider2D>();
  c.radius = 0.05f;
  c.isTrigger = true;
  SpinDetection& d = marker.add<SpinDetection>();
  marker.add<SoundSource>();
  d.audio = marker.getRef<SoundSource>();
  return d;
}

// Spins left and what the wheel is doing, for the player.
class SpinnerReadout : public Component {
 public:
  CompRef<Spinner> spinner;
  CompRef<Text> spins, status;
  void update() override {
    Spinner* s = spinner.get();
    if (!s) return;
    // The wheel takes its spin from the store as it opens; until it is swiped that spin is
    // still in the player's hand, and counted, so the count reads as the hub's did a moment
    // before.
    if (Text* t = spins.get())
      t->text = std::to_string(key::WheelSpins.get() + (s->allowrotation ? 0 : 1));
    if (Text* t = status.get()) {
      const char* line = !s->allowrotation ? "Swipe across the wheel to spin it"
                         : s->speed > 0    ? "Spinning..."
                                           : "Stopped!";
      if (t->text != line) t->text = line;
    }
  }
};

SceneObject& buildQuitPopup(SceneObject& ui, CompRef<Spinner> sp) {
  SceneObject& q = screen(ui, ScreenList::SPIN_QUIT_POPUP, true);
  window(q, Vec2(620, 340), "Leave the wheel?");
  label(q, "Message", Vec2(kCentre.x, kCentre.y - 10), Vec2(540, 100),
        "This spin is used up if you leave now.", 30);
  directButton(q, "LeaveButton", Vec2(kCentre.x - 130, kCentre.y + 95), Vec2(220, 66), "Leave",
               "proceedquit", [sp] {
                 if (Spinner* s = sp.get()) s->proceedquit();
               });
  directButton(q, "StayButton", Vec2(kCentre.x + 130, kCentre.y + 95), Vec2(220, 66), "Stay",
               "quitcancel", [sp] {
                 if (Spinner* s = sp.get()) s->quitcancel();
               });
  return q;
}

SceneObject& buildInfoPanel(SceneObject& ui, CompRef<Spinner> sp) {
  SceneObject& p = screen(ui, "SpinnerInfo", true);
  const Vec2 size(820, 560);
  window(p, size, "Prizes of the wheel");
  const std::string rows[] = {amountsOf(catalogue::Prize::Energy, "energy"),
                              amountsOf(catalogue::Prize::Cartridges, "cartridges"),
                              amountsOf(catalogue::Prize::Coins, "coins"),
                              "SPIN: one more free spin",
                              "GUN: both guns fully upgraded *",
                              "RANGE / GRIP: full range or grip *",
                              "MAG: the largest magazine *",
                              "BAG: a bag of 100 cartridges *",
                              "* until the end of your next hunt"};
  float y = kCentre.y - 170;
  for (const std::string& r : rows) {
    label(p, "Row", Vec2(kCentre.x, y), Vec2(700, 38), r, 26, kWhite, TextAlign::Left);
    y += 42;
  }
  directButton(p, "CloseInfo", Vec2(kCentre.x, kCentre.y + 225), Vec2(200, 60), "OK", "infopressed",
               [sp] {
                 if (Spinner* s = sp.get()) s->infopressed();
               });
  return p;
}

void buildCanvas(Engine& e, SceneObject& root, Spinner*& out, MiniGameManager& hub) {
  SceneObject& ui = e.create("SpinnerCanvas", &root);
  // The swipe area fills the canvas; the buttons drawn after it take their presses first.
  SceneObject& area = uiObject(ui, "SwipeArea", kCentre, Vec2(kCanvasWidth, kCanvasHeight));
  Spinner& sp = area.add<Spinner>();
  CompRef<Spinner> ref = area.getRef<Spinner>();
  area.add<SoundSource>();
  sp.audio = area.getRef<SoundSource>();
  displayLabel(ui, "GameTitle", Vec2(kCentre.x, 42), Vec2(600, 60), "Lucky Wheel", 46, kGold);
  SceneObject& spinsBox =
      picture(ui, "SpinsBox", Vec2(150, 48), Vec2(220, 60), "bar", Color{0, 0, 0, 0.45f});
  picture(spinsBox, "Icon", Vec2(70, 48), Vec2(40, 40), "icon_star");
  label(spinsBox, "Caption", Vec2(140, 48), Vec2(90, 44), "Spins", 26);
  SceneObject& spins =
      displayLabel(spinsBox, "SpinsLeft", Vec2(215, 48), Vec2(60, 44), "0", 32, kGold);
  SceneObject& status = label(ui, "Status", Vec2(kCentre.x, 690), Vec2(800, 44), "", 28, kWhite,
                              TextAlign::Center, true);
  SpinnerReadout& readout = ui.add<SpinnerReadout>();
  readout.spinner = ref;
  readout.spins = spins.getRef<Text>();
  readout.status = status.getRef<Text>();
  directButton(
      ui, "QuitButton", Vec2(kCanvasWidth - 60, 55), Vec2(80, 80), "", "quitgame",
      [ref] {
        if (Spinner* s = ref.get()) s->quitgame();
      },
      "back");
  SceneObject& info = directButton(ui, "InfoButton", Vec2(kCanvasWidth - 160, 55), Vec2(80, 80), "",
                                   "infopressed", [ref] {
                                     if (Spinner* s = ref.get()) s->infopressed();
                                   });
  label(info, "Mark", Vec2(kCanvasWidth - 160, 53), Vec2(60, 60), "?", 44, kWhite,
        TextAlign::Center, true);
  SceneObject& hint =
      picture(ui, "SwipeHint", Vec2(kCentre.x, 600), Vec2(560, 70), "bar", Color{0, 0, 0, 0.6f});
  label(hint, "Text", Vec2(kCentre.x, 600), Vec2(540, 60), "Swipe left or right across the wheel!",
        28, kGold, TextAlign::Center, true);
  hint.setActive(false);
  sp.swippopup = hint.ref();
  SceneObject& quit = buildQuitPopup(ui, ref);
  sp.quitpopup = quit.ref();
  hub.quitpanel = quit.ref();
  sp.infopanel = buildInfoPanel(ui, ref).ref();
  hub.freespinnercanvas = ui.ref();
  out = &sp;
}

}  // namespace

void buildSpinnerGame(Engine& engine, MiniGameManager& hub) {
  SceneObject& root = engine.create("SpinnerGame");
  root.add<Canvas>().order = kSpinnerCanvasOrder;
  // The stage (camera, wheel, marker) and the UI are the root's two children.
  SceneObject& stage = engine.create("Stage", &root);
  SceneObject& cam = engine.create("SpinnerCamera", &stage);
  cam.transform().setLocalPosition(Vec3(0, 0, -10));
  Camera2D& camera = cam.add<Camera2D>();
  camera.orthographicSize = tuning::kSpinnerViewSize;
  camera.depth = 100;
  camera.backgroundTop = Color{0.16f, 0.08f, 0.28f, 1};
  camera.backgroundBottom = Color{0.34f, 0.16f, 0.42f, 1};
  buildBackdrop(engine, stage);
  SceneObject& wheel = buildWheel(engine, stage);
  SpinDetection& detection = buildMarker(engine, stage);
  Spinner* sp = nullptr;
  buildCanvas(engine, root, sp, hub);
  sp->spinner = wheel.ref();
  sp->spindetection = detection.object().getRef<SpinDetection>();
  detection.spinner = sp->object().getRef<Spinner>();
  root.setActive(false);
  hub.freespinnergame = root.ref();
}

}  // namespace wf::scenes
