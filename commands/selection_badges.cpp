#include "platform/prefs.h"
#include "commands/selection_commands.h"
#include "profile/profile_keys.h"

namespace wf {

namespace {

bool on(const char* key) { return prefs().getInt(key) == 1; }

// A badge follows its upgrade: one that has ended since the screen last showed it (the hunt
// scenes keep their screens from hunt to hunt) goes again.
void showBadge(const std::string& path, bool shown) {
  if (SceneObject* badge = engine().findPath(path))
    badge->setActive(shown);
  else if (shown)
    gameLog().error("No limited-time badge at " + path + ".");
}

}  // namespace

void showgun1limitedupdates() {
  const std::string box = "Canvas/SelectWeapon1Panel/DialogBox/";
  const bool all = on(key::FullGunPrize.name);
  showBadge(box + "LimitedTimeRange", all || on(key::FullRangePrize.name));
  showBadge(box + "LimitedTimeGrip", all || on(key::FullGripPrize.name));
}

void showgun2limitedupdates() {
  // A gun not owned shows no badge, whatever is in force.
  const bool owned = on(key::Gun2Owned.name);
  const std::string box = "Canvas/SelectWeapon2Panel/DialogBox/";
  const bool all = owned && on(key::FullGunPrize.name);
  showBadge(box + "LimitedTimeRange", all || (owned && on(key::FullRangePrize.name)));
  showBadge(box + "LimitedTimeGrip", all || (owned && on(key::FullGripPrize.name)));
  showBadge(box + "LimitedTimeMagazine", all || (owned && on(key::FullMagazinePrize.name)));
  showBadge(box + "LimitedTimeRecoil", all);
}

SelectionOperations::SelectionOperations() {
  expose("showgun1limitedupdates", [] { showgun1limitedupdates(); });
  expose("showgun2limitedupdates", [] { showgun2limitedupdates(); });
  expose("showbaglimitedupdates", [] { showbaglimitedupdates(); });
  expose("ResetInfinity", [] { ResetInfinity(); });
}

void showbaglimitedupdates() {
  showBadge("Canvas/BagConfirmPanel/DialogBox/LimitedTimeBag", on(key::FullBagPrize.name));
}

}  // namespace wf
