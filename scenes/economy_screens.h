// The builders of the offer and settings screens, shared by economy_*.cpp. Every screen is a
// framed window with a title, a back button at the title's left and a BackTarget.
#pragma once

#include "platform/ui.h"
#include "scenes/scene_parts.h"
#include "scenes/ui_build.h"

#include <string>
#include <vector>

namespace wf {
class HoldToRepeat;
}

namespace wf::scenes::economy {

inline constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
inline constexpr Color kNote{0.82f, 0.86f, 0.9f, 1};

// A dimmed screen with its window, back button ("BackButton") and BackTarget to `back`.
SceneObject& offerScreen(SceneObject& canvas, const std::string& name, Vec2 windowSize,
                         const std::string& title, const std::string& back);
// A read-out of an integer key with words around it.
CompRef<Text> keyReadout(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                         const std::string& key, const std::string& prefix,
                         const std::string& suffix, float fontSize, Color color = kWhite);
// A "+" or "-" stepping button with its pressed flash; `holder` repeats it while held (may be
// nullptr for a button that steps only per click).
SceneObject& stepButton(SceneObject& parent, const std::string& name, const std::string& id,
                        Vec2 at, bool plus, SceneObject& selector, HoldToRepeat* holder);
// The chosen amount: a dark box at height `y` with an icon and the amount's text.
CompRef<Text> amountBox(SceneObject& screenObj, const std::string& name, float y,
                        const std::string& icon, const std::string& initial);
// The price row at `y`, the coin balance under it and the confirm button `confirmId` further
// down; returns the price text and the button.
struct PriceRow {
  CompRef<Text> price;
  SceneObject* buy;
};
PriceRow priceAndBuy(SceneObject& screenObj, float y, const std::string& confirmId);
// The ways to earn coins, stacked from the top with no gaps: a video offer only while a
// rewarded video is ready (a phone without network never sees an offer it cannot keep), and
// no button whose command this build does not provide.
class WaysToEarn : public Component {
 public:
  std::vector<ObjectRef> rows;  // each holds one command button
  float top = 0, spacing = 90;
  // When set, the open rows are centred on this height instead of stacked from `top`, so one
  // row left alone (no video) does not leave an empty window foot under it.
  float middle = 0;
  ObjectRef none;               // shown when no way is open
  void update() override;
};

// The back target a screen starts with before anyone opens it.
std::string homeScreen(const SceneParts& parts);

void addEnergyScreens(const SceneParts& parts);     // economy_energy.cpp
void addCartridgeScreen(const SceneParts& parts);   // economy_cartridges.cpp
void addCoinScreens(const SceneParts& parts);       // economy_coins.cpp
void addSoundScreen(const SceneParts& parts);       // economy_sound.cpp

}  // namespace wf::scenes::economy
