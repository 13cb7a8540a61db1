/*
 * Reads the live scene tree and answers what is visible, what each button is called and which one
 * an id means. canvasesTopFirst supplies the canvas order that the button and screen lists walk
 * backwards, to get drawing order, and buttonForId walks forwards, to meet the topmost first.
 * Results hold raw object pointers, so they are good only while those objects live.
 */
#include "app/ui_survey.h"

#include "platform/ui.h"
#include "screens/button_transition.h"

#include <algorithm>

namespace wf::program {

namespace {

// Parents come before children, and a hidden or dying object cuts off its whole subtree, even
// children that are active themselves.
void visitVisible(SceneObject& obj, const std::function<void(SceneObject&)>& fn) {
  if (!obj.activeSelf() || obj.destroying()) return;
  fn(obj);
  for (auto& c : obj.children()) visitVisible(*c, fn);
}

bool isAncestorOrSelf(const SceneObject* a, const SceneObject* b) {
  for (; b; b = b->parentPtr())
    if (a == b) return true;
  return false;
}

}  // namespace

std::vector<SceneObject*> canvasesTopFirst(Engine& engine) {
  std::vector<SceneObject*> out;
  auto collect = [&](const std::vector<std::shared_ptr<SceneObject>>& roots) {
    for (auto& r : roots)
      if (r->get<Canvas>() && r->activeSelf() && !r->destroying()) out.push_back(r.get());
  };
  collect(engine.roots());
  collect(engine.persistentRoots());
  // Sorting upwards and then reversing puts the later of two equals first: A, B, C with orders 0,
  // 5, 0 sort to A, C, B and end as B, C, A. A stable downward sort would leave A ahead of C.
  std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
    return a->get<Canvas>()->order < b->get<Canvas>()->order;
  });
  std::reverse(out.begin(), out.end());
  return out;
}

std::string commandId(SceneObject& button) {
  if (auto* t = button.get<ButtonTransition>(); t && !t->id.empty()) return t->id;
  if (auto* b = button.get<Button>()) return b->operation;
  return "";
}

std::string scriptPath(const SceneObject& obj) {
  std::string p = obj.path();
  const SceneObject* root = &obj;
  while (root->parentPtr()) root = root->parentPtr();
  // The root itself keeps its name: "Canvas" is shorter than the prefix, and substr would throw.
  if (root->name() == "Canvas" && root != &obj) return p.substr(std::string("Canvas/").size());
  return p;
}

SceneObject* findScriptPath(Engine& engine, const std::string& path) {
  // The main canvas is tried first, so a short path found there wins over the same full path
  // elsewhere.
  if (SceneObject* o = engine.findPath("Canvas/" + path)) return o;
  return engine.findPath(path);
}

std::vector<ButtonInfo> visibleButtons(Engine& engine) {
  std::vector<ButtonInfo> out;
  auto canvases = canvasesTopFirst(engine);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    for (auto& child : (*it)->children())
      visitVisible(*child, [&](SceneObject& o) {
        if (Button* b = o.get<Button>())
          out.push_back({&o, scriptPath(o), commandId(o), b->interactable && b->enabled()});
      });
  return out;
}

SceneObject* buttonForId(Engine& engine, const std::string& id, std::string& why) {
  for (SceneObject* canvas : canvasesTopFirst(engine)) {
    const auto& kids = canvas->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      // Later in tree order is drawn on top; an interactable one wins over a greyed one.
      SceneObject *best = nullptr, *usable = nullptr;
      visitVisible(**it, [&](SceneObject& o) {
        Button* b = o.get<Button>();
        if (!b || commandId(o) != id) return;
        // Overwritten at each match, so the last one in tree order stays.
        best = &o;
        if (b->interactable && b->enabled()) usable = &o;
      });
      if (usable) return usable;
      if (!best) continue;
      // A greyed match ends the search, so a button with the same id on a lower panel is not
      // pressed in its place.
      why = "the button " + scriptPath(*best) + " is not interactable";
      return nullptr;
    }
  }
  why = "no visible button has that id";
  return nullptr;
}

std::vector<std::string> visibleScreens(Engine& engine) {
  // Two lists keep the main canvas's children in front, whatever its order among the canvases.
  std::vector<std::string> main, others;
  auto canvases = canvasesTopFirst(engine);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    SceneObject* canvas = *it;
    std::string prefix;
    if (canvas->name() != "Canvas") {
      prefix = canvas->name();
      // "AdCanvas" becomes "Ad".
      if (prefix.size() > 6 && prefix.ends_with("Canvas")) prefix.resize(prefix.size() - 6);
      prefix += ":";
    }
    for (auto& child : canvas->children()) {
      if (!child->activeSelf() || child->destroying()) continue;
      // A child may carry its canvas in its own name already ("Ad:banner").
      const std::string& n = child->name();
      if (prefix.empty())
        main.push_back(n);
      else
        others.push_back(n.find(':') == std::string::npos ? prefix + n : n);
    }
  }
  main.insert(main.end(), others.begin(), others.end());
  return main;
}

SceneObject* topOfCanvas(Engine& engine) {
  SceneObject* canvas = engine.find("Canvas");
  SceneObject* top = nullptr;
  if (canvas)
    for (auto& c : canvas->children())
      if (c->activeSelf() && !c->destroying()) top = c.get();
  return top;
}

Vec2 tapPoint(const SceneObject& obj) { return uiPlacement(obj).centre; }

bool reachableByTap(SceneObject& obj) {
  SceneObject* top = uiInput().hit(tapPoint(obj));
  // A label or icon on the button is part of it.
  return top && isAncestorOrSelf(&obj, top);
}

}  // namespace wf::program
