// The loading screen and the loading slide, the same in all three scenes.
#include "scenes/main_menu.h"
#include "scenes/tuning.h"
#include "scenes/ui_build.h"
#include "commands/loading.h"
#include "commands/loading_slide.h"
#include "screens/screen_list.h"

namespace wf::scenes {

namespace {
constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Color kSlateBlue{0.07f, 0.1f, 0.13f, 1};
}  // namespace

SceneObject& buildLoadingPanel(SceneObject& canvas) {
  SceneObject& s = screen(canvas, ScreenList::LOADING_PANEL, false);
  // A flat backdrop: a framed panel would show its border around the whole screen.
  addImage(s, "", kSlateBlue);
  picture(s, "Duck", Vec2(kCentre.x, kCentre.y - 200), Vec2(120, 120), "icon_duck");
  displayLabel(s, "GameName", Vec2(kCentre.x, kCentre.y - 110), Vec2(600, 70), "Wildfowl", 56,
               kGold);
  displayLabel(s, "Title", Vec2(kCentre.x, kCentre.y - 20), Vec2(600, 60), "Loading...", 36,
               kWhite);
  SceneObject& bar = uiObject(s, "LoadingBarBack", Vec2(kCentre.x, kCentre.y + 40), Vec2(700, 36));
  addImage(bar, "bar", Color{0.2f, 0.2f, 0.2f, 1});
  Image& fill = addImage(uiObject(bar, "LoadingBar", Vec2(kCentre.x, kCentre.y + 40),
                                  Vec2(700, 36)), "bar", kButtonColor);
  fill.filled = true;
  fill.fillAmount = 0;
  SceneObject& text =
      displayLabel(s, "LoadingText", Vec2(kCentre.x, kCentre.y + 100), Vec2(200, 50), "0 %", 30);
  Loading& loading = s.add<Loading>();
  loading.loadingBar = bar.findChild("LoadingBar")->getRef<Image>();
  loading.loadingText = text.getRef<Text>();
  return s;
}

SceneObject& buildLoadingSlide(Engine& engine, SceneObject& canvas) {
  // The markers stay put while the slide moves, so they live outside it (and the canvas).
  SceneObject& from = engine.create("LoadingSlideStart");
  from.transform().setPosition(Vec3(kCentre.x - kCanvasWidth, kCentre.y, 0));
  SceneObject& to = engine.create("LoadingSlideEnd");
  to.transform().setPosition(Vec3(kCentre.x, kCentre.y, 0));

  SceneObject& s = uiObject(canvas, "LoadingSlide", kCentre, Vec2(kCanvasWidth, kCanvasHeight));
  addImage(s, "", kSlateBlue);
  // Children are placed where they sit once the slide has arrived, then the slide is moved
  // to its start with them.
  SceneObject& stripe = picture(s, "Stripe", Vec2(kCentre.x, kCentre.y), Vec2(kCanvasWidth, 180),
                                "bar", Color{0.93f, 0.62f, 0.16f, 0.9f});
  picture(stripe, "Duck", Vec2(kCentre.x - 300, kCentre.y), Vec2(130, 130), "icon_duck");
  displayLabel(stripe, "Caption", Vec2(kCentre.x + 60, kCentre.y - 20), Vec2(640, 70), "Get ready!",
               56, kWhite);
  label(stripe, "Hint", Vec2(kCentre.x + 60, kCentre.y + 45), Vec2(640, 40),
        "The ducks are on their way", 28, kWhite);
  s.transform().setPosition(from.transform().position());
  LoadingSlide& move = s.add<LoadingSlide>();
  move.startPosition = from.ref();
  move.lastPosition = to.ref();
  move.speed = tuning::kSlideSpeed;
  move.moving = false;
  s.setActive(false);
  return s;
}

}  // namespace wf::scenes
