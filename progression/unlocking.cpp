#include "progression/unlocking.h"

#include "platform/input.h"
#include "platform/media.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "profile/data_list.h"
#include "profile/profile_keys.h"
#include "screens/button_transition.h"

#include <string>

namespace wf {

namespace {

void setHighlight(SceneObject& button, bool stateButton, bool on) {
  if (Animator* a = highlightOf(button, stateButton)) a->setEnabled(on);
}

// The button's look and lock: its image follows the lock, as the dispatcher's press does.
void setLocked(SceneObject& button, bool locked) {
  auto* t = button.get<ButtonTransition>();
  if (!t) return;
  t->locked = locked;
  if (auto* image = button.get<Image>()) image->sprite = locked ? t->lockedUnpressed : t->unpressed;
}

}  // namespace

Animator* highlightOf(SceneObject& button, bool stateButton) {
  if (!stateButton) return button.get<Animator>();
  SceneObject* name = button.findChild("Name");
  return name ? name->get<Animator>() : nullptr;
}

void WaveUnlocking::DisableAllAnimators() {
  for (auto& b : buttons)
    if (SceneObject* o = b.get()) setHighlight(*o, false, false);
}

void WaveUnlocking::developerKeys() {
  if (input().keyDown(Key::Insert)) {
    key::NewestWave.set(key::NewestWave.get() + 1);
    prefs().commit();
    reload = true;
  }
  // Jumps to wave 7 for testing; shown at the panel's next refresh.
  if (input().keyDown(Key::F12)) {
    key::NewestWave.set(6);
    prefs().commit();
  }
}

void WaveUnlocking::update() {
  developerKeys();
  key::WaveChoiceShown.set(1);
  if (!reload) return;
  refresh();
  reload = false;
}

void WaveUnlocking::refresh() {
  if (buttons.empty()) return;
  const int last = key::NewestWave.get();
  gameLog().line("wavelastlevel " + std::to_string(last));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SceneObject* b = buttons[i].get();
    if (!b) continue;
    const int index = static_cast<int>(i);
    setLocked(*b, index > last);
    setHighlight(*b, false, index == last);
    // The newest open wave is the one a player most likely wants next.
    if (index == last) key::SelectedWave.set(index);
  }
}

void InfinityUnlocking::DisableAllAnimators() {
  for (auto& b : buttons)
    if (SceneObject* o = b.get()) setHighlight(*o, true, false);
}

void InfinityUnlocking::update() {
  if (input().keyDown(Key::Insert)) {
    key::NewestState.set(key::NewestState.get() + 1);
    prefs().commit();
    reload = true;
  }
  if (!reload) return;
  refresh();
  reload = false;
}

void InfinityUnlocking::refresh() {
  // 1-based; held to the states there are, so a stored value past them (or 0) still shows a
  // choice to make.
  const int last = key::NewestState.index();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SceneObject* b = buttons[i].get();
    if (!b) continue;
    const int index = static_cast<int>(i);
    // Locked states are not shown at all: the state commands test no lock.
    b->setActive(index <= last - 1);
    setHighlight(*b, true, index == last - 1);
  }
  // The highlighted state is the one Hunt! starts: the newest open one, as a pass leaves it
  // and as the wave choice preselects its newest wave. Left alone, a failed replay of an older
  // state kept it selected under a highlight on the newest.
  if (!buttons.empty()) key::SelectedState.set(last);
}

void ModeUnlocking::Activate() {
  check = true;
  object().setActive(true);
}

void ModeUnlocking::start() { key::LakeOpen.set(1); }

void ModeUnlocking::update() {
  struct Location { const ObjectRef& button; const char* key; };
  for (const Location& l :
       {Location{lake, key::LakeOpen.name}, Location{jungle, key::JungleOpen.name}}) {
    SceneObject* b = l.button.get();
    if (!b) continue;
    const bool open = prefs().getInt(l.key) == 1;
    auto* t = b->get<ButtonTransition>();
    if (!t) continue;
    // Every frame, but a press in flight keeps its pressed look.
    auto* image = b->get<Image>();
    const Sprite& wrongIdle = open ? t->lockedUnpressed : t->unpressed;
    if (t->locked == open || (image && image->sprite == wrongIdle)) setLocked(*b, !open);
    for (std::size_t d = 0; d < 2 && d < t->dependencies.size(); ++d)
        if (SceneObject* mark = t->dependencies[d].get())
          if (mark->activeSelf() == open) mark->setActive(!open);
  }
}

}  // namespace wf
