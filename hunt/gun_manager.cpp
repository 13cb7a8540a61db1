/*
 * Keeps one gun object active at a time and copies stored upgrade levels into its Gun fields.
 * gunIndex is the shared state: each switch moves it, and both CurrentGun and the choice of
 * upgrade table follow it. At start the stored selection is shown first, then the HUD covers are
 * set to match, then the upgrades are loaded. A later switch does not load upgrades by itself;
 * checkgunupgrades does that for whichever gun is current.
 */
#include "hunt/gun_manager.h"

#include "hunt/gun.h"
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "screens/screen_list.h"
#include "screens/screen_manager.h"

#include <array>

namespace wf {

namespace {

// Upgrade values by level. A stored level outside its table leaves the gun's value alone.
constexpr std::array<float, 4> kWeapon1Grip{0.25f, 0.3f, 0.35f, 0.4f};
constexpr std::array<float, 4> kWeapon1Range{20, 25, 30, 35};
constexpr int kWeapon2MagazineLevels = 6;  // chamber = 3 × level + 3
constexpr std::array<float, 6> kWeapon2Grip{0.25f, 0.3f, 0.35f, 0.4f, 0.5f, 0.8f};
constexpr std::array<float, 6> kWeapon2Range{20, 25, 30, 35, 40, 50};
constexpr std::array<float, 5> kWeapon2Recoil{15, 9, 6, 3, 0};

template <std::size_t N>
void applyLevel(const std::array<float, N>& table, int level, float& value) {
  if (level >= 0 && level < static_cast<int>(N)) value = table[level];
}

}  // namespace

void Gun::LoadWeapon1Upgrades() {
  int grip = key::Gun1Grip.get();
  int rangeLevel = key::Gun1Range.get();
  // HuntController takes quickness off the kick per 60 Hz frame: a 10 degree kick lasts 40 frames
  // at 0.25 and 25 at 0.4.
  applyLevel(kWeapon1Grip, grip, quickness);
  applyLevel(kWeapon1Range, rangeLevel, range);
}

void Gun::LoadWeapon2Upgrades() {
  int magazine = key::Gun2Magazine.get();
  int grip = key::Gun2Grip.get();
  int rangeLevel = key::Gun2Range.get();
  int recoil = key::Gun2Recoil.get();
  // Level 0 gives 3 rounds and level 5 gives 18.
  if (magazine >= 0 && magazine < kWeapon2MagazineLevels) chamber = 3 * magazine + 3;
  applyLevel(kWeapon2Grip, grip, quickness);
  applyLevel(kWeapon2Range, rangeLevel, range);
  // The top level sets jerkPitch to 0, so the kick ends in its first frame.
  applyLevel(kWeapon2Recoil, recoil, jerkPitch);
}

GunManager::GunManager() {
  expose("SwitchGun", [this] { SwitchGun(); });
  expose("Next", [this] { Next(); });
  expose("checkgunupgrades", [this] { checkgunupgrades(); });
}

Gun* GunManager::CurrentGun() const {
  if (gunIndex < 0 || gunIndex >= static_cast<int>(guns.size()) || !guns[gunIndex]) return nullptr;
  return guns[gunIndex]->get<Gun>();
}

// Hides every gun before checking the index, so a bad index leaves none shown.
void GunManager::showOnly(int index) {
  for (auto& g : guns)
    if (g) g->setActive(false);
  if (index >= 0 && index < static_cast<int>(guns.size()) && guns[index])
    guns[index]->setActive(true);
  else
    gameLog().error("GunManager: no gun " + std::to_string(index) + ".");
}

void GunManager::SwitchGun(int index) {
  if (guns.empty()) return;
  showOnly(index);
  gunIndex = index;
}

void GunManager::SwitchGun() {
  Next();
  if (Gun* g = CurrentGun()) g->Pick();
}

void GunManager::Next() {
  if (guns.empty()) return;
  gunIndex = (gunIndex + 1) % static_cast<int>(guns.size());
  // The remainder keeps the sign of a negative index: with two guns, -2 becomes -1 and is reset to
  // 0.
  if (gunIndex < 0) gunIndex = 0;
  showOnly(gunIndex);
}

void GunManager::checkgunupgrades() {
  Gun* g = CurrentGun();
  if (!g) return;
  if (gunIndex == 1) g->LoadWeapon2Upgrades();
  else g->LoadWeapon1Upgrades();
}

void GunManager::start() {
  gunIndex = key::SelectedGun.index();
  SwitchGun(gunIndex);
  SceneObject* hud = ScreenManager::GetChild("Canvas", ScreenList::HUD_PANEL);
  SceneObject* cover1 = hud ? hud->findChild("Gun1Cover") : nullptr;
  SceneObject* cover2 = hud ? hud->findChild("Gun2Cover") : nullptr;
  bool second = gunIndex == 1;
  if (cover1) cover1->setActive(!second);
  if (cover2) cover2->setActive(second);
  if (Gun* g = CurrentGun()) {
    if (second) g->LoadWeapon2Upgrades();
    else g->LoadWeapon1Upgrades();
  }
}

}  // namespace wf
