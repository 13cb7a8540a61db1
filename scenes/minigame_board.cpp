// The board shoot's canvas: a fairground stage, the wandering target board with its ten
// scoring rings, the shot read-out.
#include "minigames/board.h"
#include "platform/physics2d.h"
#include "scenes/minigame_2d_stage.h"
#include "scenes/minigame_games.h"
#include "scenes/tuning.h"

namespace wf::scenes {

namespace {

// Ring colours from the rim inwards, two rings a colour, as on a match target.
Color ringColor(int area) {
  static const Color kColors[5] = {{0.96f, 0.96f, 0.94f, 1}, {0.15f, 0.15f, 0.17f, 1},
                                   {0.2f, 0.55f, 0.95f, 1},  {0.9f, 0.2f, 0.18f, 1},
                                   {1.0f, 0.82f, 0.2f, 1}};
  // Integer division pairs the areas: 1 and 2 give index 0, 9 and 10 give index 4. The area has to
  // stay within 1 to 10, since 11 would read past the end of the table.
  return kColors[(area - 1) / 2];
}

// Outer radius of an area, with 1 at the rim: area 1 gets the full board radius and area 10 that
// radius less nine ring widths. The board radius must therefore exceed nine widths, or the centre
// disc vanishes.
float ringRadius(int area) {
  return tuning::kBoardOuterRadius - tuning::kBoardRingWidth * static_cast<float>(area - 1);
}

// Every collider on the board is a scoring area named "1" to "10": the nested circles make the
// rings (a point in several reports the smallest), and nothing else on the stage can be hit.
void rings(SceneObject& board) {
  // Post and rim get no collider here, so they are decoration and not scoring areas. The rim's
  // extra 0.24 of diameter shows as a 0.12 border around area 1.
  stageSprite(board, "Post", "rect", {0, -3.2f}, {0.35f, 2.6f}, Color{0.45f, 0.3f, 0.18f, 1}, 1);
  stageSprite(board, "Rim", "disc", {0, 0}, Vec2(2 * ringRadius(1) + 0.24f),
              Color{0.42f, 0.28f, 0.16f, 1}, 2);
  for (int area = 1; area <= 10; ++area) {
    float r = ringRadius(area);
    // The discs are full circles stacked by order, 3 for area 1 up to 12 for area 10. Each smaller
    // disc covers the middle of the one before, which leaves just a band of it visible. Reversing
    // the order would hide everything under the largest disc.
    SpriteRenderer2D& s = stageSprite(board, std::to_string(area), "disc", {0, 0}, Vec2(2 * r),
                                      ringColor(area), 2 + area);
    auto& c = s.object().add<CircleCollider2D>();
    c.radius = r;
    // Puts the number halfway across the visible band, to the right of the centre. Area 10 has no
    // smaller disc inside it, so its number sits at 0, in larger type.
    float mid = area < 10 ? r - tuning::kBoardRingWidth / 2 : 0;
    // Areas 3 and 4 share the near-black colour from ringColor, so they alone need white ink.
    Color ink = area == 3 || area == 4 ? kWhite : Color{0.1f, 0.1f, 0.1f, 1};
    SpriteRenderer2D& n = stageSprite(board, "Number" + std::to_string(area), "label",
                                      {mid, 0}, Vec2(tuning::kBoardRingWidth), kWhite, 20);
    n.text = std::to_string(area);
    n.textSize = area < 10 ? 0.16f : 0.3f;
    n.textColor = ink;
  }
}

void scenery(SceneObject& canvas) {
  stageSprite(canvas, "Cloud1", "cloud", {-6, 3.4f}, {3, 1.4f}, kWhite, -18);
  stageSprite(canvas, "Cloud2", "cloud", {4.5f, 3.0f}, {2.6f, 1.2f}, kWhite, -18);
  // Wide enough for the widest phones (20:9 shows about 22 units across).
  stageSprite(canvas, "Grass", "rect", {0, -4.2f}, {30, 2.2f}, Color{0.36f, 0.6f, 0.3f, 1}, -12);
  // Nineteen posts, 1.6 apart, run from -14.4 to -14.4 + 18 * 1.6 = 14.4, which keeps them inside
  // the 30-wide rail and grass (-15 to 15).
  for (int i = 0; i < 19; ++i)
    stageSprite(canvas, "Fence" + std::to_string(i), "rect", {-14.4f + 1.6f * i, -3.0f},
                {0.25f, 1.4f}, Color{0.75f, 0.58f, 0.38f, 1}, -11);
  stageSprite(canvas, "Rail", "rect", {0, -2.7f}, {30, 0.2f}, Color{0.7f, 0.52f, 0.33f, 1}, -11);
}

}  // namespace

void addBoardGame(const SceneParts& parts) {
  SceneObject& canvas = gameCanvas(parts, "BoardCanvas");
  SceneObject& pointer = gunPointer(parts);
  Camera2D& cam = stageCamera(canvas, tuning::kBoardStageSize, Color{0.5f, 0.72f, 0.95f, 1},
                              Color{0.92f, 0.86f, 0.7f, 1});
  scenery(canvas);
  // The waypoints hang under the canvas beside the board, not under it; as children of the board
  // they would move along with it.
  SceneObject& points = parts.engine.create("Points", &canvas);
  const Vec2 kPoints[] = {{-5.2f, 1.2f}, {0, 1.5f}, {5.2f, 1.2f}, {-4, -0.8f}, {4, -0.8f}, {0, -0.4f}};
  std::vector<ObjectRef> refs;
  for (std::size_t i = 0; i < std::size(kPoints); ++i) {
    SceneObject& p = parts.engine.create("Point (" + std::to_string(i) + ")", &points);
    p.transform().setLocalPosition(Vec3(kPoints[i], 0));
    refs.push_back(p.ref());
  }

  SceneObject& game = parts.engine.create("BoardGame", &canvas);
  game.setTag("BoardGame");
  // The board starts on the last of the six points, the one at (0, -0.4). Shortening or reordering
  // kPoints changes this start, and with fewer than six entries the index runs off the array.
  game.transform().setLocalPosition(Vec3(kPoints[5], 0));
  game.add<SoundSource>();
  Board& b = game.add<Board>();
  // The rings are built on the game object itself, so moving that one object carries the discs,
  // numbers and colliders together.
  rings(game);
  b.points = refs;
  b.pointer = pointer.ref();
  b.speed = tuning::kBoardSpeed;
  b.camera = cam.object().getRef<Camera2D>();
  // The mark has a picture but no collider, so it adds nothing to hit on a board whose colliders
  // are read as scoring areas. Order 40 draws it above the ring numbers at 20.
  b.spot = Prefab{"Spot", [](SceneObject& root) {
                    root.setName("Spot");
                    auto& s = root.add<SpriteRenderer2D>();
                    s.sprite = "spot";
                    s.size = Vec2(0.28f);
                    s.order = 40;
                  }};
  game.setActive(false);

  dragArea(canvas, pointer);
  GameHud hud = gameHud(canvas, "Board Shoot", "Shots", "", "BoardInfo",
                        {"The board wanders across the screen and you have one shot.",
                         "Drag anywhere to move the crosshair, press FIRE to shoot.",
                         "The ring you hit names your prize: the centre pays the most.",
                         "A shot that misses the board pays nothing."},
                        operationsOf<Board>(game));
  // Wired field by field rather than through wireTimedGame, which takes a CrosshairTimedGame. The
  // shot count uses the first read-out; the second was given an empty caption and is not handed to
  // the board.
  b.bullettext = hud.first;
  b.quitpopup = hud.quitPopup;
  b.quitbutton = hud.quitButton;
  b.firebutton = hud.fireButton;
}

}  // namespace wf::scenes
