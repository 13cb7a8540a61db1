#include "platform/prefs.h"
#include "commands/selection_commands.h"

namespace wf {

namespace {

bool on(const char* key) { return prefs().getInt(key) == 1; }

void showBadge(const std::string& path, bool shown) {
  if (!shown) return;
  if (SceneObject* badge = engine().findPath(path))
    badge->setActive(true);
  else
    gameLog().error("No limited-time badge at " + path + ".");
}

}  // namespace

void showgun1limitedupdates() {
  const std::string box = "Canvas/SelectWeapon1Panel/DialogBox/";
  const bool all = on("fullupdatedgun");
  showBadge(box + "LimitedTimeRange", all || on("fullrangegun"));
  showBadge(box + "LimitedTimeGrip", all || on("fullgripgun"));
}

void showgun2limitedupdates() {
  // A gun not owned shows no badge, whatever is in force.
  if (!on("Weapon2Unlocked")) return;
  const std::string box = "Canvas/SelectWeapon2Panel/DialogBox/";
  const bool all = on("fullupdatedgun");
  showBadge(box + "LimitedTimeRange", all || on("fullrangegun"));
  showBadge(box + "LimitedTimeGrip", all || on("fullgripgun"));
  showBadge(box + "LimitedTimeMagazine", all || on("fullcapacitygun"));
  showBadge(box + "LimitedTimeRecoil", all);
}

SelectionOperations::SelectionOperations() {
  expose("showgun1limitedupdates", [] { showgun1limitedupdates(); });
  expose("showgun2limitedupdates", [] { showgun2limitedupdates(); });
  expose("showbaglimitedupdates", [] { showbaglimitedupdates(); });
  expose("ResetInfinity", [] { ResetInfinity(); });
}

void showbaglimitedupdates() {
  showBadge("Canvas/BagConfirmPanel/DialogBox/LimitedTimeBag", on("fullupdatedbag"));
}

}  // namespace wf
