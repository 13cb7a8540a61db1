#include "screens/screen_manager.h"

#include "platform/prefs.h"

namespace wf {

namespace {

void writeStarted(int value) {
  prefs().setInt("Started", value);
  prefs().commit();
}

// Cuts a folder path at its last "/"; a path without one is kept whole, so the file still
// lands in a folder the application may write.
std::string parentFolder(const std::string& folder) {
  auto cut = folder.find_last_of('/');
  if (cut == std::string::npos) return folder;
  return folder.substr(0, cut);
}

}  // namespace

ScreenManager::ScreenManager() { expose("LifeTime", [this] { LifeTime(); }); }

void ScreenManager::created() {
  owner_ = claimSingleton(this, Instance);
  if (!owner_) return;
  app().keepScreenAwake(true);
  app().setFullScreen(true);
}

void ScreenManager::start() {
  // A copy that lost the claim is only waiting for its removal at the end of the frame.
  if (!owner_) return;
  // SplashShown is static, so it outlasts a scene load and keeps the splash from playing a second
  // time.
  if (!isSplash || SplashShown) return;
  SetActive(canvas, splash);
  invoke("LifeTime", lifeTime);
}

void ScreenManager::LifeTime() {
  if (triggerIsScene) {
    if (!trigger.empty()) engine().loadScene(trigger);
    SplashShown = true;
    return;
  }
  if (!trigger.empty()) SetActive(canvas, trigger);
  SplashShown = true;
}

// Hides all children before looking for the wanted one. If that one is missing, the parent is left
// with nothing shown and currentScreen keeps its old name.
SceneObject* ScreenManager::SetActive(const std::string& parent, const std::string& child) {
  if (SceneObject* p = engine().find(parent)) {
    for (std::size_t i = 0; i < p->childCount(); ++i) p->child(i).setActive(false);
  }
  SceneObject* shown = GetChild(parent, child);
  if (!shown) return nullptr;
  shown->setActive(true);
  if (auto* self = Instance.get()) self->currentScreen = child;
  return shown;
}

SceneObject* ScreenManager::GetChild(const std::string& parentName, const std::string& childName) {
  gameLog().line(parentName);
  gameLog().line(childName);
  if (SceneObject* p = engine().find(parentName)) {
    for (std::size_t i = 0; i < p->childCount(); ++i)
      if (p->child(i).name() == childName) return &p->child(i);
  }
  gameLog().error("Invalid name for parent or for : " + childName + ".");
  return nullptr;
}

void ScreenManager::GamePlay() {
  Started = true;
  Finished = false;
  writeStarted(1);
  gameClock().setTimeScale(1);
  gameClock().holdWorld(false);
}

// Leaves the time scale alone: a clock stopped by GameOver() is still stopped after this call.
void ScreenManager::Menu() {
  Started = false;
  Finished = false;
  writeStarted(0);
}

void ScreenManager::GameOver() {
  Started = false;
  Finished = true;
  writeStarted(0);
  gameClock().setTimeScale(0);
}

void ScreenManager::TimePause() { gameClock().setTimeScale(0); }

void ScreenManager::TimeRelease() { gameClock().setTimeScale(1); }

std::string ScreenManager::GetSavePath(const std::string& filename) {
  const std::string folder = app().dataFolder();
  if (app().platformName() == "ios") {
    // The data folder is <container>/<bundle>/Data: drop "/Data" and the bundle folder.
    std::string container = folder.size() > 5 ? folder.substr(0, folder.size() - 5) : folder;
    // With "/c/app/Data" the last five characters go, leaving "/c/app", and the cut gives "/c", so
    // file "s" becomes "/c/Documents/s".
    return parentFolder(container) + "/Documents/" + filename;
  }
  // Here "/c/app/Data" and file "s" give "/c/app/s".
  return parentFolder(folder) + "/" + filename;
}

std::string ScreenManager::currentScreenName() {
  auto* self = Instance.get();
  return self ? self->currentScreen : std::string();
}

}  // namespace wf
