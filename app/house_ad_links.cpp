#include "app/house_ad_links.h"

#include "commands/main_menu.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "screens/button_transition.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"
#include "screens/button_commands.h"

namespace wf::program {

namespace {

struct Link {
  const char* link;
  const char* flag;         // the menu screen to open, as the hunt's follow-ups ask for it
  const char* fromTheHunt;  // the command that leaves a hunt for that screen
};
constexpr Link kLinks[] = {
    {"jungle", key::OpenJungleStates.name, "JungleSeasonButton"},
    {"guns", key::OpenGunUpgrades.name, "GunUpgradeWave2"},
    {"second_gun", key::OpenSecondGun.name, "WeaponUnlockWave4"},
    {"minigames", key::OpenMiniGames.name, "MenuButton"},
};

const Link* find(const std::string& link) {
  for (const Link& l : kLinks)
    if (link == l.link) return &l;
  return nullptr;
}

// A button of the scene with the command `id` (hidden ones too: the player is not on their
// screen), and the dispatcher that runs it.
struct Command {
  SceneObject* button = nullptr;
  ButtonCommands* dispatcher = nullptr;
  explicit operator bool() const { return button && dispatcher; }
};

Command findCommand(const std::string& id) {
  Command c;
  engine().forEachObject([&](SceneObject& o) {
    if (auto* t = o.get<ButtonTransition>(); t && !c.button && t->id == id) c.button = &o;
    if (auto* d = o.get<ButtonCommands>(); d && !c.dispatcher) c.dispatcher = d;
  });
  return c;
}

}  // namespace

bool showHouseAdFeature(const std::string& link, bool go) {
  const Link* l = find(link);
  if (!l || !Engine::current()) return false;
  const bool menu = engine().activeSceneName() == "MainMenu";
  const std::string screen = ScreenManager::currentScreenName();
  ScreenManager* sm = ScreenManager::Instance.get();
  if (sm && screen == sm->splash) return false;
  if (screen == ScreenList::LOADING_PANEL) {
    // On the way to a hunt the game cannot turn back; on the way to the menu the menu opens
    // the screen when it starts.
    if (menu) return false;
    if (go) prefs().setInt(l->flag, 1);
    return true;
  }
  if (menu) {
    SceneObject* panel = engine().findPath("Canvas/MainMenuPanel");
    MainMenu* mm = panel ? panel->get<MainMenu>() : nullptr;
    if (!mm) return false;
    if (go) {
      prefs().setInt(l->flag, 1);
      mm->actOnNavigationFlag();
    }
    return true;
  }
  // In a hunt scene: only where the hunt stands still (a result, a choice, the pause), and
  // through the command that leaves it as the game's own follow-up buttons do.
  if (ScreenManager::Started) return false;
  Command command = findCommand(l->fromTheHunt);
  if (!command) return false;
  if (!go) return true;
  if (std::string(l->fromTheHunt) == "MenuButton") prefs().setInt(l->flag, 1);
  command.dispatcher->execute(*command.button, *command.button->get<ButtonTransition>());
  return true;
}

}  // namespace wf::program
