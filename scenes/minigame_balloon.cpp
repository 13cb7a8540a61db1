// The balloon shoot's canvas: a sky stage with hills, the rising balloons, the read-outs.
#include "minigames/balloon.h"
#include "platform/physics2d.h"
#include "scenes/minigame_2d_stage.h"
#include "scenes/minigame_games.h"
#include "scenes/tuning.h"

namespace wf::scenes {

namespace {

// Returns a recipe, not an object: the lambda copies tag, colour and text, so it can still build
// balloons long after addBalloonGame has returned. The tag serves as prefab name, object name and
// object tag at once. The text is just the caption drawn on the picture; the recipe carries no
// score of its own.
Prefab balloonTemplate(const std::string& tag, Color color, const std::string& text) {
  return Prefab{tag, [tag, color, text](SceneObject& root) {
                  root.setName(tag);
                  root.setTag(tag);
                  auto& s = root.add<SpriteRenderer2D>();
                  s.sprite = "balloon";
                  s.size = Vec2(tuning::kBalloonRadius * 2, tuning::kBalloonRadius * 2.75f);
                  s.color = color;
                  s.order = 10;
                  s.text = text;
                  s.textSize = 0.45f;
                  root.add<RigidBody2D>();
                  auto& c = root.add<CircleCollider2D>();
                  c.radius = tuning::kBalloonRadius;
                  // The circle is lifted by 0.22 of the radius. Around the object's origin it
                  // spans -0.78 to 1.22 radii in height, while the picture is 2.75 radii tall, so
                  // part of the picture's height never counts as a hit.
                  c.offset = Vec2(0, tuning::kBalloonRadius * 0.22f);
                }};
}

void scenery(SceneObject& canvas) {
  stageSprite(canvas, "Sun", "sun", {6.4f, 2.6f}, {2.4f, 2.4f}, Color{1, 0.93f, 0.55f, 1}, -20);
  stageSprite(canvas, "Cloud1", "cloud", {-5.5f, 2.4f}, {3.2f, 1.6f}, kWhite, -18);
  stageSprite(canvas, "Cloud2", "cloud", {2.0f, 3.2f}, {2.6f, 1.3f}, kWhite, -18);
  stageSprite(canvas, "Cloud3", "cloud", {-1.5f, 0.8f}, {2.0f, 1.0f}, Color{1, 1, 1, 0.8f}, -18);
  // Centred this low, each hill shows just its crown: the back one tops out at -6.2 + 2.75 =
  // -3.45, the front one at -6.6 + 2.5 = -4.1. Order -11 over -12 keeps the front hill in front,
  // and both stay behind the balloons at 10.
  stageSprite(canvas, "HillBack", "hill", {5.0f, -6.2f}, {16, 5.5f}, Color{0.36f, 0.62f, 0.32f, 1}, -12);
  stageSprite(canvas, "HillFront", "hill", {-5.5f, -6.6f}, {15, 5}, Color{0.3f, 0.55f, 0.26f, 1}, -11);
}

}  // namespace

void addBalloonGame(const SceneParts& parts) {
  SceneObject& canvas = gameCanvas(parts, "BalloonCanvas");
  SceneObject& pointer = gunPointer(parts);
  Camera2D& cam = stageCamera(canvas, tuning::kBalloonStageSize, Color{0.35f, 0.62f, 0.95f, 1},
                              Color{0.78f, 0.9f, 1.0f, 1});
  scenery(canvas);

  SceneObject& game = parts.engine.create("BalloonGame", &canvas);
  game.setTag("BalloonGame");
  game.add<SoundSource>();
  Balloon& b = game.add<Balloon>();
  // Repeated entries act as weights: an even pick from these nine gives red 2 in 9, blue and
  // yellow 3 in 9 each, golden 1 in 9. The captions repeat the values in the information panel's
  // rules below, so change the two together.
  b.balloon = {balloonTemplate("RedBalloon", Color{0.92f, 0.16f, 0.16f, 1}, "10"),
               balloonTemplate("RedBalloon", Color{0.92f, 0.16f, 0.16f, 1}, "10"),
               balloonTemplate("BlueBalloon", Color{0.2f, 0.45f, 0.95f, 1}, "5"),
               balloonTemplate("BlueBalloon", Color{0.2f, 0.45f, 0.95f, 1}, "5"),
               balloonTemplate("BlueBalloon", Color{0.2f, 0.45f, 0.95f, 1}, "5"),
               balloonTemplate("YellowBalloon", Color{1, 0.9f, 0.3f, 1}, "1"),
               balloonTemplate("YellowBalloon", Color{1, 0.9f, 0.3f, 1}, "1"),
               balloonTemplate("YellowBalloon", Color{1, 0.9f, 0.3f, 1}, "1"),
               balloonTemplate("GoldenBalloon", Color{0.85f, 0.6f, 0.08f, 1}, "+2s")};
  b.pointer = pointer.ref();
  b.speed = tuning::kBalloonSpeed;
  b.totaltime = tuning::kBalloonGameSeconds;
  b.camera = cam.object().getRef<Camera2D>();
  game.setActive(false);

  // Goes before gameHud so that the buttons come later and take their presses first; the other way
  // round, this screen-filling area would lie over FIRE and quit.
  dragArea(canvas, pointer);
  GameHud hud = gameHud(canvas, "Balloon Shoot", "Time", "Score", "BalloonInfo",
                        {"Drag anywhere to move the crosshair, press FIRE to shoot.",
                         "Red balloons score 10, blue 5 and yellow 1.",
                         "A golden balloon adds 2 seconds to the clock.",
                         "The higher your score when time runs out, the better the prize."},
                        operationsOf<Balloon>(game));
  wireTimedGame(b, hud);
}

}  // namespace wf::scenes
