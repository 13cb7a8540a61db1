// The sheets the desktop stand-ins of the outside services ask the game to draw: the share
// sheet (login, link, post), the leaderboard and the rating dialog. A phone's SDKs draw their
// own; here one canvas above the scene's shows whichever the services have open, polled each
// frame like every read-out, so a sheet left open across a scene change shows in the next.
#include "scenes/service_scene.h"

#include "platform/games.h"
#include "platform/review.h"
#include "platform/social.h"
#include "scenes/tuning.h"
#include "scenes/ui_build.h"

#include <string>
#include <vector>

namespace wf::scenes {

namespace {

constexpr Vec2 kCentre{kCanvasWidth / 2, kCanvasHeight / 2};
constexpr Color kSoft{0.82f, 0.86f, 0.9f, 1};
constexpr Color kLink{0.55f, 0.78f, 1.0f, 1};
constexpr Color kStarOff{0.35f, 0.38f, 0.42f, 1};

// A missing path, or an object without a Text, is skipped silently, so a misspelt path shows up
// only as a caption that never changes. The paths have to match the names given in the build
// functions below.
void setText(SceneObject& root, const std::string& path, const std::string& words) {
  if (SceneObject* o = root.findPath(path))
    if (Text* t = o->get<Text>()) t->text = words;
}

void show(SceneObject& root, const std::string& path, bool on) {
  if (SceneObject* o = root.findPath(path)) o->setActive(on);
}

// Starts with one empty line, so the result is never empty: "" gives {""}, "a\nb" gives {"a",
// "b"}, and a trailing newline leaves an empty last line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// Sits on the canvas root rather than on a sheet, and finds the three sheets by name among the
// root's children. The hosts hold what is open; this component only mirrors it, so a sheet closed
// in its host disappears here at the next update without being told.
class ServiceSheets : public Component {
 public:
  void update() override {
    updateShareSheet();
    updateLeaderboard();
    updateReview();
  }

  // The rating chosen in the dialog, 0 while none is. It indexes the verdict table in
  // refreshReview, so it must stay within 0 to 5. Public because the star buttons write it.
  int stars = 0;

 private:
  void updateShareSheet() {
    SceneObject* sheet = object().findChild("ShareSheet");
    ShareSheetHost* host = shareSheetHost();
    const ShareSheet* s = host ? host->openSheet() : nullptr;
    // A sheet comes up one frame after it opened: the screenshot a post attaches is taken of
    // the frame before, without the sheet on it.
    int id = s ? s->id : 0;
    // Trace for a sheet with id 7: the first update sees 7 against 0, records it, hides and
    // returns; the second finds the ids equal, fills the sheet and shows it. Closing goes from 7
    // back to 0 and hides it at once. One sheet replacing another also gets a hidden frame, which
    // makes the new one be filled afresh. The wait relies on an open sheet's id not being 0.
    if (id != seen_) {
      seen_ = id;
      if (sheet) sheet->setActive(false);
      return;
    }
    if (!sheet) return;
    // Filling happens only on the step from hidden to shown, so later changes to the same sheet's
    // data are not drawn while it is up.
    if (s && !sheet->activeSelf()) fill(*sheet, *s);
    sheet->setActive(s != nullptr);
  }

  // Writes the texts of all three groups whatever the kind, and shows only the group that matches.
  // Nothing from the previous sheet is left in the visible group.
  void fill(SceneObject& sheet, const ShareSheet& s) {
    using Kind = ShareSheet::Kind;
    setText(sheet, "Window/Title", s.heading);
    setText(sheet, "Service", "on the " + s.service);
    show(sheet, "Login", s.kind == Kind::Login);
    show(sheet, "Link", s.kind == Kind::Link);
    show(sheet, "Post", s.kind == Kind::Post);
    setText(sheet, "Login/Text", s.description);
    setText(sheet, "Link/Title", s.title);
    setText(sheet, "Link/Description", s.description);
    setText(sheet, "Link/Address", s.link);
    setText(sheet, "Link/Picture", "Picture: " + s.picture);
    // Only two lines have a place on the card: "a\nb\nc" shows a and b and drops c. A one-line
    // text must still clear Line2, or the line of an earlier post would stay.
    auto text = lines(s.text);
    setText(sheet, "Post/Line1", text.size() > 0 ? text[0] : "");
    setText(sheet, "Post/Line2", text.size() > 1 ? text[1] : "");
    std::string tags;
    // Two tags "Wildfowl" and "ducks" become "#Wildfowl  #ducks"; no tags leave the line blank.
    for (auto& h : s.hashtags) tags += (tags.empty() ? "#" : "  #") + h;
    setText(sheet, "Post/Hashtags", tags);
    setText(sheet, "Post/Image",
            s.image.empty() ? "No picture attached" : "Picture attached: " + s.image + " (this game, as you left it)");
    // One button accepts all three kinds, so the caption it was built with is replaced at every
    // filling.
    if (SceneObject* b = sheet.findPath("SharePost/Label"))
      b->get<Text>()->text = s.kind == Kind::Login ? "Sign in" : s.kind == Kind::Link ? "Share" : "Post";
  }

