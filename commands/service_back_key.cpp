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

}  // namespace

bool serviceBackKey() {
  for (const CoverLayer& o : kOverlays) {
    SceneObject* canvas = engine().find(o.canvas);
    SceneObject* layer = canvas && canvas->visible() ? canvas->findChild(o.layer) : nullptr;
    if (!layer || !layer->visible()) continue;
    if (SceneObject* close = layer->findPath(o.close)) uiInput().click(close);
    return true;
  }
  return false;
}

}  // namespace wf
