// The UI on the software renderer, drawn once and kept: its drawing calls are recorded every
// frame, and while they are the same as the last frame's, the layer they drew (premultiplied
// pixels of its own) is only composited over the new world, one blend a covered pixel, instead
// of painting each panel, bevel and text again. A UI that changes every frame is drawn straight
// onto the frame, as without the layer.
#pragma once

#include "engine/render/pixel_rows.h"

#include <cstdint>
#include <vector>

namespace wf::render {

class UiLayer {
 public:
  // Where the calls of this frame's UI go (the caller records into it, then calls draw).
  std::vector<PaintOp>& ops() { return ops_; }
  // After recording, before the rest of the frame is drawn: the colour of a dim over the whole
  // window among the calls (the last one), which what is drawn under it should take on
  // (PixelRows::setDim); nullptr when there is none.
  const SDL_Color* findDim(int width, int height);
  // After findDim, before the rest of the frame: whether this frame's UI comes from the kept
  // layer (painted now if it must be), and then the layer's opaque pixels, which nothing drawn
  // before the UI needs to fill; nullptr when the UI is drawn straight on.
  const Cover* prepare(int width, int height);
  // Draws the recorded calls onto `frame` (width x height), from the kept layer when prepare
  // said so.
  void draw(PixelRows& frame, int width, int height);
  // Whether the last draw composited the kept layer (benchmarks and tests).
  bool lastFromLayer() const { return lastFromLayer_; }

 private:
  void paintLayer(int width, int height);

  std::vector<PaintOp> ops_, kept_;
  std::vector<std::uint32_t> layer_;
  std::vector<int> lo_, hi_;
  std::vector<PixelRows::LayerRun> runs_;
  Cover cover_;
  bool fromLayer_ = false;  // prepare's answer for this frame
  void findRuns();
  std::size_t dimAt_ = SIZE_MAX;
  int width_ = 0, height_ = 0;  // of the layer's pixels
  int keptW_ = 0, keptH_ = 0;    // of the frame the kept calls were drawn for
  bool layerValid_ = false;
  bool lastFromLayer_ = false;
};

}  // namespace wf::render
