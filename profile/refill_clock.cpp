#include "profile/refill_clock.h"

#include "platform/prefs.h"
#include "profile/profile_keys.h"
#include "screens/readouts.h"

#include <cmath>
#include <cstdio>

namespace wf {

namespace {

// An absence this long fills the bar whatever the period is.
constexpr double kFullAfterSeconds = 2100;

}  // namespace

std::string countdownText(float seconds) {
  int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d : %02d", whole / 60, whole % 60);
  return buf;
}

OfflineCredit creditOffline(int energy, double awaySeconds, int refillTime) {
  const float full = static_cast<float>(refillTime);
  OfflineCredit out{energy, full};
  // A saved instant in the future means the clock was set back since: the credit is never
  // negative, so winding the clock back costs no energy.
  if (energy > kEnergyCap - 1 || refillTime <= 0 || !(awaySeconds >= 0)) return out;
  if (awaySeconds >= kFullAfterSeconds) {
    out.energy = kEnergyCap;
    return out;
  }
  const double periods = std::floor(awaySeconds / refillTime);
  const int credit = static_cast<int>(std::min<double>(periods, kEnergyCap - static_cast<double>(energy)));
  // A level below 0 (a developer key) is left as it is unless whole periods lift it.
  if (energy + credit < 0) return out;
  out.energy = energy + credit;
  if (out.energy < kEnergyCap)
    out.elapsed = static_cast<float>(refillTime - (awaySeconds - periods * refillTime));
  return out;
}

std::optional<DateTime> storedInstant() {
  if (!key::RefillSavedAt.present()) return std::nullopt;
  auto bits = parseInt64(key::RefillSavedAt.get());
  if (!bits) return std::nullopt;
  return decodeInstant(*bits, wallClock().utcOffsetSeconds());
}

void RefillClock::created() {
  if (!text) {
    if (SceneObject* o = engine().findPath(kTimerPath)) text = o->getRef<Text>();
  }
  if (Instance.exists() && Instance.get() != this) {
    // The menu was loaded again: its countdown belongs to the clock that has been running.
    if (text) Instance->text = text;
  }
  owner_ = claimSingleton(this, Instance);
}

void RefillClock::start() {
  if (!owner_) return;
  elapsed = static_cast<float>(refillTime);
  lastWall_ = wallClock().now();
  auto saved = storedInstant();
  if (!saved) return;
  const int energy = key::Energy.get();
  OfflineCredit c = creditOffline(energy, lastWall_->secondsSince(*saved), refillTime);
  elapsed = c.elapsed;
  if (c.energy != energy) key::Energy.set(c.energy);
}

void RefillClock::update() {
  if (!owner_) return;
  DateTime now = wallClock().now();
  double seconds = lastWall_ ? now.secondsSince(*lastWall_) : 0;
  lastWall_ = now;
  // A clock set back gives nothing and takes nothing; counting resumes from the new time.
  if (seconds > 0) tick(seconds);
  // A full bar has nothing to count down to: the read-out stays empty rather than showing a
  // period that does not move.
  if (Text* t = text.get())
    showText(t, key::Energy.get() >= kEnergyCap ? std::string() : countdownText(elapsed));
}

void RefillClock::tick(double seconds) {
  int energy = key::Energy.get();
  if (energy > kEnergyCap - 1) return;  // a full bar holds the countdown where it stands
  const int before = energy;
  double left = elapsed - seconds;
  // A long step (the window came back from the background) may hold several periods.
  while (left <= 0 && energy < kEnergyCap) {
    ++energy;
    left += refillTime;
  }
  elapsed = energy >= kEnergyCap ? static_cast<float>(refillTime) : static_cast<float>(left);
  if (energy != before) key::Energy.set(energy);
}

void RefillClock::SaveInstant() {
  // Before its first frame the clock has measured nothing: its countdown is a default, not
  // the period under way, and writing it would credit an absence that never happened (a
  // window that hides in its first frame, as the browser's does, would add a unit at every
  // start). The stored instant stays what the last measured run left.
  if (!owner_ || !lastWall_) return;
  // The start of the running period: the next start credits every whole period since then
  // and carries the part of a period already counted.
  DateTime periodStart = wallClock().now().addSeconds(-(refillTime - static_cast<double>(elapsed)));
  key::RefillSavedAt.set(
      std::to_string(encodeInstant(periodStart, wallClock().utcOffsetSeconds())));
}

void RefillClock::SaveRunningClock() {
  if (RefillClock* clock = Instance.get()) clock->SaveInstant();
}

void RefillClock::onDestroy() {
  if (owner_ && Instance.get() == this) Instance = {};
}

}  // namespace wf
