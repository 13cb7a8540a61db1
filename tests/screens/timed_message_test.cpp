/*
 * Checks a message that shows on Activate, hides itself after its lifetime and may then open
 * another screen. The hide is timed on the engine clock, so the tests advance the harness to just
 * before or after it is due. The screen to open is held as an object reference that may have died
 * by then. Opening it also calls a static refresh hook, which one test swaps and puts back.
 */
#include "screens/timed_message.h"
#include "tests/screens/screen_fixture.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

// A timed message on the main menu screen, leading to "SelectWavePanel".
TimedMessage& addMessage(Harness& h, float lifeTime, bool withTrigger) {
  SceneObject& msg = h.engine().create("LockedWaveMessage", h.canvasChild("MainMenuPanel"));
  // Starts hidden, so its becoming visible is the work of Activate.
  msg.setActive(false);
  auto& d = msg.add<TimedMessage>();
  d.lifeTime = lifeTime;
  if (withTrigger) d.trigger = h.canvasChild("SelectWavePanel")->ref();
  return d;
}

TEST(TimedMessage, ShowsForItsLifetimeThenHides) {
  Harness h(menuOptions());
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  TimedMessage& d = addMessage(h, 1.0f, false);
  d.Activate();
  EXPECT_TRUE(d.object().visible());
  // 0.9 s and then 1.1 s in total fall on either side of the 1 s lifetime.
  h.run(0.9);
  EXPECT_TRUE(d.object().visible());
  h.run(0.2);
  EXPECT_FALSE(d.object().visible());
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
}

TEST(TimedMessage, TriggerOpensTheScreenWithItselfAsBackTargetAndRefreshesIt) {
  Harness h(menuOptions());
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  std::string refreshed;
  // The hook is shared by the whole process and the replacement captures a local string, so the
  // installed one is saved here and restored before the test ends.
  auto installed = TimedMessage::refreshUnlockDisplay;
  TimedMessage::refreshUnlockDisplay = [&](SceneObject& shown) { refreshed = shown.name(); };
  TimedMessage& d = addMessage(h, 0.5f, true);
  d.Activate();
  h.run(0.6);
  TimedMessage::refreshUnlockDisplay = installed;
  EXPECT_FALSE(d.object().visible());
  EXPECT_TRUE(h.shown("SelectWavePanel"));
  EXPECT_EQ(h.currentScreen(), "SelectWavePanel");
  EXPECT_EQ(h.canvasChild("SelectWavePanel")->get<BackTarget>()->goBackPanel, "SelectWavePanel");
  EXPECT_EQ(refreshed, "SelectWavePanel");
}

TEST(TimedMessage, ActivatingAgainKeepsTheFirstHide) {
  Harness h(menuOptions());
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  TimedMessage& d = addMessage(h, 1.0f, false);
  d.Activate();
  h.run(0.5);
  d.Activate();
  h.run(0.6);  // the first hide, 1 s after the first activation
  EXPECT_FALSE(d.object().visible());
  // Shown again by hand at about 1.1 s; otherwise the hide due at 1.5 s would find it already
  // hidden and leave nothing to observe.
  d.object().setActive(true);
  h.run(0.5);  // the second hide, 1 s after the second activation
  EXPECT_FALSE(d.object().visible());
}

TEST(TimedMessage, TriggerDestroyedMeanwhileOnlyHides) {
  Harness h(menuOptions());
  ScreenManager::SetActive("Canvas", "MainMenuPanel");
  TimedMessage& d = addMessage(h, 0.5f, true);
  d.Activate();
  // The message hangs under MainMenuPanel, so it outlives the destroyed screen and its hide still
  // comes due at 0.5 s.
  h.engine().destroy(h.canvasChild("SelectWavePanel"));
  h.run(0.6);
  EXPECT_FALSE(d.object().visible());
  EXPECT_EQ(h.currentScreen(), "MainMenuPanel");
}

}  // namespace
}  // namespace wf::test
