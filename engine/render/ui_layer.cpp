#include "engine/render/ui_layer.h"

#include <algorithm>

namespace wf::render {

namespace {

// Calls that replace pixels rather than blend would leave holes in a layer: such a UI is drawn
// straight onto the frame.
bool layerable(const std::vector<PaintOp>& ops) {
  return std::none_of(ops.begin(), ops.end(),
                      [](const PaintOp& op) { return op.kind == PaintOp::Blend && !op.on; });
}

}  // namespace

const SDL_Color* UiLayer::findDim(int width, int height) {
  dimAt_ = SIZE_MAX;
  bool clipped = false, blending = true;
  for (std::size_t n = 0; n < ops_.size(); ++n) {
    const PaintOp& op = ops_[n];
    if (op.kind == PaintOp::Clip) clipped = op.on;
    if (op.kind == PaintOp::Blend) blending = op.on;
    if (op.kind == PaintOp::Rect && !clipped && blending && op.c.a > 0 && op.c.a < 255 &&
        op.i[0] <= 0 && op.i[1] <= 0 && op.i[0] + op.i[2] >= width && op.i[1] + op.i[3] >= height)
      dimAt_ = n;
  }
  return dimAt_ < ops_.size() ? &ops_[dimAt_].c : nullptr;
}

void UiLayer::paintLayer(int width, int height) {
  if (width != width_ || height != height_ || layer_.size() != static_cast<std::size_t>(width) * height) {
    width_ = width;
    height_ = height;
    layer_.assign(static_cast<std::size_t>(width) * height, 0);
    lo_.assign(height, width);
    hi_.assign(height, 0);
  }
  // Clear what the last layer covered, then paint the calls onto clear pixels.
  for (int y = 0; y < height_; ++y) {
    if (hi_[y] > lo_[y])
      std::fill(layer_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + lo_[y],
                layer_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + hi_[y], 0u);
    lo_[y] = width_;
    hi_[y] = 0;
  }
  PixelRows rows;
  rows.begin(layer_.data(), width_ * 4, width_, height_);
  rows.track(&lo_, &hi_);
  rows.replay(kept_, dimAt_);
  findRuns();
  cover_.build(layer_.data(), width_, width_, height_, lo_, hi_);
  layerValid_ = true;
}

void UiLayer::findRuns() {
  // Stretches of drawn pixels, gaps of a few clear ones bridged (blending a clear pixel
  // changes nothing); an all-opaque stretch is later copied rather than blended.
  constexpr int kBridge = 8;
  runs_.clear();
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row = layer_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    int x = lo_[y];
    const int end = std::min(hi_[y], width_);
    while (x < end) {
      while (x < end && row[x] == 0) ++x;
      if (x >= end) break;
      PixelRows::LayerRun run{y, x, x, true};
      while (x < end) {
        if (row[x] == 0) {
          int clear = 0;
          while (x + clear < end && row[x + clear] == 0 && clear < kBridge) ++clear;
          if (clear >= kBridge || x + clear >= end) break;
          run.opaque = false;
          x += clear;
          continue;
        }
        if ((row[x] >> 24) != 255) run.opaque = false;
        run.x1 = ++x;
      }
      if (run.opaque) {
        runs_.push_back(run);
        continue;
      }
      // Long stretches of one translucent pixel (a panel's inside) are blended as one colour.
      constexpr int kUniform = 16;
      int from = run.x0;
      for (int at = run.x0; at < run.x1;) {
        int end = at + 1;
        while (end < run.x1 && row[end] == row[at]) ++end;
        if (end - at >= kUniform && row[at] != 0) {
          if (at > from) runs_.push_back({y, from, at, false});
          runs_.push_back({y, at, end, false, true});
          from = end;
        }
        at = end;
      }
      if (run.x1 > from) runs_.push_back({y, from, run.x1, false});
    }
  }
}

const Cover* UiLayer::prepare(int width, int height) {
  fromLayer_ = ops_ == kept_ && width == keptW_ && height == keptH_ && layerable(ops_);
  if (!fromLayer_) return nullptr;
  if (!layerValid_) paintLayer(width, height);
  return &cover_;
}

void UiLayer::draw(PixelRows& frame, int width, int height) {
  lastFromLayer_ = false;
  if (!fromLayer_) {
    // Changed since the last frame: drawn straight on, and kept to compare with the next one.
    frame.replay(ops_, dimAt_);
    frame.setClip(nullptr);
    frame.setBlend(true);
    kept_.swap(ops_);
    keptW_ = width;
    keptH_ = height;
    layerValid_ = false;
    ops_.clear();
    return;
  }
  fromLayer_ = false;
  frame.composite(layer_.data(), width_, runs_);
  lastFromLayer_ = true;
  ops_.clear();
}

}  // namespace wf::render
