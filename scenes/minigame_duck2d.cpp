// The 2D duck shoot's canvas: a lake at dusk, the cartoon ducks, the read-outs.
#include "minigames/duck2d_manager.h"
#include "minigames/duck2d_movement.h"
#include "platform/physics2d.h"
#include "scenes/minigame_2d_stage.h"
#include "scenes/minigame_games.h"
#include "scenes/tuning.h"

namespace wf::scenes {

namespace {

// Recipe for one duck. It captures nothing, so every duck starts out identical, and it ends by
// switching the duck off: whatever builds one has to activate it before it can be seen.
Prefab duckTemplate() {
  return Prefab{"Duck2D", [](SceneObject& root) {
                  root.setName("Duck2D");
                  root.setTag("Duck2D");
                  auto& s = root.add<SpriteRenderer2D>();
                  s.sprite = "duck";
                  // The picture is 2.6 radii wide and the collider 2, so 0.3 of a radius at either
                  // end of the duck lies outside the hit circle when both are centred on the
                  // object.
                  s.size = Vec2(tuning::kDuck2DRadius * 2.6f, tuning::kDuck2DRadius * 1.9f);
                  s.order = 10;
                  auto& c = root.add<CircleCollider2D>();
                  c.radius = tuning::kDuck2DRadius;
                  auto& anim = root.add<AnimationPlayer>();
                  // The clip is added before play, which looks it up by the name "fly"; the two
                  // names have to match.
                  anim.addClip(AnimClip{"fly", 0.4f, true});
                  anim.play("fly");
                  root.add<Animator>();
                  root.add<Duck2DMovement>();
                  root.setActive(false);
                }};
}

void scenery(SceneObject& canvas) {
  stageSprite(canvas, "Sun", "sun", {-9, 3.2f}, {3.6f, 3.6f}, Color{1, 0.75f, 0.4f, 1}, -20);
  stageSprite(canvas, "Cloud1", "cloud", {7, 5}, {4.5f, 2}, Color{1, 0.92f, 0.9f, 1}, -18);
  stageSprite(canvas, "Cloud2", "cloud", {-3, 4.2f}, {3.5f, 1.5f}, Color{1, 0.92f, 0.9f, 1}, -18);
  // Wide enough for the widest phones (20:9 shows about 34 units across).
  stageSprite(canvas, "FarShore", "hill", {0, -5.2f}, {46, 4}, Color{0.25f, 0.4f, 0.3f, 1}, -14);
  // The water reaches from -8.0 up to -5.2. At order -13 it covers the lower part of the far shore
  // (-7.2 to -3.2, order -14), so the hill seems to rise from the waterline.
  stageSprite(canvas, "Lake", "rect", {0, -6.6f}, {42, 2.8f}, Color{0.22f, 0.42f, 0.62f, 1}, -13);
  // Seven clumps, 6.2 apart, from -18.6 to 18.6. Order 20 puts them in front of the ducks at 10,
  // so a low-flying duck passes behind the reeds.
  for (int i = 0; i < 7; ++i)
    stageSprite(canvas, "Reeds" + std::to_string(i), "reeds", {-18.6f + 6.2f * i, -6.0f}, {3, 3},
                kWhite, 20);
}

}  // namespace

void addDuck2DGame(const SceneParts& parts) {
  SceneObject& canvas = gameCanvas(parts, "Duck2DCanvas");
  SceneObject& pointer = gunPointer(parts);
  Camera2D& cam = stageCamera(canvas, tuning::kDuck2DStageSize, Color{0.98f, 0.62f, 0.45f, 1},
                              Color{1.0f, 0.86f, 0.62f, 1});
  scenery(canvas);

  SceneObject& game = parts.engine.create("Duck2DGame", &canvas);
  game.add<SoundSource>();
  Duck2DManager& m = game.add<Duck2DManager>();
  // The manager receives the recipe and not a finished duck, so the stage holds no duck when this
  // function ends.
  m.duck = duckTemplate();
  m.camera = cam.object().getRef<Camera2D>();
  m.pointer = pointer.ref();
  m.totaltime = tuning::kDuck2DGameSeconds;
  game.setActive(false);

  // Added ahead of the read-outs and buttons so that those lie above it and still receive their
  // presses.
  dragArea(canvas, pointer);
  GameHud hud = gameHud(canvas, "Duck Shoot", "Time", "Score", "Duck2DInfo",
                        {"Ducks fly across the lake from both sides.",
                         "Drag anywhere to move the crosshair, press FIRE to shoot.",
                         "Every duck you hit scores 5 points.",
                         "The higher your score when time runs out, the better the prize."},
                        operationsOf<Duck2DManager>(game));
  // Hands the manager its read-outs, buttons and quit question. It comes last because the hud it
  // needs was just built from the manager's own operations.
  wireTimedGame(m, hud);
}

}  // namespace wf::scenes
