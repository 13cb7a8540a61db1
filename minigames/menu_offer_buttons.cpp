#include "minigames/menu_offer_buttons.h"

#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "services/admob_controller.h"

namespace wf {

void MenuOfferButtons::onEnable() { showPlays(); }

void MenuOfferButtons::showPlays() {
  SceneObject* btn = minigamebtn.get();
  if (!btn) return;
  // Wide enough for any three stored counts: a sum that wrapped would hide the button.
  const long long sum = static_cast<long long>(key::WheelSpins.get()) + key::BoardPlays.get() +
                        key::BalloonPlays.get();
  btn->setActive(sum >= 1);
  if (Text* t = minigamesumtext.get()) t->text = std::to_string(sum);
}

void MenuOfferButtons::lateUpdate() {
  showPlays();
  AdmobController* ads = AdmobController::Instance.get();
  bool loaded = ads && ads->IsRewardedLoaded();
  if (SceneObject* v = videoadbtn.get()) v->setActive(loaded);
}

}  // namespace wf
