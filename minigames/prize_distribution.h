// The one service every mini-game pays out through: energy, coins, cartridges and spins into
// the profile, and the limited-time full upgrades of the guns and of the bag, whose owned levels
// wait in the "...temp" copy keys while their family's flag is 1. It lives for the whole run
// and asks the hub of the running scene for the result popup one second after a grant.
//
// Operations scheduled by name: "showrewardpopup", "noreward".
#pragma once

#include "platform/engine.h"

#include <string>

namespace wf {

class PrizeDistribution : public Component {
 public:
  PrizeDistribution();

  inline static CompRef<PrizeDistribution> instance;
  std::string rewardmsg;

  // The first service of a run withdraws what a previous run left in force, becomes
  // `instance` and installs the hunt's withdrawal hooks; a later copy only removes itself.
  void created() override;
  void onDestroy() override;

  void energyprize(int amount);
  void coinsprize(int amount);
  void cartridgesprize(int amount);
  void spinprize(int amount);
  void fullupdatedgun();
  void fullrangegun();
  void fullgripgun();
  void fullcapacitygun();
  void fullupdatedbag();
  void gungripprize(int amount);
  void guncapacityprize(int amount);
  void bagprize(int amount);
  void zeroreward(const std::string& msg);

  // Withdrawals; they only read and write the profile, so they also work without a service.
  static void checkgun();
  static void checkbag();

  // Delayed-call targets: the hub's prize and no-prize popups with `rewardmsg`.
  void showrewardpopup();
  void noreward();

 private:
  void announce(const std::string& msg);
};

}  // namespace wf
