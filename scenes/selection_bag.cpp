// The cartridge bag screens: buying the bag, and the bag itself (fill it from the stock, buy a
// bigger one, move on). The bag screen also serves the running hunt when the gun runs dry.
#include "commands/selection_commands.h"
#include "platform/prefs.h"
#include "profile/hold_buttons.h"
#include "profile/profile_keys.h"
#include "progression/bag_manager.h"
#include "progression/catalogue.h"
#include "scenes/selection_screens.h"
#include "scenes/selection_widgets.h"
#include "scenes/ui_build.h"
#include "screens/button_transition.h"
#include "screens/back_target.h"
#include "screens/screen_list.h"

#include <string>

namespace wf::scenes::selection {

namespace {

const Vec2 kSize(1100, 620);
constexpr float kLeftX = kCentre.x - 270, kRightX = kCentre.x + 250;
const Vec2 kWide(280, 70);

// What the next size gives and costs; the top size has no price.
SceneObject& nextSizeTag(SceneObject& box, const std::string& name, int capacity, int price) {
  const Vec2 at(kRightX, kCentre.y + 90);
  SceneObject& tag = picture(box, name, at, Vec2(460, 64), "bar", kDark);
  if (price == 0) {
    note(tag, "Text", at, Vec2(440, 56), "Your bag is the biggest there is", 26, kWhite);
    return tag;
  }
  note(tag, "Text", Vec2(at.x - 70, at.y), Vec2(300, 56),
       "Next: " + std::to_string(capacity) + " cartridges", 26, kWhite);
  priceTag(tag, "Price", Vec2(at.x + 150, at.y), price, 30);
  return tag;
}

// Keeps the panel's copy of "Bag" current and, in the menu, offers the way on only with
// cartridges in the bag; inside a hunt, Continue back into it is greyed while neither the bag
// nor the gun holds a cartridge.
class BagMonitor : public Component {
 public:
  CompRef<BagManager> manager;
  ObjectRef nextButton, proceedButton, fillButton, huntContinue;
  // However the screen was reached (back from the choice too), its badge tells the truth.
  void onEnable() override { showbaglimitedupdates(); }
  void update() override {
    if (manager) manager->ReadQuantity();
    // "Fill" is greyed while it has nothing to move: an empty stock or a full bag.
    if (Button* fill = fillButton ? fillButton->get<Button>() : nullptr)
      fill->interactable =
          key::CartridgeStock.get() > 0 && key::BagCartridges.get() < key::BagCapacity.get();
    if (huntContinue) {
      const BackTarget* e = object().get<BackTarget>();
      bool intoHunt = e && e->goBackPanel == ScreenList::HUD_PANEL;
      if (auto* b = huntContinue->get<Button>()) b->interactable = !intoHunt || !nothingToShoot();
    }
    if (!nextButton) return;
    bool on = key::BagCartridges.get() > 0;
    if (nextButton->activeSelf() != on) nextButton->setActive(on);
    if (proceedButton && proceedButton->activeSelf() != on) proceedButton->setActive(on);
  }
};

ButtonTransition& transitionOf(SceneObject& button) { return *button.get<ButtonTransition>(); }

void buildPurchase(SceneObject& canvas) {
  SceneObject& box = dialogScreen(canvas, ScreenList::BAG_PURCHASE_PANEL, kSize, "Cartridge bag");
  backButton(box, kSize, ScreenList::SELECT_WEAPON1_PANEL);
  coinReadout(box, kSize);
  picture(box, "BagBack", Vec2(kLeftX, kCentre.y - 40), Vec2(360, 300), "bar", kDark);
  picture(box, "Bag", Vec2(kLeftX, kCentre.y - 60), Vec2(200, 200), "icon_bullet");
  displayLabel(box, "Capacity", Vec2(kLeftX, kCentre.y + 75), Vec2(340, 44), "7 cartridges", 32,
               kGold);
  note(box, "Why", Vec2(kRightX, kCentre.y - 150), Vec2(460, 90),
       "Your gun reloads from the bag during a hunt. Fill it from your stock before you go.", 26,
       kWhite);
  SceneObject& tagBack = picture(box, "PriceBack", Vec2(kRightX, kCentre.y - 40), Vec2(240, 76), "bar", kDark);
  priceTag(tagBack, "Price", Vec2(kRightX, kCentre.y - 40), catalogue::kCartridgeBag.price, 42);
  SceneObject& buy = commandButton(box, "Bag1BuyButton", "Bag1BuyButton",
                                   Vec2(kRightX, kCentre.y + 60), kWide, "Buy the bag");
  transitionOf(buy).dependencies = {screenOf(box).ref()};
}

void buildBag(SceneObject& canvas, bool hunt) {
  SceneObject& box = dialogScreen(canvas, ScreenList::BAG_CONFIRM_PANEL, kSize, "Cartridge bag");
  SceneObject& panel = screenOf(box);
  auto& manager = panel.add<BagManager>();
  for (const catalogue::BagSize& s : catalogue::kBagSizes)
    if (s.level >= 0) manager.capacities.push_back(s.capacity);
  const ObjectRef self = panel.ref();
  coinReadout(box, kSize);

  // The bag: its level and how full it is.
  picture(box, "BagBack", Vec2(kLeftX, kCentre.y - 20), Vec2(400, 420), "bar", kDark);
  picture(box, "Bag", Vec2(kLeftX, kCentre.y - 140), Vec2(130, 130), "icon_bullet");
  manager.capacityText = displayLabel(box, "CapacityText", Vec2(kLeftX, kCentre.y - 35),
                                      Vec2(360, 60), "0 / 7", 48, kWhite)
                             .getRef<Text>();
  note(box, "InTheBag", Vec2(kLeftX, kCentre.y + 10), Vec2(360, 34), "cartridges in the bag", 24);
  note(box, "LevelCaption", Vec2(kLeftX - 60, kCentre.y + 70), Vec2(200, 40), "Bag level", 26,
       kWhite);
  manager.levelText = displayLabel(box, "LevelText", Vec2(kLeftX + 90, kCentre.y + 70),
                                   Vec2(120, 40), "0 / 4", 28, kGold)
                          .getRef<Text>();
  for (int i = 0; i < 4; ++i) {
    Vec2 at(kLeftX - 120 + i * 80, kCentre.y + 125);
    picture(box, "Slot" + std::to_string(i + 1), at, Vec2(66, 26), "bar",
            Color{0.15f, 0.16f, 0.18f, 0.9f});
    SceneObject& bar = picture(box, "Bar" + std::to_string(i + 1), at, Vec2(66, 26), "bar",
                               Color{0.45f, 0.85f, 0.35f, 1});
    bar.setActive(false);
    manager.bars.push_back(bar.ref());
  }
  SceneObject& badge = picture(box, "LimitedTimeBag", Vec2(kLeftX, kCentre.y + 170), Vec2(300, 32),
                               "bar", Color{0.85f, 0.2f, 0.45f, 0.95f});
  label(badge, "Text", Vec2(kLeftX, kCentre.y + 170), Vec2(290, 30), "FULL BAG - limited time",
        20, kWhite, TextAlign::Center, true);
  badge.setActive(false);

  // Filling from the stock.
  keyReadout(box, "Stock", Vec2(kRightX - 130, kCentre.y - 170), 200, key::CartridgeStock.name,
             "bullet", " in stock");
  // Held, it keeps filling: the first cartridge on the press, then one every repeat.
  SceneObject& one = commandButton(box, "Bag1UpButton", "Bag1UpButton",
                                   Vec2(kRightX + 40, kCentre.y - 170), Vec2(110, 64), "+1", "",
                                   false);
  transitionOf(one).dependencies = {self};
  bindHold(one, panel.add<BagPointerHandler>());
  // With nothing to move it still answers (the offer to buy, or a bigger bag), so it is only
  // greyed, like "Fill" beside it.
  greyWhile(one, [] {
    return key::CartridgeStock.get() <= 0 || key::BagCartridges.get() >= key::BagCapacity.get();
  });
  // Before every hunt the bag wants filling: one press moves all the stock it has room for.
  SceneObject& fillAll = directButton(box, "BagFillButton", Vec2(kRightX + 170, kCentre.y - 170), Vec2(120, 64), "Fill",
               "FillBag", [self] {
                 if (BagManager* m = self ? self->get<BagManager>() : nullptr) m->FillBag();
               });
  commandButton(box, "BulletPlusButton", "BulletPlusButton", Vec2(kRightX, kCentre.y - 90),
                Vec2(440, 64), "Buy cartridges", "bullet");

  // A bigger bag.
  displayLabel(box, "UpgradeTitle", Vec2(kRightX, kCentre.y + 30), Vec2(460, 44), "A bigger bag",
               30, kWhite);
  // One tag per size, each naming the size after it and its price.
  const catalogue::BagSize& basic = catalogue::kBagSizes[0];
  manager.others = {
      nextSizeTag(box, "BasicBagPrice", catalogue::nextBagSize(basic).capacity, basic.nextPrice)
          .ref()};
  for (int i = 0; i < 4; ++i) {
    const catalogue::BagSize& size = catalogue::kBagSizes[i + 1];
    SceneObject& tag =
        nextSizeTag(box, "LevelPrice" + std::to_string(i),
                    size.nextPrice ? catalogue::nextBagSize(size).capacity : 0, size.nextPrice);
    tag.setActive(false);
    manager.coins.push_back(tag.ref());
  }
  SceneObject& upgrade = commandButton(box, "BagUpgradeButton", "BagUpgradeButton",
                                       Vec2(kRightX, kCentre.y + 170), kWide, "Upgrade");
  transitionOf(upgrade).dependencies = {self};
  manager.upgradeButton = upgrade.ref();

  // In the menu, beside Continue: straight into a hunt of the wave or state the choice holds.
  SceneObject& next = commandButton(box, "BagNextButton", "BagNextButton",
                                    Vec2(kCentre.x - (hunt ? 0 : 160), kCentre.y + 255), kWide,
                                    "Continue", "play");
  transitionOf(next).dependencies = {self};
  styleButton(next, "button_go");
  SceneObject* proceed = nullptr;
  if (!hunt)
    proceed = &commandButton(box, "ProceedButton", "ProceedButton",
                             Vec2(kCentre.x + 160, kCentre.y + 255), kWide, "Quick hunt",
                             "energy");
  if (hunt) {
    // Inside a hunt, back is where the bag was opened from: the same way out as Continue.
    panel.add<BackTarget>().goBackPanel = ScreenList::HUD_PANEL;
    Vec2 row = windowTitleAt(kSize);
    SceneObject& back = commandButton(box, "BackButton", "BagNextButton",
                                      Vec2(row.x - kSize.x / 2 + 50, row.y), Vec2(64, 64), "", "back");
    transitionOf(back).dependencies = {self};
  } else {
    backButton(box, kSize, ScreenList::SELECT_WEAPON1_PANEL);
  }
  auto& monitor = panel.add<BagMonitor>();
  monitor.manager = panel.getRef<BagManager>();
  monitor.fillButton = fillAll.ref();
  // An empty bag cannot go hunting from the menu; inside a hunt Continue is the way back.
  if (hunt) {
    monitor.huntContinue = next.ref();
  } else {
    monitor.nextButton = next.ref();
    monitor.proceedButton = proceed->ref();
  }
}

}  // namespace

void buildBagScreens(SceneObject& canvas, bool hunt) {
  if (!hunt) buildPurchase(canvas);
  buildBag(canvas, hunt);
}

}  // namespace wf::scenes::selection
