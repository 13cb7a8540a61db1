// How the world looks, measured on drawn frames: the water is one surface (no line where two
// halves of it meet in different colours), and the sky is a smooth gradient (no bands).
#include "tests/harness/harness.h"
#include "tests/render/frame_probe.h"

#include "platform/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace wf::test {
namespace {

// The world alone: every canvas off, so no UI stands in front of what is measured.
void hideUi(Harness& h) {
  for (auto& root : h.engine().roots())
    if (root->get<Canvas>()) root->setActive(false);
}

// Only the sky: every model, the terrain and the water off as well.
void onlySky(Harness& h) {
  hideUi(h);
  for (MeshRenderer* mr : h.engine().findAll<MeshRenderer>()) mr->setEnabled(false);
}

// The mean colour of pixels [x0, x1) x [y0, y1), in levels (0 to 255) per channel.
struct Mean {
  float r = 0, g = 0, b = 0;
  static Mean of(const Snapshot& s, int x0, int x1, int y0, int y1) {
    Mean m;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Color c = s.at(x, y);
        m.r += c.r;
        m.g += c.g;
        m.b += c.b;
      }
    const float n = static_cast<float>((x1 - x0) * (y1 - y0)) / 255.0f;
    return {m.r / n, m.g / n, m.b / n};
  }
  float apart(const Mean& o) const {
    return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
  }
};

