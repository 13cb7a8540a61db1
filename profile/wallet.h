// The coin balance's one door: what the player buys, what he is given and what a hunt earns all
// pass here, so the purchase pattern, the reward and the banking of a hunt are each written once,
// each with the moment it reaches the disk.
#pragma once

#include "platform/prefs.h"

#include <functional>

namespace wf {

// When a change made through the wallet is committed.
enum class Save {
  Now,         // at once: the change is a commit point of its own
  NextCommit,  // at the next commit point (a play-state change, a committed purchase, the exit)
};

class Wallet {
 public:
  explicit Wallet(Prefs& store = prefs()) : store_(store) {}

  int coins() const;
  bool affords(int price) const { return coins() >= price; }

  // A purchase: short of `price`, false and nothing changes (the caller shows its refusal);
  // otherwise the price is subtracted and `goods` applied, then with Save::Now both are committed
  // in one step, so a crash keeps the coins and the goods together or neither.
  bool buy(int price, Save save, const std::function<void()>& goods);

  // A reward of `amount` coins (a prize, an ad's or a share's reward), committed as `save` says.
  void grant(int amount, Save save);

  // The running hunt's coins and score into the totals, once: the running amounts are cleared and
  // what was held pending for the hunt is forgotten, all in one commit.
  void bankHunt();
  // Leaving a hunt for a menu: the running amounts into the totals and kept (the next hunt start
  // clears them). Not committed here: the play-state change that follows every leave commits.
  void bankLeftHunt();
  // A passed hunt's running coins, with the `bonus` its result adds, and score held on disk
  // (committed) until its result banks them, so a run that ends in between loses nothing.
  void holdPending(int bonus);
  // At start-up: what a hunt passed in the last run left held, into the totals, once, committed;
  // false when nothing was held.
  bool bankPending();

 private:
  void forgetPending();

  Prefs& store_;
};

}  // namespace wf
