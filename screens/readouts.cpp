/*
 * Each frame these components read numbers from the preferences and pass them as text to
 * showText(), which writes to a label only when the text differs.
 */
#include "screens/readouts.h"

#include "platform/prefs.h"

namespace wf {

void showText(Text* label, const std::string& value) {
  if (label && label->text != value) label->text = value;
}

void CoinReload::update() {
  if (Text* t = coinText.get()) showText(t, std::to_string(prefs().getInt("TOTAL_COIN_KEY")));
  if (Text* t = scoreText.get()) showText(t, std::to_string(prefs().getInt("TOTAL_SCORE_KEY")));
  Text* t = energyText.get();
  // Without an energy label the plus button is left as it is, too.
  if (!t) return;
  const int energy = prefs().getInt("Energy");
  showText(t, std::to_string(energy) + " / 7");
  if (SceneObject* plus = energyPlusButton.get()) {
    // At 6 the label reads "6 / 7" and the plus button shows; at 7 it hides.
    const bool wanted = energy <= 6;
    if (plus->activeSelf() != wanted) plus->setActive(wanted);
  }
}

void MonitorCoins::update() {
  showText(text.get(), isTotal ? std::to_string(prefs().getInt("TOTAL_COIN_KEY")) : "0");
}

void MonitorScore::update() {
  showText(text.get(), isTotal ? std::to_string(prefs().getInt(data)) : "0");
}

void MonitorBullets::update() { showText(text.get(), std::to_string(prefs().getInt(data))); }

}  // namespace wf
