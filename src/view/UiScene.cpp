/*
 * Flattens the world's canvases into a list of widgets in drawing order, then arranges it in
 * layers. CollectWidgets walks each outermost canvas and yields parents before their children.
 * UiSceneLayers::Layer takes that list, splits off fades and dialogs, drops the controls that
 * dialogs put out of reach, and returns the base, then the fades, then the dialogs from oldest to
 * newest. It remembers the order dialogs opened in from one call to the next, so it must see every
 * list in turn.
 */
#include "view/UiScene.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dialog.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/TouchControl.hpp"

namespace ft::view {

namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
  // char.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Collect reaches a nested canvas through its parent, so starting from it as well would list its
// widgets twice.
bool UnderAnotherCanvas(const GameObject& object) {
  for (const GameObject* p = object.Parent(); p; p = p->Parent())
    if (p->Get<Canvas>()) return true;
  return false;
}

// Each early return leaves out the whole subtree. Alpha is passed by value and multiplies on the
// way down: a group at 0.5 inside another at 0.5 gives 0.25, and siblings are not affected. An
// object without a RectTransform adds no entry, but its children are still visited.
void Collect(GameObject& object, float alpha, std::vector<WidgetEntry>& out) {
  if (!object.ActiveInHierarchy() || object.IsRemoving()) return;
  if (const Canvas* canvas = object.Get<Canvas>(); canvas && !canvas->IsEnabled()) return;
  if (const CanvasGroup* group = object.Get<CanvasGroup>(); group && group->IsEnabled())
    alpha *= group->alpha;
  if (const RectTransform* rect = object.Get<RectTransform>())
    out.push_back({&object, rect->ScreenRect(), alpha});
  for (GameObject* child : object.Children()) Collect(*child, alpha, out);
}

// The outermost dialog an object belongs to, or null.
GameObject* DialogOf(GameObject& object) {
  // The walk goes on after a match, so the highest dialog wins; the object itself counts too.
  GameObject* found = nullptr;
  for (GameObject* o = &object; o; o = o->Parent())
    if (const Dialog* d = o->Get<Dialog>(); d && d->IsEnabled()) found = o;
  return found;
}

bool IsFade(const GameObject& o) {
  const Image* image = o.Get<Image>();
  return image && image->IsEnabled() && IsFadeImage(image->sprite, o.name);
}

bool IsControl(const GameObject& o) {
  return o.Get<Button>() || o.Get<TouchControl>();
}

bool Within(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

// A touch pad is open screen a finger drags over to look about: it lies under every other
// widget of its layer, so a button drawn over it takes the presses on it wherever it sits in
// the tree and whatever canvas it is on.
bool InTouchPad(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (const TouchControl* c = o->Get<TouchControl>(); c && c->kind == "touchpad") return true;
  return false;
}

}  // namespace

bool Overlaps(const RectTransform::Rect& a, const RectTransform::Rect& b) {
  // The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0
  // to 100 leaves its neighbour at 100 alone.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool IsFadeImage(const std::string& sprite, const std::string& objectName) {
  return sprite == "fade" || Lower(objectName).find("fade") != std::string::npos;
}

std::vector<WidgetEntry> CollectWidgets(const World& world) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : world.FindAll<Canvas>())
    if (!UnderAnotherCanvas(canvas->gameObject())) canvases.push_back(canvas);
  // Canvases of equal order keep the order FindAll gave them. A nested canvas's own sortingOrder
  // plays no part.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<WidgetEntry> out;
  for (Canvas* canvas : canvases) Collect(canvas->gameObject(), 1.0f, out);
  return out;
}

std::vector<WidgetEntry> UiSceneLayers::Layer(const std::vector<WidgetEntry>& collected) {
  // The widgets of one outermost dialog; openedAt is a running number, not a time.
  struct Group {
    GameObject* dialog;
    std::uint64_t openedAt;
    std::vector<WidgetEntry> entries;
  };
  std::vector<WidgetEntry> base, fades;
  std::vector<Group> groups;
  std::map<const GameObject*, std::size_t> groupOf;
  std::unordered_map<Handle, std::uint64_t> stillOpen;
  for (const WidgetEntry& entry : collected) {
    GameObject* dialog = DialogOf(*entry.object);
    if (!dialog) {
      (IsFade(*entry.object) ? fades : base).push_back(entry);
      continue;
    }
    // The index is right only because a new group is pushed straight away below.
    auto [it, added] = groupOf.try_emplace(dialog, groups.size());
    if (added) {
      // A dialog keeps the place it opened at for as long as it stays open.
      const auto known = openedAt_.find(dialog->GetHandle());
      // With A opened as 1 and B as 2, closing A and opening it again gives it 3, above B.
      const std::uint64_t at = known != openedAt_.end() ? known->second : ++opened_;
      stillOpen.emplace(dialog->GetHandle(), at);
      groups.push_back({dialog, at, {}});
    }
    groups[it->second].entries.push_back(entry);
  }
  // Only dialogs in this list are carried over, so one that closed gets a new number when it
  // returns.
  openedAt_ = std::move(stillOpen);
  // What comes first is drawn first, so touch pads go to the bottom; order is otherwise kept.
  std::stable_partition(base.begin(), base.end(),
                        [](const WidgetEntry& e) { return InTouchPad(*e.object); });
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.openedAt < b.openedAt; });

  bool anyModal = false;
  std::vector<RectTransform::Rect> covered;
  for (const Group& g : groups) {
    // One modal dialog takes away all base controls, wherever they lie; other dialogs take only
    // those they overlap.
    anyModal = anyModal || g.dialog->Get<Dialog>()->modal;
    // A parent is collected before its children, so the dialog's own rectangle, if it has one, is
    // the first entry. Without one it covers nothing.
    if (!g.entries.empty() && g.entries.front().object == g.dialog)
      covered.push_back(g.entries.front().rect);
  }
  std::vector<const GameObject*> hidden;
  std::vector<WidgetEntry> out;
  for (const WidgetEntry& entry : base) {
    // What hangs under a dropped control goes with it, or a button's label would stay behind
    // alone.
    const bool underHidden = std::any_of(hidden.begin(), hidden.end(), [&](const GameObject* h) {
      return Within(*entry.object, *h);
    });
    if (underHidden) continue;
    if (IsControl(*entry.object) &&
        (anyModal || std::any_of(covered.begin(), covered.end(),
                                 [&](const auto& r) { return Overlaps(r, entry.rect); }))) {
      hidden.push_back(entry.object);
      continue;
    }
    out.push_back(entry);
  }
  for (WidgetEntry& entry : fades) {
    entry.layer = WidgetEntry::Layer::Fade;
    out.push_back(entry);
  }
  for (Group& g : groups) {
    if (g.dialog->Get<Dialog>()->modal) {
      // Each group was made for an entry, so front() exists. The shade goes in ahead of its own
      // dialog's widgets and so darkens the older dialogs too. It takes the first entry's alpha,
      // to fade along with the dialog.
      WidgetEntry shade{g.dialog, {-1e6f, -1e6f, 2e6f, 2e6f}, g.entries.front().alpha};
      shade.layer = WidgetEntry::Layer::Dialog;
      shade.shade = true;
      out.push_back(shade);
    }
    for (WidgetEntry& entry : g.entries) {
      entry.layer = WidgetEntry::Layer::Dialog;
      out.push_back(entry);
    }
  }
  return out;
}

}  // namespace ft::view