  void updateLeaderboard() {
    SceneObject* panel = object().findChild("LeaderboardPanel");
    LeaderboardHost* host = leaderboardHost();
    bool open = host && host->leaderboardOpen();
    if (!panel) return;
    // Scores are read once per opening; a score added while the panel is up appears the next time
    // it opens.
    if (open && !panel->activeSelf()) fillBoard(*panel, *host);
    panel->setActive(open);
  }

  void fillBoard(SceneObject& panel, const LeaderboardHost& host) {
    auto rows = host.bestScores(host.leaderboardId(), tuning::kLeaderboardRows);
    // Goes over every built row, not just the scores found, because a row hidden at an earlier
    // opening must come back. With 3 scores, Row1 to Row3 show, the others are hidden, and so is
    // the "Empty" text.
    for (int i = 0; i < tuning::kLeaderboardRows; ++i) {
      std::string row = "Rows/Row" + std::to_string(i + 1);
      bool has = i < static_cast<int>(rows.size());
      show(panel, row, has);
      if (!has) continue;
      setText(panel, row + "/Score", std::to_string(rows[i].score));
      setText(panel, row + "/Date", rows[i].date);
    }
    show(panel, "Empty", rows.empty());
  }

  void updateReview() {
    SceneObject* dialog = object().findChild("ReviewDialog");
    ReviewDialogHost* host = reviewDialogHost();
    bool open = host && host->reviewDialogOpen();
    if (!dialog) return;
    // The opening is recognised by the dialog still being inactive, so this reset must come before
    // setActive. Each opening then starts with no star chosen.
    if (open && !dialog->activeSelf()) stars = 0;
    dialog->setActive(open);
    if (open) refreshReview(*dialog);
  }

 public:
  // Called each frame while the dialog is open, and also by a star's press so the choice shows
  // without waiting for the next update. With stars = 3, icons 1 to 3 are gold, 4 and 5 grey, the
  // verdict is "Good fun" and Rate can be pressed.
  void refreshReview(SceneObject& dialog) {
    for (int i = 1; i <= 5; ++i)
      if (SceneObject* star = dialog.findPath("Stars/Star" + std::to_string(i) + "/Icon"))
        star->get<Image>()->color = i <= stars ? kGold : kStarOff;
    if (SceneObject* rate = dialog.findPath("ReviewRate")) rate->get<Button>()->interactable = stars > 0;
    static const char* kVerdicts[] = {"Tap a star to rate", "Not for me", "Could be better",
                                      "Good fun", "Great hunt", "Best hunt ever!"};
    setText(dialog, "Verdict", kVerdicts[stars]);
  }

 private:

  // The sheet id met at the last update, 0 for none. A new component starts at 0, so a sheet
  // carried over from another scene also waits one frame before it shows.
  int seen_ = 0;
};

// Builds the frame once with blank texts for fill to complete. Login, Link and Post occupy the
// same area, since only one is shown at a time; their names and their children's are the paths
// fill uses.
void buildShareSheet(SceneObject& root) {
  SceneObject& s = screen(root, "ShareSheet", true);
  Vec2 size(860, 560);
  window(s, size, "Share");
  float top = kCentre.y - size.y / 2;
  label(s, "Service", Vec2(kCentre.x, top + 88), Vec2(600, 30), "", 22, kSoft);

  // A small parent whose only use is to switch its children together. Children are still placed in
  // canvas coordinates, and it is no hit target, so it takes no presses itself.
  SceneObject& login = uiObject(s, "Login", kCentre, Vec2(10, 10));
  login.get<UiRect>()->hitTarget = false;
  picture(login, "Icon", Vec2(kCentre.x, kCentre.y - 70), Vec2(110, 110), "icon_duck");
  label(login, "Text", Vec2(kCentre.x, kCentre.y + 40), Vec2(700, 80), "", 28);
  label(login, "Who", Vec2(kCentre.x, kCentre.y + 100), Vec2(700, 36), "Signed in as: Local player", 22, kSoft);

  SceneObject& link = uiObject(s, "Link", kCentre, Vec2(10, 10));
  link.get<UiRect>()->hitTarget = false;
  picture(link, "Card", Vec2(kCentre.x, kCentre.y + 10), Vec2(740, 290), "", Color{0.1f, 0.13f, 0.17f, 0.9f});
  picture(link, "Icon", Vec2(kCentre.x - 290, kCentre.y - 60), Vec2(110, 110), "icon_duck");
  label(link, "Title", Vec2(kCentre.x + 70, kCentre.y - 95), Vec2(580, 44), "", 28, kGold, TextAlign::Left, true);
  label(link, "Description", Vec2(kCentre.x + 70, kCentre.y - 30), Vec2(580, 80), "", 22, kWhite, TextAlign::Left);
  label(link, "Address", Vec2(kCentre.x, kCentre.y + 60), Vec2(700, 30), "", 18, kLink);
  label(link, "Picture", Vec2(kCentre.x, kCentre.y + 110), Vec2(700, 30), "", 18, kSoft);

  SceneObject& post = uiObject(s, "Post", kCentre, Vec2(10, 10));
  post.get<UiRect>()->hitTarget = false;
  picture(post, "Card", Vec2(kCentre.x, kCentre.y + 10), Vec2(740, 290), "", Color{0.1f, 0.13f, 0.17f, 0.9f});
  label(post, "Line1", Vec2(kCentre.x, kCentre.y - 90), Vec2(700, 44), "", 28, kWhite, TextAlign::Left, true);
  label(post, "Line2", Vec2(kCentre.x, kCentre.y - 40), Vec2(700, 30), "", 18, kLink, TextAlign::Left);
  label(post, "Hashtags", Vec2(kCentre.x, kCentre.y + 10), Vec2(700, 36), "", 26, kGold, TextAlign::Left, true);
  picture(post, "ImageIcon", Vec2(kCentre.x - 330, kCentre.y + 90), Vec2(50, 50), "icon_star");
  label(post, "Image", Vec2(kCentre.x + 30, kCentre.y + 90), Vec2(640, 36), "", 22, kSoft, TextAlign::Left);

  float y = kCentre.y + size.y / 2 - 65;
  // The sheet goes at once: a post's screenshot may be taken before the next frame draws.
  ObjectRef sheet = s.ref();
  // Makes the press handler for one answer. The handle is copied into it and checked at the press,
  // as the local variables here are gone by then. If the host still reports the same sheet
  // afterwards, the next update fills and shows it again.
  auto answer = [sheet](bool accept) {
    return [sheet, accept] {
      if (SceneObject* o = sheet.get()) o->setActive(false);
      if (ShareSheetHost* h = shareSheetHost()) h->answerSheet(accept);
    };
  };
  directButton(s, "ShareCancel", Vec2(kCentre.x - 160, y), Vec2(260, 72), "Cancel", "ShareCancel",
               answer(false));
  directButton(s, "SharePost", Vec2(kCentre.x + 160, y), Vec2(260, 72), "Post", "SharePost",
               answer(true));
}

void buildLeaderboard(SceneObject& root) {
  SceneObject& s = screen(root, "LeaderboardPanel", true);
  Vec2 size(760, 560);
  window(s, size, "Leaderboard");
  float top = kCentre.y - size.y / 2;
  label(s, "Subtitle", Vec2(kCentre.x, top + 88), Vec2(600, 30), "Your best scores on this device", 22, kSoft);
  label(s, "ScoreHeading", Vec2(kCentre.x - 110, top + 122), Vec2(220, 24), "SCORE", 16, kSoft, TextAlign::Left, true);
  label(s, "DateHeading", Vec2(kCentre.x + 170, top + 122), Vec2(280, 24), "DATE", 16, kSoft, TextAlign::Right, true);
  SceneObject& rows = uiObject(s, "Rows", kCentre, Vec2(10, 10));
  rows.get<UiRect>()->hitTarget = false;
  // With the 560-pixel window centred on a 720-pixel canvas, top is 80 and the first row's centre
  // 236. Rows are 40 high at steps of 44, which leaves 4 pixels between them.
  float first = top + 156;
  for (int i = 0; i < tuning::kLeaderboardRows; ++i) {
    float y = first + i * 44.0f;
    SceneObject& row = uiObject(rows, "Row" + std::to_string(i + 1), Vec2(kCentre.x, y), Vec2(640, 40));
    row.get<UiRect>()->hitTarget = false;
    addImage(row, "", i % 2 ? Color{1, 1, 1, 0.05f} : Color{1, 1, 1, 0.11f});
    // The rank is fixed here because rows are filled in the order the host returns them; fillBoard
    // writes only score and date.
    displayLabel(row, "Rank", Vec2(kCentre.x - 270, y), Vec2(60, 36), std::to_string(i + 1) + ".",
                 24, i == 0 ? kGold : kWhite, TextAlign::Right);
    displayLabel(row, "Score", Vec2(kCentre.x - 110, y), Vec2(220, 36), "", 26,
                 i == 0 ? kGold : kWhite, TextAlign::Left);
    label(row, "Date", Vec2(kCentre.x + 170, y), Vec2(280, 36), "", 22, kSoft, TextAlign::Right);
  }
  label(s, "Empty", Vec2(kCentre.x, kCentre.y), Vec2(600, 80),
        "No scores yet: finish a hunt and come back.", 28, kSoft);
  // Only tells the host; updateLeaderboard hides the panel once the host reports it closed.
  auto close = [] {
    if (LeaderboardHost* h = leaderboardHost()) h->closeLeaderboard();
  };
  directButton(s, "LeaderboardClose", Vec2(kCentre.x, kCentre.y + size.y / 2 - 55), Vec2(240, 70),
               "Close", "LeaderboardClose", close);
}

// The handlers keep references to the component and the dialog, which both belong to the same
// canvas as the buttons. Moving either elsewhere would need a checked handle like the share
// sheet's.
void buildReviewDialog(SceneObject& root, ServiceSheets& sheets) {
  SceneObject& s = screen(root, "ReviewDialog", true);
  Vec2 size(700, 430);
  window(s, size, "Rate Wildfowl");
  label(s, "Question", Vec2(kCentre.x, kCentre.y - 110), Vec2(600, 40), "How do you like the hunt?", 28);
  SceneObject& stars = uiObject(s, "Stars", kCentre, Vec2(10, 10));
  stars.get<UiRect>()->hitTarget = false;
  for (int i = 1; i <= 5; ++i) {
    SceneObject& star = directButton(stars, "Star" + std::to_string(i),
                                     Vec2(kCentre.x + (i - 3) * 92.0f, kCentre.y - 30), Vec2(80, 80),
                                     "", "ReviewStar" + std::to_string(i),
                                     [&sheets, &s, i] {
                                       sheets.stars = i;
                                       sheets.refreshReview(s);
                                     },
                                     "star");
    // This tints the button's own plate; the gold or grey of the rating goes on its "Icon" child
    // in refreshReview.
    star.get<Image>()->color = Color{1, 1, 1, 0.12f};
  }
  label(s, "Verdict", Vec2(kCentre.x, kCentre.y + 45), Vec2(600, 36), "", 24, kSoft);
  float y = kCentre.y + size.y / 2 - 65;
  directButton(s, "ReviewNotNow", Vec2(kCentre.x - 150, y), Vec2(240, 70), "Not now", "ReviewNotNow",
               [] {
                 // 0 answers without a rating; the Rate button sends 1 to 5.
                 if (ReviewDialogHost* h = reviewDialogHost()) h->answerReview(0);
               });
  directButton(s, "ReviewRate", Vec2(kCentre.x + 150, y), Vec2(240, 70), "Rate", "ReviewRate",
               [&sheets] {
                 // Repeats the condition that enables the button, so 0, the "Not now" answer, can
                 // never be sent from here.
                 if (ReviewDialogHost* h = reviewDialogHost(); h && sheets.stars > 0)
                   h->answerReview(sheets.stars);
               });
}

}  // namespace

void addServiceSheets(const SceneParts&) {
  SceneObject& root = engine().create("ServiceCanvas");
  root.add<Canvas>().order = kServiceCanvasOrder;
  // Must exist before buildReviewDialog, whose buttons refer to it. The updates accept a sheet
  // that is not found, so the component does not depend on the sheets being built first.
  ServiceSheets& sheets = root.add<ServiceSheets>();
  buildShareSheet(root);
  buildLeaderboard(root);
  buildReviewDialog(root, sheets);
}

}  // namespace wf::scenes
