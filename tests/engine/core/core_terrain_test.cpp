// Terrain height: bilinear between samples, offset by the object, clamped at the edges.
#include "platform/physics.h"

#include <gtest/gtest.h>

namespace wf::test {
namespace {

TEST(Terrain, HeightIsBilinearAndFollowsTheObject) {
  Engine e;
  auto& o = e.create("Terrain");
  o.transform().setPosition({100, 2, 0});
  auto& t = o.add<TerrainCollider>();
  t.resolution = 3;
  t.size = 20;  // samples at -10, 0, +10 around the object
  t.heights = {0, 0, 0,
               0, 4, 8,
               0, 0, 0};
  struct Case {
    float x, z, h;
  };
  for (Case c : {Case{100, 0, 6}, Case{105, 0, 8}, Case{110, 0, 10}, Case{95, 5, 3},
                 Case{500, 0, 10}, Case{-500, -500, 2}})
    EXPECT_NEAR(t.heightAt(c.x, c.z), c.h, 1e-4) << c.x << "," << c.z;
  t.heights.resize(2);  // not a full grid: flat at the object's height
  EXPECT_FLOAT_EQ(t.heightAt(100, 0), 2);
}

}  // namespace
}  // namespace wf::test
