/*
 * Judges a laid-out screen without rendering it: ScreenCheck::Check walks the layered widgets,
 * where a later entry lies on top of an earlier one, and collects a finding for each rule a widget
 * breaks. Contrast comes from ColourBehind, which repaints a sample point in software, entry by
 * entry, with pictures and sky colour taken from the view. The dialog rules go through
 * DialogPanel, which decides what part of a dialog counts as its box. Pictures and the text
 * measurer sit in function statics, built on first use and shared by later calls.
 */
#include "runner/ScreenCheck.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dialog.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TouchControl.hpp"
#include "platform/vehicle/MiniMap.hpp"
#include "view/Pictures.hpp"
#include "view/SceneRenderer.hpp"
#include "view/TextCache.hpp"
#include "view/UiRenderer.hpp"

namespace ft::runner {

namespace {

using view::WidgetEntry;
using Rect = RectTransform::Rect;

constexpr glm::vec3 kMapGround{0.3f, 0.55f, 0.3f};
constexpr float kModalShade = 0.55f;
constexpr float kSliderTrackShare = 0.6f;

// Draws each named picture once and keeps it. The returned reference stays good while others are
// added, since a std::map does not move its nodes.
const view::Pixels& Picture(const std::string& name) {
  static std::map<std::string, view::Pixels, std::less<>> pictures;
  auto it = pictures.find(name);
  if (it == pictures.end()) it = pictures.emplace(name, view::DrawPicture(name)).first;
  return it->second;
}

// Reads the single pixel the point falls in, unblended. The clamp matters at the far edge: u = 1
// on a picture 64 wide gives 64, one past the row, and becomes 63.
glm::vec4 PictureAt(const std::string& name, float u, float v) {
  const view::Pixels& p = Picture(name);
  const int x = std::clamp(int(u * float(p.width)), 0, p.width - 1);
  const int y = std::clamp(int(v * float(p.height)), 0, p.height - 1);
  const std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
  return glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

// The colour below counts as opaque, so layers have to be laid on from the bottom up.
glm::vec3 Over(glm::vec3 below, glm::vec4 top) {
  return glm::mix(below, glm::vec3(top), std::clamp(top.w, 0.0f, 1.0f));
}

// The colour an image puts at a point of its rectangle (alpha 0 where it draws nothing).
glm::vec4 ImageAt(const Image& image, const WidgetEntry& e, Vec2 at) {
  float u = (at.x - e.rect.x) / std::max(e.rect.width, 1.0f);
  // v is flipped, so the low y edge of the rectangle reads the picture's last row; a vertical fill
  // undoes the flip and grows from that edge. With a fill of 0.25, a point 60 into a width of 200
  // has u = 0.3 and draws nothing.
  float v = 1.0f - (at.y - e.rect.y) / std::max(e.rect.height, 1.0f);
  if (image.filled && (image.fillVertical ? 1.0f - v : u) > image.FillAmount()) return {};
  glm::vec4 c = image.color;
  c.w *= e.alpha;
  // A fade is a flat colour, so no picture is looked up for it.
  if (view::IsFadeImage(image.sprite, e.object->name)) return c;
  return c * PictureAt(image.sprite, u, v);
}

float Linear(float c) {
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance as WCAG defines it: the channels are made linear first, and the weights add
// up to 1, so black gives 0 and white 1.
float Luminance(glm::vec3 c) {
  return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z);
}

// An object counts as within itself, which lets callers skip a widget and its whole subtree with
// one test.
bool Within(const GameObject& object, const GameObject& ancestor) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

// Touch pads are exempt from the target size rule and may lie over other widgets in Check.
bool IsTouchPad(const GameObject& o) {
  const TouchControl* c = o.Get<TouchControl>();
  return c && c->kind == "touchpad";
}

bool IsTarget(const GameObject& o) {
  return (o.Get<Button>() || o.Get<TouchControl>()) && !IsTouchPad(o);
}

bool ShowsText(const GameObject& o) {
  const Text* t = o.Get<Text>();
  return t && t->IsEnabled() && t->text.find_first_not_of(" \n") != std::string::npos;
}

// Titles, buttons, controls, readouts and the minimap: what must never lie on one another.
bool IsLayoutElement(const WidgetEntry& e) {
  const GameObject& o = *e.object;
  if (e.shade || e.layer == WidgetEntry::Layer::Fade) return false;
  if (IsTarget(o) || ShowsText(o) || o.Get<Slider>() || o.Get<MiniMap>()) return true;
  const Image* image = o.Get<Image>();
  return image && image->IsEnabled() && (image->sprite == "bar" || image->sprite == "timer");
}

// Whatever draws something: an image that is not a fade, a text, a slider or a minimap.
bool IsVisible(const WidgetEntry& e) {
  const GameObject& o = *e.object;
  if (e.shade || e.layer == WidgetEntry::Layer::Fade || e.alpha <= 0.0f) return false;
  if (const Image* image = o.Get<Image>(); image && image->IsEnabled() && image->color.w > 0)
    return true;
  return ShowsText(o) || o.Get<Slider>() || o.Get<MiniMap>();
}

bool CoversTheCanvas(const Rect& r) {
  return r.x <= 0 && r.y <= 0 && r.x + r.width >= RectTransform::kReferenceWidth &&
         r.y + r.height >= RectTransform::kReferenceHeight;
}

std::string Size(const Rect& r) {
  std::ostringstream s;
  s << std::lround(r.width) << "x" << std::lround(r.height);
  return s.str();
}

// The rectangle a text takes as drawn, centred in its box, in reference pixels (the view draws
// at a window's scale what this measures at the reference size).
Rect TextExtent(const Text& text, const Rect& box) {
  // The measurer is kept between calls, so the font is not set up anew for each text.
  static view::TextCache measurer(view::TextCache::DefaultFontPath());
  // Measures at no less than the renderer's own minimum size, since a smaller request would
  // understate the room the text takes.
  const int size = std::max(text.fontSize, view::UiRenderer::kMinimumFontSize);
  const Vec2 s = measurer.Measure(text.text, size, int(std::max(box.width, 1.0f)));
  return {box.x + (box.width - s.x) * 0.5f, box.y + (box.height - s.y) * 0.5f, s.x, s.y};
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

float CentreX(const Rect& r) {
  return r.x + r.width * 0.5f;
}
float CentreY(const Rect& r) {
  return r.y + r.height * 0.5f;
}

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width);
  const float y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// "250 px right of" or "30 px left of".
std::string Off(float by) {
  return std::to_string(std::lround(std::abs(by))) + " px " + (by > 0 ? "right" : "left") + " of";
}

// The panel a dialog shows: the dialog itself or, where it spreads over the whole canvas as a
// backdrop, the largest picture in it; none for a backdrop alone.
const WidgetEntry* DialogPanel(const std::vector<WidgetEntry>& layered, const WidgetEntry& dialog) {
  // The result points into the layered list or at the dialog passed in, so it lasts only as long
  // as they do. CheckCentred relies on this when it compares addresses to leave the panel out.
  if (!CoversTheCanvas(dialog.rect)) return &dialog;
  const WidgetEntry* panel = nullptr;
  for (const WidgetEntry& e : layered) {
    const Image* image = e.object->Get<Image>();
    if (e.shade || !image || !image->IsEnabled() || CoversTheCanvas(e.rect) ||
        !Within(*e.object, *dialog.object))
      continue;
    // On equal areas the lower entry stays the panel.
    if (!panel || e.rect.width * e.rect.height > panel->rect.width * panel->rect.height) panel = &e;
  }
  return panel;
}

// A dialog stands in the middle of the screen across, and each row of its buttons (an answer
// pair such as Yes and No, with nothing else beside them) in the middle of its panel.
void CheckCentred(const std::vector<WidgetEntry>& layered, const WidgetEntry& dialog,
                  const std::function<void(const GameObject&, std::string)>& report) {
  const WidgetEntry* panel = DialogPanel(layered, dialog);
  if (!panel) return;
  const float off = CentreX(panel->rect) - RectTransform::kReferenceWidth * 0.5f;
  if (std::abs(off) > ScreenCheck::kCentreSlack)
    report(*panel->object, "stands " + Off(off) + " the screen's middle");
  std::vector<const WidgetEntry*> buttons, others;
  for (const WidgetEntry& e : layered) {
    // Whatever passes here belongs to the dialog and matters to the layout; plain decoration
    // cannot spoil a row.
    if (e.shade || &e == panel || !Within(*e.object, *dialog.object) || !IsLayoutElement(e))
      continue;
    (e.object->Get<Button>() ? buttons : others).push_back(&e);
  }
  // Marks buttons already taken into an earlier button's row, so that they do not start a row of
  // their own.
  std::vector<bool> placed(buttons.size(), false);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (placed[i]) continue;
    Rect row = buttons[i]->rect;
    std::string names = buttons[i]->object->name;
    int count = 1;
    // Heights are compared with the row's first button, not the latest one: with centres at 100,
    // 110 and 120 the second joins, but the third is 20 away and starts a new row.
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      if (!placed[j] && std::abs(CentreY(buttons[j]->rect) - CentreY(buttons[i]->rect)) <=
                            ScreenCheck::kCentreSlack) {
        placed[j] = true;
        row = Union(row, buttons[j]->rect);
        names += ", " + buttons[j]->object->name;
        ++count;
      }
    // Anything sharing the row's height, even in part, exempts the row from the centring rule,
    // unless it sits inside a button, as a label does.
    const bool alone = std::none_of(others.begin(), others.end(), [&](const WidgetEntry* o) {
      return o->rect.y < row.y + row.height && row.y < o->rect.y + o->rect.height &&
             !Within(*o->object, *buttons[i]->object) &&
             std::none_of(buttons.begin(), buttons.end(),
                          [&](const WidgetEntry* b) { return Within(*o->object, *b->object); });
    });
    // Two buttons spanning 300 to 500 and 600 to 800 have their middle at 550; in a panel centred
    // on 500 the row is reported as 50 px to the right. A single button may stand anywhere.
    const float rowOff = CentreX(row) - CentreX(panel->rect);
    if (count >= 2 && alone && std::abs(rowOff) > ScreenCheck::kCentreSlack)
      report(*buttons[i]->object,
             "the row of buttons " + names + " stands " + Off(rowOff) + " its panel's middle");
  }
}

}  // namespace

// The order of the colours does not matter. The 0.05 added to both sides keeps black from dividing
// by zero and sets the top of the range: 1.05 / 0.05 = 21.
float ScreenCheck::Contrast(glm::vec3 a, glm::vec3 b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec3 ScreenCheck::ColourBehind(const std::vector<WidgetEntry>& layered, std::size_t below,
                                    Vec2 at) {
  // What lies behind every widget is the 3D world; its sky is what most of it shows.
  glm::vec3 c = glm::vec3(view::SceneRenderer::kSkyColor);
  // Paints from the bottom up and stops before index below, so a caller that wants a widget's own
  // image included passes its index plus one.
  for (std::size_t i = 0; i < below && i < layered.size(); ++i) {
    const WidgetEntry& e = layered[i];
    // A shade darkens the point wherever its rectangle lies: at full alpha, white drops from 1 to
    // 0.45.
    if (e.shade) {
      c = Over(c, {0, 0, 0, kModalShade * e.alpha});
      continue;
    }
    if (!e.rect.Contains(at)) continue;
    const GameObject& o = *e.object;
    if (const Image* image = o.Get<Image>(); image && image->IsEnabled())
      c = Over(c, ImageAt(*image, e, at));
    if (const Slider* slider = o.Get<Slider>(); slider && slider->IsEnabled()) {
      // The track goes on first and the slider's colour over it, up to the current value only.
      c = Over(c, {0.1f, 0.1f, 0.15f, kSliderTrackShare * e.alpha});
      if ((at.x - e.rect.x) / std::max(e.rect.width, 1.0f) <= slider->Normalized())
        c = Over(c, slider->color * glm::vec4(1, 1, 1, e.alpha));
    }
    // The map hides whatever was painted before it, so the colour is replaced, not blended.
    if (o.Get<MiniMap>()) c = kMapGround;
  }
  return c;
}

std::vector<UiFinding> ScreenCheck::Check(const std::vector<WidgetEntry>& layered,
                                          const std::vector<Rect>& banners) {
  std::vector<UiFinding> found;
  const auto report = [&](const GameObject& o, std::string problem) {
    found.push_back({o.Path(), std::move(problem)});
  };
  // Widgets meet only within one modal level: a modal dialog's shade lies between the levels.
  std::vector<int> level(layered.size(), 0);
  // A running count of shades: the flags 0, 0, 1, 0 give the levels 0, 0, 1, 1, so a shade opens
  // the level of the widgets above it.
  for (std::size_t i = 0, l = 0; i < layered.size(); ++i) level[i] = int(l += layered[i].shade);

  for (std::size_t i = 0; i < layered.size(); ++i) {
    const WidgetEntry& e = layered[i];
    if (e.shade) continue;
    const GameObject& o = *e.object;
    if (e.layer == WidgetEntry::Layer::Dialog && o.Get<Dialog>()) CheckCentred(layered, e, report);
    // One short side is enough to fail. The messages here spell out their limits by hand, so a
    // changed constant needs its text changed too.
    if (IsTarget(o) && (e.rect.width < kMinimumTarget || e.rect.height < kMinimumTarget))
      report(o, "touch target " + Size(e.rect) + " is smaller than 120x120");
    if (const Text* text = o.Get<Text>(); text && ShowsText(o)) {
      if (text->fontSize < kMinimumFontSize)
        report(o, "text size " + std::to_string(text->fontSize) + " is under 32");
      // Starts at the highest ratio there is, so the first sample replaces it or ties.
      float worst = 21.0f;
      // The middle band of the rectangle, where the glyphs of a centred line lie.
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column) {
          // Samples 27 points, from 10% to 90% across and 40% to 60% up the box. The worst one
          // decides, so a text that runs over one bad patch still fails.
          const Vec2 at{e.rect.x + e.rect.width * (0.1f + 0.1f * float(column)),
                        e.rect.y + e.rect.height * (0.4f + 0.1f * float(row))};
          const glm::vec3 behind = ColourBehind(layered, i + 1, at);  // its own image too
          // See-through text is blended with its background first, so fading it lowers the
          // contrast.
          const glm::vec3 ink = Over(behind, text->color * glm::vec4(1, 1, 1, e.alpha));
          worst = std::min(worst, Contrast(ink, behind));
        }
      const Rect drawn = TextExtent(*text, e.rect);
      if (drawn.height > e.rect.height + kCentreSlack)
        report(o, "text \"" + text->text + "\" needs " + std::to_string(std::lround(drawn.height)) +
                      " px of height, its box has " + std::to_string(std::lround(e.rect.height)));
      // A dialog's panel may hide a text of the screen below; hiding part of it leaves a child
      // half a sentence.
      for (std::size_t j = i + 1; j < layered.size() && e.layer == WidgetEntry::Layer::Base; ++j) {
        const WidgetEntry& top = layered[j];
        if (top.shade || top.layer != WidgetEntry::Layer::Dialog || !top.object->Get<Dialog>())
          continue;
        const WidgetEntry* panel = DialogPanel(layered, top);
        // Only a partial cover is reported: a text clear of the panel can be read, and one wholly
        // behind it leaves no fragment.
        if (!panel || !view::Overlaps(drawn, panel->rect) || Inside(drawn, panel->rect)) continue;
        report(o, "text \"" + text->text + "\" is half hidden by " + panel->object->Path());
        break;
      }
      if (worst < kMinimumContrast) {
        std::ostringstream s;
        s.precision(2);
        s << "text \"" << text->text << "\" has contrast " << std::fixed << worst
          << ":1 against what is behind it (under 4.5:1)";
        report(o, s.str());
      }
    }
    // A banner keeps its strip: nothing but a full-screen backdrop lies under it.
    if (IsVisible(e) && !CoversTheCanvas(e.rect))
      for (const Rect& banner : banners)
        if (view::Overlaps(banner, e.rect)) report(o, "lies under a banner");
    if (!IsLayoutElement(e)) continue;
    // Looking only at later entries visits each pair once, with the upper widget known.
    for (std::size_t j = i + 1; j < layered.size(); ++j) {
      const WidgetEntry& top = layered[j];
      if (top.shade || level[j] != level[i] || !view::Overlaps(e.rect, top.rect)) continue;
      const GameObject& t = *top.object;
      // Parent and child may overlap, as a label does on its button.
      if (Within(t, o) || Within(o, t) || IsTouchPad(t)) continue;
      // Over a target any visible widget counts, even plain decoration; over other elements only
      // another layout element does.
      if (IsTarget(o) && IsVisible(top))
        report(t, "covers the button " + o.Path());
      else if (IsLayoutElement(top) && !IsTarget(o))
        report(t, "overlaps " + o.Path());
    }
  }
  return found;
}

}  // namespace ft::runner
