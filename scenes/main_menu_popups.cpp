// The first-time reward offers: with a video ready ("RewardPanel") the player may claim at once
// or watch a video first; without one ("RewardPanel 2") there is only the thank-you claim.
#include "platform/ui.h"
#include "scenes/main_menu.h"
#include "scenes/ui_build.h"
#include "commands/main_menu.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"

#include <array>

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Vec2 kWindow{760, 460};

SceneObject& giftTile(SceneObject& parent, const std::string& name, float x,
                      const std::string& icon, const std::string& amount,
                      const std::string& caption) {
  const float y = kCentre.y - 5;
  SceneObject& tile = picture(parent, name, Vec2(x, y), Vec2(190, 150), "panel",
                              Color{0.6f, 0.6f, 0.6f, 1});
  picture(tile, "Icon", Vec2(x, y - 38), Vec2(56, 56), "icon_" + icon);
  displayLabel(tile, "Amount", Vec2(x, y + 16), Vec2(170, 44), amount, 36, kGold);
  label(tile, "Caption", Vec2(x, y + 52), Vec2(180, 30), caption, 22, kWhite);
  return tile;
}

// The gifts of the claim; returns the spin, energy and cartridge tiles.
std::array<SceneObject*, 3> gifts(SceneObject& s) {
  label(s, "Message", Vec2(kCentre.x, kCentre.y - 125), Vec2(660, 40),
        "Welcome, hunter! Here is your starter kit:", 28);
  // Tiles 190 wide at steps of 215 leave gaps of 25 and span 620 of the window's 760.
  SceneObject& spin = giftTile(s, "CoinReward", kCentre.x - 215, "wheel", "Free", "lucky spin");
  SceneObject& energy = giftTile(s, "EnergyReward", kCentre.x, "energy", "7 / 7", "full energy");
  SceneObject& bullets =
      giftTile(s, "BulletReward", kCentre.x + 215, "bullet", "100", "cartridges");
  return {&spin, &energy, &bullets};
}

}  // namespace

void buildRewardPanels(SceneObject& canvas, SceneObject& mainMenuPanel) {
  SceneObject& video = screen(canvas, ScreenList::REWARD_PANEL, true);
  window(video, kWindow, "Starter kit");
  auto tiles = gifts(video);
  const float y = kCentre.y + 160;
  commandButton(video, "ClaimsButton", "ClaimsButton", Vec2(kCentre.x - 180, y), Vec2(330, 72),
                "Claim");
  commandButton(video, "Claimswatch", "Claimswatch", Vec2(kCentre.x + 180, y), Vec2(330, 72),
                "Watch & claim", "play");
  // Back takes the kit without the video: a new player is never left without cartridges.
  video.add<BackPresses>().button = "ClaimsButton";
  if (auto* menu = mainMenuPanel.get<MainMenu>()) {
    menu->coinreward = tiles[0]->ref();
    menu->energyreward = tiles[1]->ref();
    menu->bulletreward = tiles[2]->ref();
  }

  SceneObject& plain = screen(canvas, ScreenList::REWARD_PANEL_2, true);
  window(plain, kWindow, "Starter kit");
  gifts(plain);
  commandButton(plain, "Claimsthanks", "Claimsthanks", Vec2(kCentre.x, y), Vec2(320, 72),
                "Thanks!");
  plain.add<BackPresses>().button = "Claimsthanks";
}

}  // namespace wf::scenes
