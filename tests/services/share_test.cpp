// Shares for coins: the link share (login first, then every success pays), the microblog post
// with its screenshot, the second microblog component's once-per-profile reward, and the
// desktop share sheet that writes shares.jsonl and pays nothing when a post cannot be kept.
#include "services/facebook_integration.h"
#include "services/twitter_demo.h"
#include "tests/services/service_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wf::test {
namespace {

int coins(Harness& h) { return h.prefs().getInt("TOTAL_COIN_KEY"); }

// Opens the popup from the menu and presses one of its buttons; the 0.4 seconds let that press
// take effect. A failed ASSERT in here leaves only this helper, so the calling test still runs on.
void pressShare(Harness& h, const std::string& button) {
  pressMenu(h, "ShareButton");
  ASSERT_EQ(h.press("SharePopup/" + button), PressResult::Clicked);
  h.run(0.4);
}

// Once the network is up, every later load of the menu reports an app activation again.
TEST(LinkShare, EveryLaterMenuLoadReportsAnActivation) {
  // The first activation comes with the network's start-up and the next two with the two reloads,
  // so the number of the load is also the expected count.
  auto h = serviceHarness();
  h->step();
  ScriptedSocial& net = h->social();
  // The test plays the network's part: the flag is set before the callback runs, so whatever the
  // callback does finds the network ready.
  net.initialized = true;
  net.onInit();
  ASSERT_EQ(net.activations, 1);
  for (int load = 2; load <= 3; ++load) {
    h->load("MainMenu");
    h->step();
    EXPECT_EQ(net.activations, load);
    EXPECT_EQ(net.inits, 1) << "initialised once";
    // Each load brings a component of its own; after a frame just one is left, which keeps a
    // single owner for the network and its start-up.
    EXPECT_EQ(engine().findAll<FacebookIntegration>().size(), 1u) << "the copy goes";
  }
  h->load("WaveMode");
  h->step();
  EXPECT_EQ(net.activations, 3) << "a hunt is no app activation";
}

// The first press ends in a login request with nothing shared. Once that is answered, each further
// press makes a share, and the four answers are given in turn on the same harness.
TEST(LinkShare, TheFirstPressOnlySignsInAndEverySuccessfulSharePays) {
  auto h = serviceHarness();
  h->step();
  ScriptedSocial& net = h->social();
  EXPECT_EQ(net.inits, 1);
  net.initialized = true;
  net.onInit();
  EXPECT_EQ(net.activations, 1);

  pressShare(*h, "FacebookButton");
  EXPECT_EQ(h->currentScreen(), "MainMenuPanel");
  EXPECT_EQ(net.askedPermissions, (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_TRUE(net.shares.empty());
  net.answerLogin(true);
  EXPECT_TRUE(h->logged("tester"));
  EXPECT_TRUE(h->logged("email"));

  struct Case { const char* name; ShareResult answer; int paid; };
  ShareResult cancelled;
  cancelled.cancelled = true;
  ShareResult failed;
  failed.error = "network down";
  ShareResult posted;
  posted.postId = "post-7";
  // Left at its defaults: not cancelled, no error and no post id. That counts as a success and
  // pays, so success must not be judged by the id.
  ShareResult postedNoId;
  for (const Case& c : {Case{"cancelled", cancelled, 0}, Case{"failed", failed, 0},
                        Case{"posted", posted, 100}, Case{"posted, no id", postedNoId, 100}}) {
    SCOPED_TRACE(c.name);
    // The balance carries over from case to case (0, 0, 100, 200), so each payout is checked as a
    // difference.
    int before = coins(*h);
    pressShare(*h, "FacebookButton");
    ASSERT_FALSE(net.shares.empty());
    EXPECT_EQ(net.shares.back().contentLink,
              "https://play.google.com/store/apps/details?id=games.wildfowl");
    EXPECT_EQ(net.shares.back().title, "Wildfowl: duck hunting on the lake");
    net.answerShare(c.answer);
    EXPECT_EQ(coins(*h) - before, c.paid);
  }
  EXPECT_TRUE(h->logged("ShareLink Error: network down"));
  EXPECT_TRUE(h->logged("ShareLink success!"));
  EXPECT_TRUE(h->logged("post-7"));
  // The mark is 1 after two paid shares: it records that the player has shared and does not limit
  // the pay.
  EXPECT_EQ(h->prefs().getInt("PostedFacebook"), 1);
}

TEST(LinkShare, ACancelledLoginPaysNothingAndTheNextPressAsksAgain) {
  auto h = serviceHarness();
  h->step();
  pressShare(*h, "FacebookButton");
  h->social().answerLogin(false);
  EXPECT_TRUE(h->logged("User cancelled login"));
  pressShare(*h, "FacebookButton");
  EXPECT_TRUE(h->social().shares.empty());
  // A callback in place means that a login is waiting for its answer, so the second press asked
  // again instead of sharing.
  EXPECT_TRUE(static_cast<bool>(h->social().onLogin));
  EXPECT_EQ(coins(*h), 0);
}

// A refused login comes first and composes no post. After that, each press is followed by an
// accepted login, which leads to a composed post, and only the answer to that post decides the
// pay.
TEST(MicroblogPost, SignsInTakesAScreenshotAndPaysEachPostThatGoesOut) {
  auto h = serviceHarness();
  h->step();
  ScriptedMicroblog& blog = h->microblog();
  pressShare(*h, "TwitterButton");
  EXPECT_TRUE(h->logged("startLogin()"));
  blog.answerLogin(false, "bad credentials");
  EXPECT_TRUE(h->logged("bad credentials"));
  EXPECT_TRUE(blog.posts.empty());

  using A = ScriptedMicroblog::Answer;
  // "line" is the log text that the answer must leave behind, and it also names the case in a
  // failure message.
  struct Case { A answer; int paid; const char* line; };
  for (Case c : {Case{A::Cancelled, 0, "Compose cancelled"}, Case{A::Failed, 0, "Tweet Failed 1001"},
                 Case{A::Posted, 100, "Tweet Success, tweetId=1001"}}) {
    SCOPED_TRACE(c.line);
    int before = coins(*h);
    pressShare(*h, "TwitterButton");
    blog.answerLogin(true);
    ASSERT_FALSE(blog.posts.empty());
    const ComposedPost& post = blog.posts.back();
    // The post carries the screenshot as a file URI into the run's own data folder, not a bare
    // path.
    EXPECT_EQ(post.imageUri, "file://" + h->dataDir() + "/Screenshot.png");
    EXPECT_EQ(post.text, "I'm hunting ducks in Wildfowl. Come and join me!\n"
                         "https://play.google.com/store/apps/details?id=games.wildfowl");
    EXPECT_EQ(post.hashtags, std::vector<std::string>{"Wildfowl"});
    blog.answerPost(c.answer);
    EXPECT_EQ(coins(*h) - before, c.paid);
    EXPECT_TRUE(h->logged(c.line));
  }
  EXPECT_TRUE(h->logged("Screenshot location=" + h->dataDir() + "/Screenshot.png"));
  EXPECT_EQ(h->prefs().getInt("PostedTwitter"), 1);
  // The post's reward was committed with it.
  h->step();
  EXPECT_TRUE(std::filesystem::exists(h->dataDir() + "/Screenshot.png"));
}

// Follows the sheet through its stages: sign-in, one frame hidden for the screenshot, then the
// post. Coins and the line in shares.jsonl come only when the post is sent, not when the sheet
// opens.
TEST(ShareSheet, APostShowsWhatGoesOutAndWritesOneLineWithTheScreenshot) {
  auto h = serviceHarness({.standIns = true});
  h->run(0.5);
  pressShare(*h, "TwitterButton");
  // These frames bring the sheet up before it is looked for.
  h->step(2);
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ShareSheet/Login"));
  ASSERT_EQ(pressPath(*h, "ServiceCanvas/ShareSheet/SharePost"), PressResult::Clicked);
  // The picture is taken of the frame before the sheet comes up.
  h->step();
  EXPECT_FALSE(visiblePath(*h, "ServiceCanvas/ShareSheet"));
  h->step();
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ShareSheet/Post"));
  EXPECT_EQ(h->findPath("ServiceCanvas/ShareSheet/Post/Hashtags")->get<Text>()->text, "#Wildfowl");
  EXPECT_TRUE(std::filesystem::exists(h->dataDir() + "/Screenshot.png"));
  EXPECT_EQ(coins(*h), 0);
  ASSERT_EQ(pressPath(*h, "ServiceCanvas/ShareSheet/SharePost"), PressResult::Clicked);
  h->step(2);
  EXPECT_FALSE(visiblePath(*h, "ServiceCanvas/ShareSheet"));
  EXPECT_EQ(coins(*h), 100);
  auto lines = fileLines(h->dataDir() + "/shares.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // The text's line break must appear as a backslash and an n, which keeps the whole post on one
  // line of the file.
  EXPECT_NE(lines[0].find("\"network\":\"microblog\",\"kind\":\"post\",\"text\":\"I'm hunting ducks in "
                          "Wildfowl. Come and join me!\\nhttps://"),
            std::string::npos);
  // The record names the picture by its bare file name, without the data folder's path.
  EXPECT_NE(lines[0].find("\"hashtags\":[\"Wildfowl\"],\"image\":\"Screenshot.png\""), std::string::npos);

  // Signed in now: the next press goes straight to the post; cancelled, it pays nothing.
  pressShare(*h, "TwitterButton");
  h->step(2);
  ASSERT_TRUE(visiblePath(*h, "ServiceCanvas/ShareSheet/Post"));
  ASSERT_EQ(pressPath(*h, "ServiceCanvas/ShareSheet/ShareCancel"), PressResult::Clicked);
  h->step();
  EXPECT_EQ(coins(*h), 100);
  // Still the one line of the first post: a cancelled post leaves no record either.
  EXPECT_EQ(fileLines(h->dataDir() + "/shares.jsonl").size(), 1u);
}

TEST(ShareSheet, APictureThatCannotBeSavedLeavesThePostWithoutOne) {
  auto h = serviceHarness({.standIns = true});
  // A directory under the picture's name makes saving it fail, while shares.jsonl can still be
  // written.
  std::filesystem::create_directory(h->dataDir() + "/Screenshot.png");
  h->run(0.5);
  pressShare(*h, "TwitterButton");
  h->step(2);
  ASSERT_EQ(pressPath(*h, "ServiceCanvas/ShareSheet/SharePost"), PressResult::Clicked);  // sign in
  h->step(3);
  EXPECT_TRUE(h->logged("screenshot not"));
  ASSERT_EQ(pressPath(*h, "ServiceCanvas/ShareSheet/SharePost"), PressResult::Clicked);
  h->step();
  auto lines = fileLines(h->dataDir() + "/shares.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // The post goes out with an empty image field and still pays its 100 coins: a lost picture does
  // not count as a failed share.
  EXPECT_NE(lines[0].find("\"image\":\"\""), std::string::npos);
  EXPECT_EQ(coins(*h), 100);

  // Once the picture can be saved again, the next post carries it.
  std::filesystem::remove(h->dataDir() + "/Screenshot.png");
  // The sign-in from the first post still holds, so a single press on SharePost sends this one.
  pressShare(*h, "TwitterButton");
  h->step(2);
  ASSERT_EQ(pressPath(*h, "ServiceCanvas/ShareSheet/SharePost"), PressResult::Clicked);
  h->step();
  lines = fileLines(h->dataDir() + "/shares.jsonl");
  // The new record is added after the first, which keeps its empty image.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("\"image\":\"Screenshot.png\""), std::string::npos);
}

// The first turn of the loop only signs in; the second shares, and its record cannot be written.
// The sheet answers with an error, so the component pays nothing and sets no mark.
TEST(ShareSheet, AShareThatCannotBeKeptFailsAndPaysNothing) {
  auto h = serviceHarness({.standIns = true});
  // Something that is not a file stands where the record goes (root ignores read-only bits).
  std::filesystem::create_directory(h->dataDir() + "/shares.jsonl");
  h->run(0.5);
  for (int press = 0; press < 2; ++press) {  // sign in, then share
    pressShare(*h, "FacebookButton");
    h->step(2);
    ASSERT_EQ(pressPath(*h, "ServiceCanvas/ShareSheet/SharePost"), PressResult::Clicked);
    h->step();
  }
  // Only the start of the message is compared, so the reason that follows may be worded in any
  // way.
  EXPECT_TRUE(h->logged("ShareLink Error: "));
  EXPECT_EQ(coins(*h), 0);
  // Looks for the key itself, because reading a missing number gives 0 and would not tell "never
  // written" from a stored 0.
  EXPECT_FALSE(h->prefs().hasKey("PostedFacebook"));
  EXPECT_EQ(gameClock().timeScale(), 1.0f);  // the network handed the game back
  EXPECT_FALSE(visiblePath(*h, "ServiceCanvas/ShareSheet"));
}

}  // namespace
}  // namespace wf::test
