#include "app/human_aim.h"

#include "app/ui_survey.h"
#include "hunt/gun.h"
#include "platform/look.h"
#include "platform/ui.h"
#include "scenes/tuning.h"

#include <algorithm>
#include <cmath>

namespace wf::program {

namespace {

// Where he sees the duck lags where it is; once his eyes follow it, less.
constexpr float kSeeLag = 0.15f, kFollowSeeLag = 0.08f;
constexpr float kReactionMin = 0.25f, kReactionMax = 0.40f;
constexpr float kFlickSeconds = 0.3f;
constexpr float kOvershootMin = 0.10f, kOvershootMax = 0.25f;  // past it, as a share of the flick
constexpr float kCorrectSeconds = 0.2f;
constexpr float kCorrectionMiss = 0.35f;             // a first correction leaves this share behind
constexpr float kPursuit = 0.25f;                    // share of the seen error taken up a frame
constexpr float kShakeDegrees = 0.12f;               // hand shake a frame
constexpr float kSettle = 0.15f;                     // following this long before he trusts the ring
constexpr float kClickDelay = 0.1f;                  // deciding to the click
constexpr float kThumbToFire = 0.25f;                // the thumb off the drag and onto FIRE
constexpr float kRegrab = 0.2f;                      // and back onto the world
constexpr float kOtherThumbToFire = 0.15f;           // the other thumb, already over FIRE
constexpr int kTouchPointer = 1;                     // the mouse keeps 0
constexpr int kFireThumbPointer = 2;
// A place on the world, free of widgets, where the thumb goes down to drag.
const Vec2 kDragStart{520, 300};

}  // namespace

bool aimHandNamed(const std::string& name, AimHand& hand) {
  if (name == "touch") return hand = AimHand::Touch, true;
  if (name == "thumbs") return hand = AimHand::Thumbs, true;
  if (name == "mouse") return hand = AimHand::Mouse, true;
  return false;
}

Vec2 viewAnglesOf(const LookController& look, Vec3 dir) {
  Vec3 d = glm::inverse(look.baseRotation()) * glm::normalize(dir);
  return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::asin(std::clamp(d.y, -1.f, 1.f)))};
}

float minimumJerk(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * t * (10 - 15 * t + 6 * t * t);
}

HumanAim::HumanAim(Engine& engine, AimHand hand, std::uint64_t seed)
    : hand_(hand), mouse_(engine), rng_(static_cast<unsigned>(seed * 2654435761u + 7)),
      shake_(0, kShakeDegrees) {}

HumanAim::~HumanAim() { letGo(); }

float HumanAim::uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void HumanAim::letGo() {
  if (touching_) {
    uiInput().pointerUp(fingerAt_, kTouchPointer);
    touching_ = false;
  }
  tapIn_ = -1;
}

// The view turns by `degrees` (yaw right, pitch up) through the hand's own input.
void HumanAim::turn(Vec2 degrees, const LookController& look) {
  const Vec2 pixels = Vec2(degrees.x, -degrees.y) / look.sensitivity;
  if (hand_ == AimHand::Mouse) {
    if (!mouse_.captured()) mouse_.toggleCapture();
    mouse_.motion(Vec2(0), pixels);
    return;
  }
  if (regrabIn_ > 0) return;
  if (!touching_) {
    fingerAt_ = kDragStart;
    uiInput().pointerDown(fingerAt_, kTouchPointer);
    touching_ = true;
  }
  fingerAt_ += pixels;
  uiInput().pointerMove(fingerAt_, kTouchPointer);
}

void HumanAim::fire(SceneObject* fireButton, Gun& gun) {
  if (gun.IsLocked()) ++lockShots_;
  if (hand_ == AimHand::Mouse) {
    if (!mouse_.captured()) mouse_.toggleCapture();
    mouse_.buttonDown(MouseControls::Button::Left, Vec2(0));
    mouse_.buttonUp(MouseControls::Button::Left, Vec2(0));
    return;
  }
  if (!fireButton) return;
  if (hand_ == AimHand::Thumbs) {
    // The other thumb presses FIRE where it is drawn; the aiming thumb stays down.
    const Vec2 at = tapPoint(*fireButton);
    uiInput().pointerDown(at, kFireThumbPointer);
    uiInput().pointerUp(at, kFireThumbPointer);
    return;
  }
  uiInput().tap(fireButton);
  regrabIn_ = kRegrab;
}

