/*
 * Leaves a screen by activating its stored target on the canvas.
 */
#include "screens/escape.h"

#include "screens/screen_manager.h"

namespace wf {

// The name is read at call time, so the latest overwrite wins.
SceneObject* Escape::GoBack() { return ScreenManager::SetActive("Canvas", goBackPanel); }

}  // namespace wf
