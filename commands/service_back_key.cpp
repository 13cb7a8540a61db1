#include "commands/service_back_key.h"

#include "platform/engine.h"
#include "platform/ui.h"

namespace wf {

namespace {

struct CoverLayer {
  const char* canvas;
  const char* layer;
  const char* close;  // path under the layer
};

// Top first: the ads' canvas lies above the services' sheets. The banner is left out: it
// covers nothing and back is meant for the screen above it.
constexpr CoverLayer kOverlays[] = {
    {"AdCanvas", "interstitial", "Close"},
    {"AdCanvas", "rewarded", "Close"},
    {"ServiceCanvas", "ShareSheet", "ShareCancel"},
    {"ServiceCanvas", "ReviewDialog", "ReviewNotNow"},
    {"ServiceCanvas", "LeaderboardPanel", "LeaderboardClose"},
};

// The topmost cover layer on screen and its own, or nullptr.
const CoverLayer* topCover(SceneObject*& layer) {
  for (const CoverLayer& o : kOverlays) {
    SceneObject* canvas = engine().find(o.canvas);
    layer = canvas && canvas->visible() ? canvas->findChild(o.layer) : nullptr;
    if (layer && layer->visible()) return &o;
  }
  layer = nullptr;
  return nullptr;
}

}  // namespace

bool serviceBackKey() {
  SceneObject* layer = nullptr;
  const CoverLayer* o = topCover(layer);
  if (!o) return false;
  if (SceneObject* close = layer->findPath(o->close)) uiInput().click(close);
  return true;
}

bool serviceCovers() {
  SceneObject* layer = nullptr;
  return topCover(layer) != nullptr;
}

}  // namespace wf