// Along the centre line of a lake hunt's water (where its two halves met at a seam, a step of
// up to 18 levels), the water left of the line and right of it are the same colour, band by
// band down the lake, at 16:9, 20:9 and 4:3.
TEST(WorldLook, TheLakeHasNoSeamDownItsMiddle) {
  for (auto [w, hgt] : {std::pair{1280, 720}, std::pair{1600, 720}, std::pair{960, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
    Harness h(lakeHunt());
    h.step(30);
    hideUi(h);
    for (MeshRenderer* mr : h.engine().findAll<MeshRenderer>())
      if (mr->mesh != "water" && mr->mesh != "terrain") mr->setEnabled(false);
    const Snapshot s = fresh(h, w, hgt);
    const int centre = w / 2;
    int bands = 0;
    // Bands of 8 rows, 4 pixels each side: wide enough to even out the dither, narrow enough
    // that the water's own gentle changes of light stay far below a seam's step.
    for (int y = 0; y + 8 <= hgt; y += 8) {
      bool water = true;
      for (int x = centre - 4; x < centre + 4 && water; ++x)
        for (int row = y; row < y + 8 && water; ++row) water = waterLike(s.at(x, row));
      if (!water) continue;
      ++bands;
      const Mean left = Mean::of(s, centre - 4, centre, y, y + 8);
      const Mean right = Mean::of(s, centre, centre + 4, y, y + 8);
      EXPECT_LE(left.apart(right), 3.0f) << "rows " << y << " to " << y + 7;
    }
    EXPECT_GT(bands, 10) << "too little water under the centre line to tell";
  }
}

// The sky of every place changes by at most a couple of levels from one row to the next (a
// band's edge is a step of several), and nearly every row differs from its neighbour: read as
// row by row over a strip away from the sun, from the top of the frame down to the horizon.
TEST(WorldLook, TheSkyIsAGradientWithoutBands) {
  struct Place {
    const char* scene;
    bool menu;
  };
  for (Place p : {Place{"WaveMode", false}, Place{"InfinityMode", false}, Place{"MainMenu", true}}) {
    SCOPED_TRACE(p.scene);
    HarnessOptions o = lakeHunt();
    o.scene = p.scene;
    if (p.menu) o.sets = {{"Claimed", "1"}, {"Played", "1"}};
    Harness h(o);
    h.step(30);
    onlySky(h);
    const int w = 1280, hgt = 720;
    const Snapshot s = fresh(h, w, hgt);
    // The strip: a quarter across from whichever side the sun is not on.
    const Mean leftQuarter = Mean::of(s, w / 4 - 8, w / 4 + 8, 0, hgt / 3);
    const Mean rightQuarter = Mean::of(s, 3 * w / 4 - 8, 3 * w / 4 + 8, 0, hgt / 3);
    const int x0 = (leftQuarter.r < rightQuarter.r ? w / 4 : 3 * w / 4) - 8;
    // Down to the horizon: where the view ray's elevation turns negative the haze begins.
    Camera* cam = mainCamera();
    ASSERT_NE(cam, nullptr);
    const Transform& eye = cam->object().transform();
    Vec3 ahead = eye.forward();
    ahead.y = 0;
    const Vec3 horizon = cam->worldToCanvas(eye.position() + glm::normalize(ahead) * 1000.0f);
    const int last = std::clamp(static_cast<int>(horizon.y) - 4, 0, hgt);
    ASSERT_GT(last, 120) << "too little sky in view";
    float worst = 0;
    int rows = 0, alike = 0;
    Mean above = Mean::of(s, x0, x0 + 16, 0, 1);
    for (int y = 1; y < last; ++y) {
      // One row, averaged over 16 pixels (four turns of the dither).
      const Mean here = Mean::of(s, x0, x0 + 16, y, y + 1);
      worst = std::max(worst, here.apart(above));
      ++rows;
      alike += here.apart(above) < 0.01f;
      above = here;
    }
    EXPECT_LE(worst, 2.5f) << "a step between two rows of the sky";
    EXPECT_LT(alike, rows / 2) << alike << " of " << rows << " rows are their neighbour's colour";
  }
}

// The GPU path (the browser's WebGL canvas) is fed the same corners and colours: drawn through
// SDL's geometry, the lake and the jungle match the software picture tile by tile, but for the
// software path's smoothed edges and dither.
TEST(WorldLook, TheGpuPathDrawsTheSamePicture) {
  for (const char* scene : {"WaveMode", "InfinityMode"}) {
    SCOPED_TRACE(scene);
    HarnessOptions o = lakeHunt();
    o.scene = scene;
    Harness h(o);
    h.step(30);
    hideUi(h);
    const Snapshot software = fresh(h, 1280, 720);
    render::RenderSettings gpu;
    gpu.gpuPath = true;
    render::Offscreen frame(1280, 720, gpu);
    frame.draw(h.engine());
    const Snapshot viaGeometry = Snapshot::of(frame);
    int tiles = 0, off = 0;
    float worst = 0;
    // Tiles of 32: a smoothed edge adds up to half a pixel along it, which in a smaller tile
    // with a long edge of strong contrast alone moves the mean by a few levels.
    for (int y = 0; y + 32 <= 720; y += 32)
      for (int x = 0; x + 32 <= 1280; x += 32) {
        const float d = Mean::of(software, x, x + 32, y, y + 32)
                            .apart(Mean::of(viaGeometry, x, x + 32, y, y + 32));
        ++tiles;
        off += d > 3.0f;
        worst = std::max(worst, d);
      }
    EXPECT_LT(off, tiles / 25) << off << " of " << tiles << " tiles differ by over 3 levels";
    EXPECT_LE(worst, 10.0f);
  }
}

// The ground's outline against the sky (the far hills, a crest) is smoothed: down each column,
// the first pixel that is not the sky is often a blend of the two, not a hard step of ground,
// in the lake and the jungle at 16:9, 20:9 and 4:3.
TEST(WorldLook, TheGroundsOutlineAgainstTheSkyIsBlended) {
  for (const char* scene : {"WaveMode", "InfinityMode"})
    for (int w : {1280, 1600, 960}) {
      SCOPED_TRACE(std::string(scene) + " " + std::to_string(w));
      HarnessOptions o = lakeHunt();
      o.scene = scene;
      Harness h(o);
      h.step(30);
      hideUi(h);
      for (MeshRenderer* mr : h.engine().findAll<MeshRenderer>())
        if (mr->mesh != "terrain") mr->setEnabled(false);
      const Snapshot ground = fresh(h, w, 720);
      for (MeshRenderer* mr : h.engine().findAll<MeshRenderer>()) mr->setEnabled(false);
      const Snapshot sky = fresh(h, w, 720);
      int columns = 0, blended = 0;
      for (int x = 0; x < w; x += 3) {
        int y = 0;
        while (y < 716 && difference(ground.at(x, y), sky.at(x, y)) < 0.02f) ++y;
        if (y < 4 || y >= 716) continue;
        // How far the outline's pixel is from the sky to the ground a few rows down.
        const Color s = sky.at(x, y), g = ground.at(x, y + 3), p = ground.at(x, y);
        const float span = difference(g, s);
        if (span < 0.15f) continue;
        ++columns;
        const float t = difference(p, s) / span;
        blended += t > 0.15f && t < 0.85f;
      }
      ASSERT_GT(columns, w / 6) << "too little outline against the sky to tell";
      // Hard edges blend about a fifth (where the haze or the ground's own shading makes the
      // first pixel look between); smoothed ones half or more.
      EXPECT_GT(blended, columns * 35 / 100) << blended << " of " << columns << " columns blended";
    }
}

// Every pixel of the world is drawn on a fresh frame (none left as it was), though the sky is
// not filled where the water covers the window from side to side and the shore's faces are cut
// at the water's level: the hunts and the menu at 16:9, 20:9 and 4:3.
TEST(WorldLook, NoPixelOfTheWorldIsLeftUndrawn) {
  for (const char* scene : {"WaveMode", "InfinityMode", "MainMenu"})
    for (int w : {1280, 1600, 960}) {
      SCOPED_TRACE(std::string(scene) + " " + std::to_string(w));
      HarnessOptions o = lakeHunt();
      o.scene = scene;
      if (std::string(scene) == "MainMenu") o.sets = {{"Claimed", "1"}, {"Played", "1"}};
      Harness h(o);
      h.step(30);
      hideUi(h);
      const Snapshot s = fresh(h, w, 720);
      int untouched = 0;
      for (const Color& c : s.px) untouched += c.r == 0 && c.g == 0 && c.b == 0;
      EXPECT_EQ(untouched, 0);
    }
}

// Pictures of the world alone for looking at its edges, not a check: run with
//   WF_SHOTS=/some/folder wf_render_tests --gtest_also_run_disabled_tests
//     --gtest_filter='*WorldLook.DISABLED*'
TEST(WorldLook, DISABLED_TheHuntsWorldsAtThreeShapes) {
  const char* dir = std::getenv("WF_SHOTS");
  ASSERT_NE(dir, nullptr);
  for (const char* scene : {"WaveMode", "InfinityMode"})
    for (int w : {1280, 1560, 960}) {
      HarnessOptions o = lakeHunt();
      o.scene = scene;
      Harness h(o);
      h.step(30);
      hideUi(h);
      render::Offscreen frame(w, 720);
      frame.draw(h.engine());
      frame.savePng(std::string(dir) + "/world-" + scene + "-" + std::to_string(w) + "x720.png");
    }
}

}  // namespace
}  // namespace wf::test
