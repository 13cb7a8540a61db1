#include "screens/back_target.h"

#include "screens/screen_list.h"
#include "screens/screen_manager.h"

namespace wf {

SceneObject* BackTarget::GoBack() {
  // Showing a screen the canvas lacks would hide every screen and show none: stay put.
  if (goBackPanel.empty() || !engine().findPath("Canvas/" + goBackPanel)) {
    gameLog().error("No screen \"" + goBackPanel + "\" to go back to.");
    return nullptr;
  }
  if (goBackPanel == ScreenList::HUD_PANEL && !ScreenManager::Started && backIntoStoppedHunt)
    return backIntoStoppedHunt();
  return ScreenManager::SetActive("Canvas", goBackPanel);
}

}  // namespace wf
