// The names of the screens, popups and timed messages under "Canvas", declared here once: the
// scenes build them under these names and the code that opens, closes and compares them uses
// the same declarations. "GamePlay" is not a canvas child: it is what the current screen name
// reads while the hunt's heads-up screen is up and the hunt runs.
#pragma once

#include <string>

namespace wf {

// Gathers the texts by which screens are found and compared. ScreenManager::SetActive takes one as
// its child name, GetChild compares it letter for letter with each child and returns the first
// match, and currentScreen then keeps it for later comparisons. Names under one canvas must
// therefore be unique, and code that writes such a text itself must change along with the value
// here. The members are std::string objects shared by all source files through inline, so they
// cannot serve as case labels.
struct ScreenList {
  // Must not go to SetActive: that hides all children of the canvas before the lookup, finds no
  // "GamePlay" child, returns nullptr and leaves currentScreen at its old value.
  inline static const std::string GAMEPLAY = "GamePlay";

  // Screens.
  inline static const std::string BAG_CONFIRM_PANEL = "BagConfirmPanel";
  inline static const std::string BAG_PURCHASE_PANEL = "BagPurchasePanel";
  inline static const std::string BULLET_PURCHASE_PANEL = "BulletPurchasePanel";
  inline static const std::string COINS_PANEL = "CoinsPanel";
  inline static const std::string EARN_FREE_COINS_PANEL = "EarnFreeCoinsPanel";
  inline static const std::string ENERGY_CONFIRM_PANEL = "EnergyConfirmPanel";
  inline static const std::string ENERGY_PANEL = "EnergyPanel";
  inline static const std::string EXIT_PANEL = "ExitPanel";
  inline static const std::string GAME_OVER_PANEL = "GameOverPanel";
  inline static const std::string HUD_PANEL = "HudPanel";
  // AdmobController keeps the banner off while currentScreen equals this text, so the loading
  // screen has to be recorded there, as SetActive does.
  inline static const std::string LOADING_PANEL = "LoadingPanel";
  inline static const std::string MAIN_MENU_PANEL = "MainMenuPanel";
  inline static const std::string MINI_GAME = "MiniGame";
  inline static const std::string PAUSED_PANEL = "PausedPanel";
  inline static const std::string REWARD_PANEL = "RewardPanel";
  // The space before the 2 is part of the name; without it GetChild sees a different name.
  inline static const std::string REWARD_PANEL_2 = "RewardPanel 2";
  inline static const std::string SELECT_INFINITY_PANEL = "SelectInfinityPanel";
  inline static const std::string SELECT_MODE_PANEL = "SelectModePanel";
  inline static const std::string SELECT_WAVE_PANEL = "SelectWavePanel";
  inline static const std::string SELECT_WEAPON1_CONFIRM_PANEL = "SelectWeapon1ConfirmPanel";
  inline static const std::string SELECT_WEAPON1_PANEL = "SelectWeapon1Panel";
  inline static const std::string SELECT_WEAPON2_CONFIRM_PANEL = "SelectWeapon2ConfirmPanel";
  inline static const std::string SELECT_WEAPON2_LOCKED_PANEL = "SelectWeapon2LockedPanel";
  inline static const std::string SELECT_WEAPON2_PANEL = "SelectWeapon2Panel";
  inline static const std::string SOUND_PANEL = "SoundPanel";
  // The banner check compares with ScreenManager's own splash field, not with this constant.
  inline static const std::string SPLASH_PANEL = "SplashPanel";
  inline static const std::string WEAPON1_UPDATE = "Weapon1Update";
  inline static const std::string WEAPON2_UPDATE = "Weapon2Update";

  // Popups over a screen.
  inline static const std::string BUY_CARTRIDGES_POPUP = "BuyCartridgesPopup";
  // The value is spelled differently from the constant, and only the value counts in lookups, so
  // use the constant instead of typing the name.
  inline static const std::string CARTRIDGES_PURCHASED_POPUP = "CartrigdesPurchasedPopup";
  // SetActive would hide the screen beneath a popup, since it switches off every sibling first;
  // GetChild followed by setActive(true) leaves that screen and currentScreen as they are.
  inline static const std::string FIRST_SPIN_POPUP = "FirstSpinPopup";
  inline static const std::string GUN2_AVAILABLE_POPUP = "Gun2AvailablePopup";
  inline static const std::string GUN_UPGRADE_POPUP = "GunUpgradePopup";
  inline static const std::string JUNGLE_LOCKED_POPUP = "JungleLockedPopup";
  inline static const std::string JUNGLE_UNLOCKED_POPUP = "JungleUnlockedPopup";
  inline static const std::string LAKE_UNLOCKED_POPUP = "LakeUnlockedPopup";
  inline static const std::string MINI_GAME_POPUP = "MiniGamePopup";
  inline static const std::string NO_CARTRIDGE_POPUP = "NoCartridgePopup";
  inline static const std::string NO_MORE_ENERGY_POPUP = "NoMoreEnergyPopup";
  inline static const std::string NO_REWARD_POPUP = "NoRewardPopup";
  inline static const std::string NOT_ENOUGH_COINS_POPUP = "NotEnoughCoinsPopup";
  inline static const std::string PUT_CARTRIDGES_POPUP = "PutCartridgesPopup";
  inline static const std::string QUIT_POPUP = "QuitPopup";
  inline static const std::string RATE_US_POPUP = "RateUsPopup";
  inline static const std::string REWARD_POPUP = "RewardPopup";
  inline static const std::string REWARDED_GAME_POPUP = "RewardedGame Popup";
  inline static const std::string SHARE_POPUP = "SharePopup";
  inline static const std::string SPIN_QUIT_POPUP = "SpinQuitPopup";
  inline static const std::string STOCK_LIMIT_POPUP = "StockLimitPopup";
  inline static const std::string UPGRADE_BAG_POPUP = "UpgradeBagPopup";
  inline static const std::string UPGRADES_AVAILABLE_POPUP = "UpgradesAvailablePopup";
  inline static const std::string WEAPON_UPDATE_POPUP = "WeaponUpdatePopup";

  // Timed messages and result banners.
  inline static const std::string ALL_SEASONS_COMPLETED_MESSAGE = "AllSeasonsCompletedMessage";
  // TimedMessage::Activate switches on only its own object, so a message shown that way does not
  // appear in currentScreen.
  inline static const std::string DUCKS_APPROACHING_MESSAGE = "DucksApproachingMessage";
  inline static const std::string SEASON_COMPLETED_MESSAGE = "SeasonCompletedMessage";
  inline static const std::string STATE_COMPLETED_MESSAGE = "StateCompletedMessage";
  inline static const std::string WARNING_MESSAGE = "WarningMessage";
};

}  // namespace wf
