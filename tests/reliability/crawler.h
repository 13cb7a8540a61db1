// Walks every screen and popup a player can reach from a starting scene and profile, by
// pressing every visible button (breadth first over the places found, bounded), and reports
// what a player would call broken: a press that does nothing, a place with no way out, an error
// in the log, a widget outside the window or under another. Each finding carries the presses
// that lead to it, so it can be replayed by hand with `press`/`click` script steps.
#pragma once

#include "tests/reliability/game_probe.h"

#include <set>
#include <string>
#include <vector>

namespace wf::test {

struct CrawlStep {
  std::string path;  // script path of the pressed button
  std::string id;    // its command id, for the report
};

struct Finding {
  // "WaveMode: dead button PausedPanel/SoundButton (id=SoundButton)  [at ...]" and the like.
  std::string what;
  std::vector<CrawlStep> path;
  std::string describe() const;  // what, then the presses
};

struct CrawlSetup {
  std::string scene;
  probe::Sets sets;
  std::string label;        // "new" or "rich", for the report
  int maxPlaces = 40;       // places explored
  int maxDepth = 6;         // presses from the start
  // Scenes of the test's own (the crawler's self-test), registered before the first load.
  std::vector<std::pair<std::string, SceneBuilder>> scenes{};
};

class Crawler {
 public:
  explicit Crawler(CrawlSetup setup);
  std::vector<Finding> run();
  // Every place seen, in the order found.
  const std::vector<std::string>& places() const { return order_; }
  int presses() const { return presses_; }

 private:
  struct Observed {
    std::string place, screen, profile, outside, log, sounds;
  };
  std::unique_ptr<Harness> start();
  // Replays `path` from the start; nullptr when a press of it could not be made again.
  std::unique_ptr<Harness> replay(const std::vector<CrawlStep>& path);
  // What the game did since the log held `logFrom` lines and the sound log `soundFrom` sounds;
  // the press's own click sounds (`clicks`) do not count as doing something.
  Observed observe(Harness& h, std::size_t logFrom, std::size_t soundFrom,
                   const std::set<std::string>& clicks);
  void explore(const std::vector<CrawlStep>& path, std::vector<std::vector<CrawlStep>>& queue);
  // `what` names the defect (the same defect seen again elsewhere is not repeated); `where` is
  // the place it was first seen.
  void add(const std::string& what, const std::vector<CrawlStep>& path, const std::string& where,
           bool sayWhere = true);

  CrawlSetup setup_;
  std::set<std::string> seen_, reported_;
  std::vector<std::string> order_;
  std::vector<Finding> findings_;
  int presses_ = 0;
};

}  // namespace wf::test
