// The weapon screens: each gun's own screen with its upgrade tracks, its purchase screen, the
// notice while the second gun is out of reach, and the two upgrade screens a hunt result leads
// to.
#include "platform/prefs.h"
#include "profile/data_list.h"
#include "profile/profile_keys.h"
#include "progression/catalogue.h"
#include "progression/upgrade.h"
#include "scenes/selection_screens.h"
#include "scenes/selection_widgets.h"
#include "scenes/ui_build.h"
#include "screens/screen_list.h"

namespace wf::scenes::selection {

namespace {

const Vec2 kSize(1100, 620);
constexpr float kLeftX = kCentre.x - 280;  // the gun's column
// The tracks run from 55 left of the centre to 510 right of it, 40 short of the window's edge. The
// widest text of the gun's column, 440 around kLeftX, ends at 60 left of the centre, so the two
// columns miss each other by 5.
constexpr float kTracksLeft = kCentre.x - 55, kTracksWidth = 565;
constexpr float kButtonsY = kCentre.y + 245;
const Vec2 kWide(280, 70);

// What the screens say about a gun; gunPicture uses the icon, name and line, and just the purchase
// screen shows the perks. Prices come from the catalogue instead.
struct Gun {
  const char* icon;
  const char* name;
  const char* line;
  const char* perks;
};
const Gun kGun1{"icon_gun1", "Field Pump", "Five shells a load, steady and forgiving",
                "Upgrade its grip and range from wave 3"};
const Gun kGun2{"icon_gun2", "Marsh Repeater", "A magazine that grows with its upgrades",
                "Up to 18 shells a load, 50 m of range, no recoil"};

// Each row gives the caption, the profile key of the level, the full level (also the number of
// pips), the command of its "+", and the name of its limited-time badge.
const TrackSpec kGun1Tracks[] = {
    {"Grip", key::Gun1Grip.name, 3, "Weapon1GripUpgradeButton", "LimitedTimeGrip"},
    {"Range", key::Gun1Range.name, 3, "Weapon1RangeUpgradeButton", "LimitedTimeRange"}};
const TrackSpec kGun2Tracks[] = {
    {"Magazine", key::Gun2Magazine.name, 5, "Weapon2MagazineUpgradeButton", "LimitedTimeMagazine"},
    {"Grip", key::Gun2Grip.name, 5, "Weapon2GripUpgradeButton", "LimitedTimeGrip"},
    {"Range", key::Gun2Range.name, 5, "Weapon2RangeUpgradeButton", "LimitedTimeRange"},
    {"Recoil", key::Gun2Recoil.name, 4, "Weapon2RecoilUpgradeButton", "LimitedTimeRecoil"}};

void gunPicture(SceneObject& box, const Gun& gun, float x, float y, bool locked = false) {
  picture(box, "GunBack", Vec2(x, y), Vec2(400, 210), "bar", kDark);
  picture(box, "Gun", Vec2(x, y), Vec2(400, 330), gun.icon,
          locked ? Color{0.35f, 0.35f, 0.38f, 1} : kWhite);
  if (locked) picture(box, "Lock", Vec2(x, y), Vec2(110, 110), "icon_lock");
  displayLabel(box, "GunName", Vec2(x, y + 140), Vec2(420, 50), gun.name, 38, kGold);
  note(box, "GunLine", Vec2(x, y + 185), Vec2(440, 36), gun.line, 24);
}

// The tracks of one gun under a header; with `gated`, the first gun's wave-3 gate is shown.
template <std::size_t N>
void tracks(SceneObject& box, const TrackSpec (&specs)[N], bool badges, bool gated) {
  // N comes from the table itself, so a track added there gets its row without a count to update,
  // though the spacing below has to leave room for it.
  const float top = kCentre.y - 175;
  displayLabel(box, "UpgradesTitle", Vec2(kTracksLeft + kTracksWidth / 2, top),
               Vec2(kTracksWidth, 44), "Upgrades", 32, kWhite);
  SceneObject& price =
      note(box, "StepPrice", Vec2(kTracksLeft + kTracksWidth / 2, top + 38), Vec2(kTracksWidth, 32),
           "Every level costs " + std::to_string(catalogue::kGunUpgradeStep) + " coins", 22);
  // Four rows at 78 start 75 above the centre and put the last one 159 below it, ending at 191,
  // just above the foot buttons, which begin at 210. At 100 apart the fourth row would run into
  // them.
  const float spacing = N > 2 ? 78.0f : 100.0f;
  float y = top + 100;
  // Below wave 3 a "+" answers with the gate, so it looks as shut as it is.
  auto shut = [] { return key::NewestWave.get() < 2; };
  // The spec is a copy, so that dropping the badge for one screen leaves the shared table as it is
  // for the other.
  for (TrackSpec spec : specs) {
    if (!badges) spec.badge = nullptr;
    SceneObject& plus = trackRow(box, y, kTracksLeft, kTracksWidth, spec);
    if (gated) greyWhile(plus, shut);
    y += spacing;
  }
  // After two rows y stands 125 below the centre, which leaves space for the hint. The longer
  // table fills that space with rows.
  if (N == 2)
    note(box, "TracksHint", Vec2(kTracksLeft + kTracksWidth / 2, y + 10), Vec2(kTracksWidth, 70),
         "Grip steadies the gun after each shot; range lets the shot carry farther.", 22);
  if (!gated) return;
  // Below wave 3 the price line gives way to the gate, which the "+" buttons also report.
  price.setActive(false);
  // The price line is handed over already hidden, because the gate note below takes the very same
  // place and the two texts would overlap.
  box.add<Available>().upgrades = {price.ref()};
  SceneObject& gate = note(box, "UpgradeGate", Vec2(kTracksLeft + kTracksWidth / 2, top + 38),
                           Vec2(kTracksWidth, 32), "Upgrades open when you reach wave 3", 22,
                           kLockedRed);
  // The note uses the same condition as the grey "+" buttons, so the two change together when the
  // wave is reached.
  showWhile(box, gate, shut);
}

// The screen of a gun, with its tracks and the way to the other gun. The flag chooses the track
// table and the command names together, so it has to match the gun passed in. The first gun's
// tracks alone are gated.
void ownGunScreen(SceneObject& canvas, const std::string& name, const Gun& gun, bool second) {
  SceneObject& box = dialogScreen(canvas, name, kSize, "Choose your gun");
  backButton(box, kSize, ScreenList::SELECT_MODE_PANEL);
  coinReadout(box, kSize);
  gunPicture(box, gun, kLeftX, kCentre.y - 80);
  if (second) {
    tracks(box, kGun2Tracks, true, false);
    commandButton(box, "Weapon2PreviousWeaponButton", "Weapon2PreviousWeaponButton",
                  Vec2(kLeftX, kButtonsY), kWide, "Previous gun");
    commandButton(box, "Weapon2NextButton", "Weapon2NextButton",
                  Vec2(kTracksLeft + kTracksWidth / 2, kButtonsY), kWide, "Take this gun");
  } else {
    tracks(box, kGun1Tracks, true, true);
    commandButton(box, "Weapon1NextWeaponButton", "Weapon1NextWeaponButton",
                  Vec2(kLeftX, kButtonsY), kWide, "Next gun");
    commandButton(box, "Weapon1NextButton", "Weapon1NextButton",
                  Vec2(kTracksLeft + kTracksWidth / 2, kButtonsY), kWide, "Take this gun");
  }
}

// Both guns share this layout; the caller supplies the two commands. Each id serves as object name
// and command alike, and the price is fixed when the screen is built.
void purchaseScreen(SceneObject& canvas, const std::string& name, const Gun& gun, int price,
                    const char* buyId, const char* otherId, const char* otherCaption) {
  SceneObject& box = dialogScreen(canvas, name, kSize, "Buy a gun");
  backButton(box, kSize, ScreenList::SELECT_MODE_PANEL);
  coinReadout(box, kSize);
  gunPicture(box, gun, kLeftX, kCentre.y - 80);
  const float x = kTracksLeft + kTracksWidth / 2;
  note(box, "Offer", Vec2(x, kCentre.y - 150), Vec2(kTracksWidth, 40), "Yours to keep for", 30,
       kWhite);
  SceneObject& tagBack =
      picture(box, "PriceBack", Vec2(x, kCentre.y - 80), Vec2(260, 80), "bar", kDark);
  priceTag(tagBack, "Price", Vec2(x, kCentre.y - 80), price, 46);
  commandButton(box, buyId, buyId, Vec2(x, kCentre.y + 20), kWide, "Buy");
  note(box, "Perks", Vec2(x, kCentre.y + 110), Vec2(kTracksWidth, 70), gun.perks, 26, kWhite);
  commandButton(box, otherId, otherId, Vec2(kLeftX, kButtonsY), kWide, otherCaption);
}

// Shows the second gun darkened, with no price and no buy button: the ways out are back to the
// location choice or over to the first gun.
void lockedScreen(SceneObject& canvas) {
  SceneObject& box =
      dialogScreen(canvas, ScreenList::SELECT_WEAPON2_LOCKED_PANEL, kSize, "Not yet");
  backButton(box, kSize, ScreenList::SELECT_MODE_PANEL);
  coinReadout(box, kSize);
  gunPicture(box, kGun2, kLeftX, kCentre.y - 80, true);
  const float x = kTracksLeft + kTracksWidth / 2;
  displayLabel(box, "Locked", Vec2(x, kCentre.y - 120), Vec2(kTracksWidth, 50), "Locked", 40,
               kLockedRed);
  note(box, "Why", Vec2(x, kCentre.y - 50), Vec2(kTracksWidth - 40, 80),
       "Reach wave 5 at the lake to buy the Marsh Repeater.", 28, kWhite);
  commandButton(box, "Weapon2PreviousWeaponButton", "Weapon2PreviousWeaponButton",
                Vec2(kLeftX, kButtonsY), kWide, "Previous gun");
}

// Reached from a hunt's result, so back leads to the upgrade popup and there are no buttons to
// change or take a gun. Badges are left out here, but the first gun keeps its wave-3 gate.
void upgradeScreen(SceneObject& canvas, const std::string& name, const Gun& gun, bool second) {
  SceneObject& box = dialogScreen(canvas, name, kSize, "Upgrade your gun");
  backButton(box, kSize, ScreenList::WEAPON_UPDATE_POPUP);
  coinReadout(box, kSize);
  gunPicture(box, gun, kLeftX, kCentre.y - 80);
  if (second)
    tracks(box, kGun2Tracks, false, false);
  else
    tracks(box, kGun1Tracks, false, true);
}

}  // namespace

// Builds every screen the gun choice may need, whatever the profile holds now, as a gun can be
// unlocked or bought while the scene is running.
void buildWeaponScreens(SceneObject& canvas) {
  ownGunScreen(canvas, ScreenList::SELECT_WEAPON1_PANEL, kGun1, false);
  purchaseScreen(canvas, ScreenList::SELECT_WEAPON1_CONFIRM_PANEL, kGun1, catalogue::kGun1.price,
                 "Weapon1ConfirmButton", "Weapon1NextWeaponButton", "Next gun");
  ownGunScreen(canvas, ScreenList::SELECT_WEAPON2_PANEL, kGun2, true);
  purchaseScreen(canvas, ScreenList::SELECT_WEAPON2_CONFIRM_PANEL, kGun2, catalogue::kGun2.price,
                 "Weapon2ConfirmButton", "Weapon2PreviousWeaponButton", "Previous gun");
  lockedScreen(canvas);
}

void buildUpgradeScreens(SceneObject& canvas) {
  upgradeScreen(canvas, ScreenList::WEAPON1_UPDATE, kGun1, false);
  upgradeScreen(canvas, ScreenList::WEAPON2_UPDATE, kGun2, true);
}

}  // namespace wf::scenes::selection
