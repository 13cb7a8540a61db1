// The engine's pointer router behind platform UiInput.
#pragma once

#include "platform/ui.h"

#include <string>
#include <vector>

namespace wf {

class CoreUiInput : public UiInput {
 public:
  explicit CoreUiInput(Engine& e) : engine_(e) {}
  void pointerDown(Vec2 canvasPos, int pointerId) override;
  void pointerMove(Vec2 canvasPos, int pointerId) override;
  void pointerUp(Vec2 canvasPos, int pointerId) override;
  PressResult click(SceneObject* button) override;
  PressResult down(SceneObject* obj) override;
  PressResult up(SceneObject* obj) override;
  PressResult drag(SceneObject* obj, Vec2 delta) override;
  PressResult tap(SceneObject* button) override;
  PressResult tapDown(SceneObject* obj) override;
  std::string coverOf(SceneObject* obj) const override;
  SceneObject* hit(Vec2 canvasPos) const override;
  bool dispatcherOn() const override;
  void setView(const UiView& view) override { view_ = view; }
  const UiView& view() const override { return view_; }
  void moveFocus(Direction d) override;
  PressResult pressFocus() override;
  SceneObject* focus() override;
  void hideFocus() override { focusShown_ = false; }

 private:
  struct Pointer {
    int id = 0;
    bool world = false;  // a drag outside every widget
    ObjectRef target;    // the widget the pointer went down on
    Vec2 last{0};
  };
  Pointer* find(int id);
  void release(int id);
  PressResult check(SceneObject* obj) const;
  // Canvas roots that are drawn, bottom first.
  std::vector<SceneObject*> canvases() const;
  // The buttons the focus can take now, with where they are.
  struct Focusable {
    SceneObject* button;
    Vec2 centre;
  };
  std::vector<Focusable> focusables() const;

  Engine& engine_;
  std::vector<Pointer> pointers_;
  UiView view_;
  ObjectRef focus_;
  bool focusShown_ = false;
};

}  // namespace wf
