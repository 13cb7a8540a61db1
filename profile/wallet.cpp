/*
 * Moves coins and score between the running hunt, the pending entries and the totals of one
 * profile store, keeping no amounts itself. What holdPending sets aside reaches the totals through
 * bankPending, unless bankHunt banks the running amounts first; both then clear the running and
 * pending entries, so a hunt is not counted twice.
 */
#include "profile/wallet.h"

#include "profile/profile_keys.h"

#include <algorithm>
#include <climits>

namespace wf {

int Wallet::coins() const { return key::Coins.get(store_); }

bool Wallet::buy(int price, Save save, const std::function<void()>& goods) {
  if (!affords(price)) return false;
  // Widened before the negation, which would overflow an int at INT_MIN.
  key::Coins.add(-static_cast<long long>(price), store_);
  if (goods) goods();
  if (save == Save::Now) store_.commit();
  return true;
}

void Wallet::grant(int amount, Save save) {
  key::Coins.add(amount, store_);
  if (save == Save::Now) store_.commit();
}

void Wallet::bankHunt() {
  bankLeftHunt();
  key::HuntCoins.set(0, store_);
  key::HuntScore.set(0, store_);
  forgetPending();
  store_.commit();
}

// A second call before the running amounts are cleared adds them again.
void Wallet::bankLeftHunt() {
  key::Coins.add(key::HuntCoins.get(store_), store_);
  key::TotalScore.add(key::HuntScore.get(store_), store_);
}

void Wallet::holdPending(int bonus) {
  // Summed in 64 bits, then clamped: 120 coins and a bonus of 30 hold 150, while HuntCoins stays
  // 120.
  const long long coins = static_cast<long long>(key::HuntCoins.get(store_)) + bonus;
  key::PendingHuntCoins.set(static_cast<int>(std::clamp<long long>(coins, INT_MIN, INT_MAX)), store_);
  key::PendingHuntScore.set(key::HuntScore.get(store_), store_);
  store_.commit();
}

bool Wallet::bankPending() {
  if (!key::PendingHuntCoins.present(store_) && !key::PendingHuntScore.present(store_)) return false;
  key::Coins.add(key::PendingHuntCoins.get(store_), store_);
  key::TotalScore.add(key::PendingHuntScore.get(store_), store_);
  forgetPending();
  // The dead hunt's own running amounts are the same coins: they must not be banked again.
  key::HuntCoins.set(0, store_);
  key::HuntScore.set(0, store_);
  store_.commit();
  return true;
}

void Wallet::forgetPending() {
  key::PendingHuntCoins.erase(store_);
  key::PendingHuntScore.erase(store_);
}

}  // namespace wf