void HumanAim::step(SceneObject* duck, const SceneObject& eye, LookController& look, Gun& gun,
                    SceneObject* fireButton) {
  const float dt = gameClock().deltaTime();
  if (dt <= 0) return;
  if (regrabIn_ > 0) regrabIn_ -= dt;
  if (duck_.get() != duck) {
    duck_ = duck ? duck->ref() : ObjectRef();
    seen_.clear();
    phase_ = Phase::Pick;
  }
  if (duck) {
    seen_.push_back(duck->transform().position());
    const float lag = phase_ == Phase::Follow ? kFollowSeeLag : kSeeLag;
    const auto lagFrames = static_cast<std::size_t>(lag / dt);
    while (seen_.size() > lagFrames + 1) seen_.pop_front();
  }
  const Vec2 now(look.yaw, look.pitch);
  const Vec2 seenAt = duck ? viewAnglesOf(look, seen_.front() - eye.transform().position()) : now;
  Vec2 want = now;
  phaseTime_ += dt;
  switch (phase_) {
    case Phase::Pick:
      if (duck) phase_ = Phase::React, phaseTime_ = 0, phaseLength_ = uniform(kReactionMin, kReactionMax);
      break;
    case Phase::React:
      if (phaseTime_ >= phaseLength_) {
        from_ = now;
        to_ = now + (seenAt - now) * (1 + uniform(kOvershootMin, kOvershootMax));
        phase_ = Phase::Flick, phaseTime_ = 0;
        correctionsLeft_ = uniform(0, 1) < 0.5f ? 1 : 2;
      }
      break;
    case Phase::Flick:
    case Phase::Correct: {
      const float length = phase_ == Phase::Flick ? kFlickSeconds : kCorrectSeconds;
      want = from_ + (to_ - from_) * minimumJerk(phaseTime_ / length);
      if (phaseTime_ < length) break;
      from_ = want;
      if (correctionsLeft_-- > 0) {
        // The last correction lands on where he sees it; an earlier one falls a little short.
        const float miss = correctionsLeft_ > 0 ? kCorrectionMiss : 0;
        to_ = want + (seenAt - want) * (1 - miss);
        phase_ = Phase::Correct, phaseTime_ = 0;
      } else {
        phase_ = Phase::Follow, followTime_ = 0;
      }
      break;
    }
    case Phase::Follow: {
      followTime_ += dt;
      want = now + (seenAt - now) * kPursuit;
      // The ring drawn around the crosshair: 0.62 of its half size on a 720-pixel-high view.
      const float ring = 0.62f * gun.crosshair.height / 2 * tuning::kCameraFov / 720;
      // He waits for a duck to look near enough, as its size on screen tells him.
      const bool near = duck && glm::length(duck->transform().position() - eye.transform().position()) < gun.range;
      if (tapIn_ < 0 && near && followTime_ > kSettle && glm::length(seenAt - now) < ring &&
          gun.canFire && gun.ammo > 0)
        tapIn_ = hand_ == AimHand::Mouse    ? kClickDelay
                 : hand_ == AimHand::Thumbs ? kOtherThumbToFire
                                            : kThumbToFire;
      break;
    }
  }
  if (tapIn_ >= 0 && hand_ == AimHand::Touch && touching_) {
    // The thumb leaves the drag for the button.
    uiInput().pointerUp(fingerAt_, kTouchPointer);
    touching_ = false;
  }
  if (hand_ != AimHand::Touch || tapIn_ < 0) turn(want - now + Vec2(shake_(rng_), shake_(rng_)), look);
  if (tapIn_ >= 0 && (tapIn_ -= dt) < 0) {
    fire(fireButton, gun);
    followTime_ = 0;
  }
}

}  // namespace wf::program
