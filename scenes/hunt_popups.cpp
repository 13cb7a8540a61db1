// The hunt canvas, second half: the follow-up popups, the timed messages, the wave and state
// choice and the loading screen.
#include "hunt/hunt_controller.h"
#include "profile/profile_keys.h"
#include "scenes/hunt_scene.h"
#include "scenes/main_menu.h"
#include "scenes/tuning.h"
#include "scenes/ui_build.h"
#include "screens/timed_message.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"

#include <algorithm>
#include <string>

namespace wf::scenes {

namespace {

// Adds to the hunt's canvas the popups that offer a next step, the loading views and the notices
// that run for a set time. buildPopups is the way in and needs the controller to exist, since in
// wave mode it stores a reference there. The popups share one frame and differ in their texts and
// button ids, while the notices share timedMessage, which hands them back hidden. The mode decides
// which notices a scene gets.
constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};

// All is laid out from the canvas centre: the message, 130 high and centred 10 above it, runs from
// 75 above to 55 below, which leaves 20 before the row of buttons. HuntHints knows an open popup
// by a name ending in "Popup"; under another ending its card would stay up.
SceneObject& popup(SceneObject& canvas, const std::string& name, const std::string& title,
                   const std::string& message) {
  SceneObject& s = screen(canvas, name, true);
  window(s, Vec2(640, 380), title);
  label(s, "Message", Vec2(kCentre.x, kCentre.y - 10), Vec2(540, 130), message, 32);
  return s;
}

// Two buttons 260 wide, centred 145 to each side, leave a gap of 30 and reach 275 from the centre,
// inside the window's half width of 320.
void twoButtons(SceneObject& s, const std::string& leftId, const std::string& leftCaption,
                const std::string& rightId, const std::string& rightCaption) {
  float y = kCentre.y + 110;
  commandButton(s, leftId, leftId, Vec2(kCentre.x - 145, y), Vec2(260, 70), leftCaption);
  commandButton(s, rightId, rightId, Vec2(kCentre.x + 145, y), Vec2(260, 70), rightCaption);
}

}  // namespace

SceneObject& timedMessage(SceneObject& canvas, const std::string& name, const std::string& text,
                          float life, Color color, float y, Vec2 size) {
  // A notice, not a wall: the hunt goes on under it.
  SceneObject& m = picture(canvas, name, Vec2(kCentre.x, y), size, "bar", Color{0, 0, 0, 0.6f});
  // The text is half as high as the banner, up to 40: the default 90 gives 45, cut to 40, while a
  // banner of 60 would give 30.
  label(m, "Text", Vec2(kCentre.x, y), size - Vec2(20, 10), text, std::min(40.0f, size.y * 0.5f),
        color, TextAlign::Center, true);
  m.add<TimedMessage>().lifeTime = life;
  m.setActive(false);
  return m;
}

namespace {

void buildFollowUps(SceneObject& canvas) {
  SceneObject& upgrades = popup(canvas, ScreenList::UPGRADES_AVAILABLE_POPUP, "Upgrades available",
                                "Your gun can now be upgraded: better grip, longer range.");
  twoButtons(upgrades, "GunUpgradeWave2", "Upgrade", "ContinueHuntingGunUpgrade", "Later");
  SceneObject& gun2 = popup(canvas, ScreenList::GUN2_AVAILABLE_POPUP, "New hunting grounds",
                            "The jungle and a second gun are waiting for you.");
  // Three buttons do not fit twoButtons: at 180 wide and 200 apart they keep gaps of 20 and reach
  // 290 of the window's 320.
  float y = kCentre.y + 110;
  commandButton(gun2, "LocationUnlockWave4", "LocationUnlockWave4", Vec2(kCentre.x - 200, y),
                Vec2(180, 70), "Jungle");
  commandButton(gun2, "WeaponUnlockWave4", "WeaponUnlockWave4", Vec2(kCentre.x, y),
                Vec2(180, 70), "New gun");
  commandButton(gun2, "ContinueLocationUnlock", "ContinueLocationUnlock",
                Vec2(kCentre.x + 200, y), Vec2(180, 70), "Later");
  SceneObject& empty = popup(canvas, ScreenList::NO_CARTRIDGE_POPUP, "Out of cartridges",
                             "Your bag is empty. Fill it from your stock or buy cartridges.");
  twoButtons(empty, "GetCartridgesButton", "Fill bag", "GetCartridgesButton1", "Buy");
  // The size repeats the one popup gives its window; change both together.
  windowBackButton(empty, Vec2(640, 380));
  SceneObject& weapon = popup(canvas, ScreenList::WEAPON_UPDATE_POPUP, "Need more power?",
                              "An upgraded gun reaches farther and recovers faster.");
  weapon.add<BackTarget>().goBackPanel = ScreenList::GAME_OVER_PANEL;
  twoButtons(weapon, "WeaponUpdateButton", "Upgrade", "BackButton", "No thanks");
  SceneObject& special = popup(canvas, ScreenList::REWARDED_GAME_POPUP, "Lucky shot!",
                               "You hit a special duck: play a mini-game?");
  twoButtons(special, "PlayRewardedGame", "Play", "ContinueHunting", "Keep hunting");
}

}  // namespace

void buildPopups(SceneObject& canvas, HuntController& player, bool waveMode) {
  buildFollowUps(canvas);
  buildLoadingPanel(canvas);
  buildLoadingSlide(canvas.engine(), canvas);
  timedMessage(canvas, ScreenList::WARNING_MESSAGE, "Don't shoot the crows!",
               tuning::kWarningMessageLife, Color{1, 0.45f, 0.35f, 1});
  if (!waveMode)
    timedMessage(canvas, ScreenList::DUCKS_APPROACHING_MESSAGE, "Ducks approaching!",
                 tuning::kDucksApproachingLife, kGold);
  if (waveMode) {
    // The choice panel is looked up among what the canvas already holds, so it must be built
    // before this point; if it is not found, the trigger is left unset.
    SceneObject& all = timedMessage(canvas, ScreenList::ALL_SEASONS_COMPLETED_MESSAGE,
                                    "All twelve waves completed!", tuning::kAllWavesMessageLife,
                                    kGold, kCentre.y);
    // After the celebration the player picks the next wave to replay.
    if (SceneObject* choice = canvas.findChild(ScreenList::SELECT_WAVE_PANEL))
      all.get<TimedMessage>()->trigger = choice->ref();
    player.allSeasonsCompletedMessage = all.ref();
  }
  buildResultProgress(canvas, player, waveMode);
}

}  // namespace wf::scenes
