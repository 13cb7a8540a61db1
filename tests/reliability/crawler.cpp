#include "tests/reliability/crawler.h"

#include "app/desktop_services.h"
#include "app/ui_survey.h"
#include "platform/games.h"
#include "platform/media.h"
#include "platform/review.h"
#include "platform/ui.h"
#include "screens/button_transition.h"
#include "tests/fakes/service_fakes.h"

#include <deque>
#include <sstream>

namespace wf::test {

std::string Finding::describe() const {
  std::string out = what + "\n    presses:";
  if (path.empty()) out += " (none: at the start)";
  for (const CrawlStep& s : path) out += " [" + s.path + (s.id.empty() ? "" : " id=" + s.id) + "]";
  return out;
}

Crawler::Crawler(CrawlSetup setup) : setup_(std::move(setup)) {}

std::unique_ptr<Harness> Crawler::start() {
  HarnessOptions o;
  o.scene = setup_.scene;
  o.sets = setup_.sets;
  o.scenes = setup_.scenes;
  auto h = std::make_unique<Harness>(o);
  probe::settle(*h);
  return h;
}

std::unique_ptr<Harness> Crawler::replay(const std::vector<CrawlStep>& path) {
  auto h = start();
  for (const CrawlStep& s : path) {
    SceneObject* b = program::findScriptPath(h->engine(), s.path);
    if (!b || uiInput().tap(b) != PressResult::Clicked) return nullptr;
    ++presses_;
    probe::settle(*h);
  }
  return h;
}

Crawler::Observed Crawler::observe(Harness& h, std::size_t logFrom, std::size_t soundFrom,
                                   const std::set<std::string>& clicks) {
  Observed o;
  o.place = probe::placeOf(h);
  o.screen = probe::screenText(h);
  o.profile = probe::profileText(h.prefs());
  std::ostringstream outside;
  outside << "quit=" << h.runtime().quitRequested() << " links=" << h.runtime().desktop().openedUrls.size()
          << " ads=" << h.ads().calls.size() << " events=" << h.analytics().events.size()
          // The services' fakes draw nothing: a rating request or a leaderboard shown is what a
          // press of "Rate us" or "Leaders" does here.
          << " reviews=" << serviceFakes().review.requests << " boards=" << serviceFakes().games.leaderboardsShown
          << " scores=" << serviceFakes().games.reports.size();
  o.outside = outside.str();
  const auto& lines = h.log().captured();
  for (std::size_t i = logFrom; i < lines.size(); ++i) o.log += lines[i] + "\n";
  // A shot, a spin or a refusal heard is something done, even when nothing else changed.
  const auto& sounds = soundLog();
  for (std::size_t i = soundFrom; i < sounds.size(); ++i)
    if (!clicks.count(sounds[i].clip)) o.sounds += sounds[i].clip + (sounds[i].stop ? "-stop " : " ");
  return o;
}

void Crawler::add(const std::string& what, const std::vector<CrawlStep>& path,
                  const std::string& where, bool sayWhere) {
  // One finding per defect, wherever else it shows again, named after the scene it is in.
  const std::string scene = where.empty() ? setup_.scene : where.substr(0, where.find(" |"));
  std::string key = scene + ": " + what;
  if (!reported_.insert(key).second) return;
  findings_.push_back({key + (sayWhere ? "  [at " + where + ", " + setup_.label + " profile]" : ""), path});
}

void Crawler::explore(const std::vector<CrawlStep>& path,
                      std::vector<std::vector<CrawlStep>>& queue) {
  auto h = replay(path);
  if (!h) return add("a press path could not be replayed (the game is not repeatable)", path, "", false);
  const std::string here = probe::placeOf(*h);
  for (const std::string& line : h->log().captured())
    if (line.rfind("error: ", 0) == 0) add("error in the log: " + line.substr(7), path, here);
  for (const std::string& p : probe::layoutProblems(*h)) add(p, path, here);

  // Paths only: the objects die with this run of the game.
  std::vector<program::ButtonInfo> buttons;
  for (const auto& b : program::visibleButtons(h->engine()))
    if (b.interactable) buttons.push_back({nullptr, b.path, b.id, true});
  // What the same time does without a press: timers and clocks move on either way.
  std::size_t logFrom = h->log().captured().size(), soundFrom = soundLog().size();
  probe::settle(*h);
  const Observed idle = observe(*h, logFrom, soundFrom, {"click"});
  bool wayOut = idle.place != here;
  // One game per process at a time: the runtime's services and physics steppers are global.
  h.reset();

  for (const auto& b : buttons) {
    std::unique_ptr<Harness> p;
    p = replay(path);
    if (!p) continue;
    SceneObject* obj = program::findScriptPath(p->engine(), b.path);
    if (!obj) continue;
    std::vector<CrawlStep> next = path;
    next.push_back({b.path, b.id});
    std::set<std::string> clicks = {"click"};
    if (auto* t = obj->get<ButtonTransition>()) {
      clicks.insert(t->clickAudio.name);
      clicks.insert(t->lockedClickedAudio.name);
    }
    std::size_t from = p->log().captured().size(), soundFrom = soundLog().size();
    if (uiInput().tap(obj) != PressResult::Clicked) continue;
    ++presses_;
    probe::settle(*p);
    const Observed after = observe(*p, from, soundFrom, clicks);
    for (std::size_t i = from; i < p->log().captured().size(); ++i)
      if (const std::string& line = p->log().captured()[i]; line.rfind("error: ", 0) == 0)
        add("error in the log: " + line.substr(7), next, here);
    if (after.place != here) wayOut = true;
    if (after.place == idle.place && after.screen == idle.screen && after.profile == idle.profile &&
        after.outside == idle.outside && after.log == idle.log && after.sounds == idle.sounds)
      add("dead button " + b.path + " (id=" + b.id + ")", next, here);
    if (static_cast<int>(next.size()) <= setup_.maxDepth && seen_.insert(after.place).second) {
      order_.push_back(after.place);
      queue.push_back(next);
    }
  }
  // A place without buttons may want a gesture (the wheel is spun by a swipe).
  if (!wayOut) {
    if (auto p = replay(path)) {
      for (Vec2 from : {Vec2(640, 560), Vec2(300, 360)}) {
        Vec2 to = from + (from.x == 640 ? Vec2(0, -360) : Vec2(680, 0));
        p->pointerDown(from);
        for (int m = 1; m <= 8; ++m) {
          p->pointerMove(from + (to - from) * (m / 8.0f));
          p->step();
        }
        p->pointerUp(to);
        probe::settle(*p);
        // A spin or a shot plays out before it leaves; give it the time a player waits.
        for (int f = 0; f < 600 && probe::placeOf(*p) == here; ++f) p->step();
        if (probe::placeOf(*p) != here) {
          wayOut = true;
          break;
        }
      }
    }
  }
  if (!wayOut) add("no way out of " + here, path, here, false);
}

std::vector<Finding> Crawler::run() {
  findings_.clear();
  std::vector<std::vector<CrawlStep>> queue;
  {
    auto h = start();
    std::string first = probe::placeOf(*h);
    seen_.insert(first);
    order_.push_back(first);
  }
  queue.push_back({});
  for (std::size_t i = 0; i < queue.size() && static_cast<int>(i) < setup_.maxPlaces; ++i) {
    auto path = queue[i];  // explore() appends to the queue
    explore(path, queue);
  }
  return findings_;
}

}  // namespace wf::test
