// The wallet against a bare store: what each operation changes, and whether it committed.
#include "profile/wallet.h"

#include "engine/core/memory_prefs.h"

#include <gtest/gtest.h>

#include <climits>

namespace wf {
namespace {

// Runs a Wallet on an in-memory store and checks the raw keys and the number of commits after each
// operation. Every test makes its own Store, so nothing carries over between them. `p` must stay
// declared before `wallet`, which is constructed from it. Setting a key does not count as a
// commit, so `commits` shows which wallet calls saved. The hunt tests follow coins and score from
// the running keys, directly or through the pending ones, into the totals.
struct Store {
  eng::MemoryPrefs p;
  Wallet wallet{p};
  int at(const char* key) const { return p.getInt(key); }
  // A balance and a hunt in progress with its running coins and score.
  void hunt(int balance, int coins, int score) {
    p.setInt("TOTAL_COIN_KEY", balance);
    p.setInt("CURRENT_COINS_KEY", coins);
    p.setInt("CURRENT_SCORE_KEY", score);
  }
};

TEST(Wallet, AShortPurchaseChangesNothingAndSavesNothing) {
  for (Save save : {Save::Now, Save::NextCommit}) {
    Store s;
    // One coin below the price, the closest balance that must still be refused.
    s.p.setInt("TOTAL_COIN_KEY", 1499);
    bool delivered = false;
    EXPECT_FALSE(s.wallet.buy(1500, save, [&] { delivered = true; }));
    EXPECT_FALSE(delivered);
    EXPECT_EQ(s.at("TOTAL_COIN_KEY"), 1499);
    EXPECT_EQ(s.p.commits, 0);
  }
}

TEST(Wallet, APurchaseSubtractsThenDeliversThenCommitsAsAsked) {
  struct Case {
    Save save;
    int coins, price, left, commits;
  };
  // The first case spends the exact balance, so a price equal to the coins is accepted and leaves
  // 0.
  for (Case c : {Case{Save::Now, 1500, 1500, 0, 1}, Case{Save::NextCommit, 2000, 300, 1700, 0}}) {
    Store s;
    s.p.setInt("TOTAL_COIN_KEY", c.coins);
    // Neither value can be -1 after a delivery, so a callback that never ran fails the checks
    // below.
    int coinsSeen = -1, commitsSeen = -1;
    EXPECT_TRUE(s.wallet.buy(c.price, c.save, [&] {
      coinsSeen = s.at("TOTAL_COIN_KEY");
      commitsSeen = s.p.commits;
    }));
    EXPECT_EQ(coinsSeen, c.left) << "the goods come after the price";
    EXPECT_EQ(commitsSeen, 0) << "the commit comes after the goods, so both are saved together";
    EXPECT_EQ(s.at("TOTAL_COIN_KEY"), c.left);
    EXPECT_EQ(s.p.commits, c.commits);
  }
}

TEST(Wallet, AGrantAddsWithoutWrappingAndCommitsAsAsked) {
  Store s;
  s.p.setInt("TOTAL_COIN_KEY", 40);
  s.wallet.grant(100, Save::NextCommit);
  EXPECT_EQ(s.at("TOTAL_COIN_KEY"), 140);
  EXPECT_EQ(s.p.commits, 0);
  // 140 + INT_MAX does not fit in an int, so the balance must stop at INT_MAX.
  s.wallet.grant(INT_MAX, Save::Now);
  EXPECT_EQ(s.at("TOTAL_COIN_KEY"), INT_MAX);
  EXPECT_EQ(s.p.commits, 1);
}

TEST(Wallet, AHuntIsHeldAtItsPassAndBankedOnceAtItsResult) {
  Store s;
  s.hunt(10, 45, 30);
  s.p.setInt("TOTAL_SCORE_KEY", 5);
  // Holding copies 45 + 10 = 55 into the pending key.
  s.wallet.holdPending(10);
  EXPECT_EQ(s.at("PendingHuntCoins"), 55) << "held with the bonus its result adds";
  EXPECT_EQ(s.at("PendingHuntScore"), 30);
  EXPECT_EQ(s.p.commits, 1) << "held on disk at once";
  // The result adds the bonus to the running coins, then banks.
  s.p.setInt("CURRENT_COINS_KEY", 55);
  s.wallet.bankHunt();
  EXPECT_EQ(s.p.commits, 2);
  s.wallet.bankHunt();
  // 10 + 55 = 65, and the score 5 + 30 = 35. Banking the pending copy as well would give 120.
  EXPECT_EQ(s.at("TOTAL_COIN_KEY"), 65) << "a second bank finds nothing left";
  EXPECT_EQ(s.at("TOTAL_SCORE_KEY"), 35);
  EXPECT_EQ(s.at("CURRENT_COINS_KEY"), 0);
  EXPECT_FALSE(s.p.hasKey("PendingHuntCoins"));
  EXPECT_FALSE(s.p.hasKey("PendingHuntScore"));
  EXPECT_FALSE(s.wallet.bankPending()) << "banked: nothing is left to bank at the next start";
}

TEST(Wallet, LeavingBanksTheRunningAmountsAndKeepsThemForTheNextStartToClear) {
  Store s;
  s.hunt(100, 30, 20);
  s.wallet.bankLeftHunt();
  EXPECT_EQ(s.at("TOTAL_COIN_KEY"), 130);
  EXPECT_EQ(s.at("TOTAL_SCORE_KEY"), 20);
  // The running coins stay at 30 although they are already in the total of 130.
  EXPECT_EQ(s.at("CURRENT_COINS_KEY"), 30);
  EXPECT_EQ(s.p.commits, 0) << "the play-state change that follows commits";
}

TEST(Wallet, WhatAPassLeftHeldIsBankedAtTheNextStartOnce) {
  Store s;
  s.hunt(100, 45, 30);
  // With no bonus, the 45 running coins are held as they are.
  s.wallet.holdPending(0);
  // The run ends here; the next one starts.
  EXPECT_TRUE(s.wallet.bankPending());
  EXPECT_FALSE(s.wallet.bankPending());
  EXPECT_EQ(s.at("TOTAL_COIN_KEY"), 145);
  EXPECT_EQ(s.at("TOTAL_SCORE_KEY"), 30);
  EXPECT_EQ(s.at("CURRENT_COINS_KEY"), 0) << "the same coins: never banked a second time";
  EXPECT_EQ(s.at("CURRENT_SCORE_KEY"), 0);
  // One commit for the hold and one for the first bank; the second call finds nothing and does not
  // commit.
  EXPECT_EQ(s.p.commits, 2);
}

}  // namespace
}  // namespace wf
