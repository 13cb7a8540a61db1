// The sound and music settings: an on and an off button in the same place, and a slider shown
// while the volume is on.
#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "scenes/economy_screens.h"
#include "commands/sound_commands.h"
#include "screens/screen_list.h"

#include <string>

namespace wf::scenes::economy {

namespace {

constexpr Color kOffColor{0.55f, 0.58f, 0.62f, 1};

// Both buttons carry the same id, `kind`, and sit on the same spot, so exactly one may be active
// at a time; the stored volume picks which at the end.
void volumeRow(SceneObject& s, const std::string& kind, const FloatKey& volume,
               const std::string& caption, float y, void (*onChange)(Slider&)) {
  // Offsets are centres: the button spans cx - 105 to cx + 25, and the slider starts at cx + 50.
  const float cx = kCentre.x;
  picture(s, kind + "Icon", Vec2(cx - 300, y), Vec2(56, 56), kind == "Sound" ? "icon_sound"
                                                                            : "icon_music");
  label(s, kind + "Caption", Vec2(cx - 200, y), Vec2(140, 50), caption, 32, kWhite,
        TextAlign::Left, true);
  commandButton(s, kind + "OnButton", kind, Vec2(cx - 40, y), Vec2(130, 64), "On");
  SceneObject& off = commandButton(s, kind + "OffButton", kind, Vec2(cx - 40, y), Vec2(130, 64),
                                   "Off");
  off.get<Image>()->color = kOffColor;
  SceneObject& slider = uiObject(s, kind + "Slider", Vec2(cx + 180, y), Vec2(260, 48));
  Slider& sl = slider.add<Slider>();
  sl.value = 1.0f;
  // The callback holds a checked reference, so a change arriving after the slider is gone does
  // nothing.
  ObjectRef ref = slider.ref();
  sl.onValueChanged = [ref, onChange](float) {
    if (auto* o = ref.get())
      if (auto* self = o->get<Slider>()) onChange(*self);
  };
  // Until the screen is opened it shows what the store holds.
  bool on = volume.get() > 0;
  // A stored 0 leaves only Off showing; 0.3 shows On together with the slider.
  slider.setActive(on);
  off.setActive(!on);
  // The name must match the one given to the On button above, as the result is used unchecked.
  s.findChild(kind + "OnButton")->setActive(on);
}

}  // namespace

void addSoundScreen(const SceneParts& parts) {
  const Vec2 size{760, 440};
  SceneObject& s =
      offerScreen(parts.canvas, ScreenList::SOUND_PANEL, size, "Settings", homeScreen(parts));
  // Rows stand 100 apart, and the hint ends 168 below the centre, inside the window's half height
  // of 220.
  volumeRow(s, "Sound", key::SoundVolume, "Sound", kCentre.y - 40, soundslider);
  volumeRow(s, "Music", key::MusicVolume, "Music", kCentre.y + 60, musicslider);
  label(s, "Hint", Vec2(kCentre.x, kCentre.y + 150), Vec2(640, 36),
        "Drag a slider to set the volume", 22, kNote);
}

}  // namespace wf::scenes::economy
