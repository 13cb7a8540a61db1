// The sound and music settings: on and off toggles, and sliders for any volume between.
// "On" means a stored volume above 0. None of these commit: the next commit point saves them.
#include "commands/sound_commands.h"

#include "platform/media.h"
#include "platform/prefs.h"
#include "screens/button_transition.h"
#include "screens/back_target.h"
#include "commands/purchase_commands.h"
#include "profile/profile_keys.h"
#include "screens/screen_list.h"
#include "screens/button_commands.h"

#include <string>

namespace wf {

namespace {

using TM = ButtonCommands;
const std::string kPanel = "Canvas/SoundPanel/";

SceneObject* part(const std::string& name) { return engine().findPath(kPanel + name); }

void setShown(const std::string& name, bool on) {
  if (SceneObject* o = part(name)) o->setActive(on);
}

// The on button and the slider while the volume is on, the off button otherwise.
void showState(const std::string& kind, const FloatKey& volume) {
  bool on = volume.get() > 0;
  setShown(kind + "OnButton", on);
  setShown(kind + "Slider", on);
  setShown(kind + "OffButton", !on);
}

void setSlider(const std::string& kind, const FloatKey& volume) {
  if (SceneObject* o = part(kind + "Slider"))
    if (auto* s = o->get<Slider>()) s->setValue(volume.get());
}

void setMusicVolume(float v) {
  SceneObject* music = engine().find("BackgroundMusic");
  if (auto* source = music ? music->get<SoundSource>() : nullptr) source->setVolume(v);
}

void openSettings() {
  // Back to the screen the settings were opened from; the running hunt stands behind its
  // heads-up screen.
  std::string from = TM::previousScreen();
  if (from == ScreenList::GAMEPLAY) from = ScreenList::HUD_PANEL;
  if (from == ScreenList::SOUND_PANEL) {
    if (SceneObject* panel = engine().findPath("Canvas/SoundPanel"))
      if (auto* e = panel->get<BackTarget>()) from = e->goBackPanel;
  }
  gameLog().line("Goback " + from);
  TM::showBack(ScreenList::SOUND_PANEL, from);
  showState("Sound", key::SoundVolume);
  showState("Music", key::MusicVolume);
  setSlider("Sound", key::SoundVolume);
  setSlider("Music", key::MusicVolume);
}

void toggleSound(ButtonCommands& tm, ButtonTransition& t) {
  bool on = !(key::SoundVolume.get() > 0);
  setShown("SoundOnButton", on);
  setShown("SoundOffButton", !on);
  setShown("SoundSlider", on);
  key::SoundVolume.set(on ? 1.0f : 0.0f);
  // The press itself clicked at volume 0; let the player hear that sound is back.
  if (on && t.useAudio && !t.clickAudio.empty())
    if (auto* source = tm.object().get<SoundSource>()) {
      source->clip = t.clickAudio;
      source->volume = 1.0f;
      source->play();
    }
  setSlider("Sound", key::SoundVolume);
}

void toggleMusic() {
  bool on = !(key::MusicVolume.get() > 0);
  setShown("MusicOnButton", on);
  setShown("MusicOffButton", !on);
  setShown("MusicSlider", on);
  float v = on ? 1.0f : 0.0f;
  key::MusicVolume.set(v);
  setMusicVolume(v);
  setSlider("Music", key::MusicVolume);
}

}  // namespace

void musicslider(Slider& slider) {
  setMusicVolume(slider.value);
  key::MusicVolume.set(slider.value);
}

void soundslider(Slider& slider) { key::SoundVolume.set(slider.value); }

void registerSoundCommands() {
  TM::registerCommand("SettingButton", [](TM&, SceneObject&, ButtonTransition&) {
    openSettings();
  });
  TM::registerCommand("Sound", [](TM& tm, SceneObject&, ButtonTransition& t) {
    toggleSound(tm, t);
  });
  TM::registerCommand("Music", [](TM&, SceneObject&, ButtonTransition&) { toggleMusic(); });
}

}  // namespace wf
