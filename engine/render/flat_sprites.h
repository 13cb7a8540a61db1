// Draws the mini-games' flat stages: every visible Camera2D clears its view and draws the
// sprites under its parent (see platform/sprites2d.h).
#pragma once

#include "engine/render/painter.h"
#include "engine/render/ui_renderer.h"

namespace wf::render {

// A visible Camera2D exists: its stage will cover the whole view.
bool flatStageShown(Engine& engine);
// Between the overlay and the UI; `width` x `height` is the target in window pixels.
void drawFlatStages(Engine& engine, Painter& painter, UiRenderer& ui, const CanvasFit& fit,
                    float width, float height);

}  // namespace wf::render
