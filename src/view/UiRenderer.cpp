/*
 * Turns an ordered list of widgets into textured quads, first to last, so later ones lie on top.
 * Draw walks the list and hands each entry to DrawWidget, which scales its rectangle to the window
 * and draws the parts its object carries. Fade images also leave a record in fades_, from which
 * DrawFades goes on drawing them once their widget is gone. The list must have its dialogs last,
 * since the fades that are easing out go in just before the first of them.
 */
#include "view/UiRenderer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TouchControl.hpp"
#include "platform/vehicle/MiniMap.hpp"

namespace ft::view {

namespace {

constexpr float kPressedShrink = 0.06f;
constexpr float kPressedDarken = 0.75f;
constexpr glm::vec4 kLabelInk{1.0f, 1.0f, 1.0f, 1.0f};
// Under a modal dialog the rest of the screen stays in sight, darkened.
constexpr glm::vec4 kModalShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr float kMapInset = 0.04f;  // of the minimap's picture frame, around its view

// Shrinks about the centre; share is the whole loss, half of it from each side. A 200 by 100
// rectangle at 0.06 becomes 188 by 94, moved in by 6 and 3.
ScreenRect Shrunk(const ScreenRect& r, float share) {
  return {r.x + r.width * share * 0.5f, r.y + r.height * share * 0.5f, r.width * (1 - share),
          r.height * (1 - share)};
}

// The pixels a scissor box set from a rectangle holds.
ScreenRect WholePixels(const ScreenRect& r) {
  return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.width), std::trunc(r.height)};
}

}  // namespace

void UiRenderer::DrawText(const std::string& text, int referenceSize, glm::vec4 color,
                          const std::string& alignment, const ScreenRect& rect,
                          const UiLayout& layout) {
  // The minimum applies before scaling: size 20 at scale 0.5 is raised to 32 and drawn at 16
  // window pixels.
  const int pixels =
      int(std::lround(float(std::max(referenceSize, kMinimumFontSize)) * layout.Scale()));
  // The width is kept at 1 or more because 0 would ask the cache for a single unwrapped line.
  const Texture* t = text_.Get(text, pixels, int(std::max(rect.width, 1.0f)), alignment);
  if (!t) return;
  const float w = float(t->Width()), h = float(t->Height());
  float x = rect.x + (rect.width - w) * 0.5f;
  if (alignment == "left") x = rect.x;
  if (alignment == "right") x = rect.x + rect.width - w;
  // The texture is sampled with nearest filtering, so its corner must fall on a whole pixel. Text
  // taller than its rectangle sticks out above and below alike.
  const ScreenRect at{std::floor(x), std::floor(rect.y + (rect.height - h) * 0.5f), w, h};
  // A soft drop shadow keeps light text readable on the sky and on light pictures.
  const float drop = std::max(1.0f, 3.0f * layout.Scale());
  // Window y grows upwards, so subtracting moves the shadow down. It is added before the text to
  // lie under it, and its alpha follows the text's.
  quads_.Add({at.x + drop, at.y - drop, w, h}, {0, 0, 0, 0.35f * color.w}, t);
  quads_.Add(at, color, t);
}

void UiRenderer::DrawWidget(const WidgetEntry& widget, const UiLayout& layout, const Hooks& hooks,
                            double realSeconds) {
  const GameObject& o = *widget.object;
  ScreenRect rect = layout.ToWindow(widget.rect);
  const Button* button = o.Get<Button>();
  const bool pressed = button && button->ShowsPressed();
  // Everything below uses this smaller rectangle, so picture, label and text shrink together.
  if (pressed) rect = Shrunk(rect, kPressedShrink);
  // The minimap's view covers its image but for the frame, and covers whole pixels, as it is
  // drawn in a scissor box: the image is drawn only around it, each pixel blended once.
  const MiniMap* map = o.Get<MiniMap>();
  // Without a hook or a target there is no view to leave room for, and the image is drawn whole.
  const bool mapShown = map && map->IsEnabled() && hooks.miniMap && map->Target();
  const ScreenRect mapRect = WholePixels(Shrunk(rect, kMapInset));
  if (const Image* image = o.Get<Image>(); image && image->IsEnabled()) {
    glm::vec4 color = image->color;
    color.w *= widget.alpha;
    if (IsFadeImage(image->sprite, o.name)) {
      auto [entry, added] = fades_.try_emplace(o.GetHandle());
      Fade& fade = entry->second;
      // The easing starts over for a fade that is new or was already on its way out.
      if (added || fade.hiddenAt >= 0) fade.shownAt = realSeconds;
      fade.rect = layout.ToWindow(layout.WindowInReference());
      fade.color = color;
      fade.hiddenAt = -1.0;
      fade.seen = true;
      // Grows from 0 to 1 over kFadeSeconds: 0.07 seconds after it was first shown, the share is
      // 0.2.
      const float share = float(std::min(1.0, (realSeconds - fade.shownAt) / kFadeSeconds));
      quads_.Add(fade.rect, color * glm::vec4(1, 1, 1, share));
    } else {
      if (pressed) color = glm::vec4(glm::vec3(color) * kPressedDarken, color.w);
      const Texture& picture = pictures_.Get(image->sprite);
      ScreenRect shown = rect;
      Vec2 uv0{0, 0}, uv1{1, 1};
      // Quad and texture are cut by the same share, so the picture is cropped and not squeezed. At
      // 0.25 a vertical fill keeps the bottom quarter, v from 0.75 to 1, as picture rows run from
      // the top; a horizontal one keeps the left quarter, u from 0 to 0.25.
      if (image->filled) {
        const float f = image->FillAmount();
        if (image->fillVertical) {
          shown.height *= f;
          uv0.y = 1 - f;
        } else {
          shown.width *= f;
          uv1.x = f;
        }
      }
      if (shown.width > 0 && shown.height > 0) {
        if (mapShown)
          quads_.AddAround(shown, mapRect, color, &picture, uv0, uv1);
        else
          quads_.Add(shown, color, &picture, uv0, uv1);
      }
      // A card whose object carries its own label shows that one instead.
      const std::string label =
          o.GetInChildren<Text>() ? std::string() : PictureLabel(image->sprite);
      if (!label.empty()) {
        // The label is centred in the upper 85 percent. Its size comes from the unscaled widget
        // rectangle, because DrawText applies the layout's scale itself.
        ScreenRect top = rect;
        top.y += rect.height * 0.15f;
        top.height *= 0.85f;
        DrawText(label, int(widget.rect.height * 0.5f),
                 kLabelInk * glm::vec4(1, 1, 1, widget.alpha), "center", top, layout);
      }
    }
  }
  if (const Slider* slider = o.Get<Slider>(); slider && slider->IsEnabled()) {
    quads_.Add(rect, {0.1f, 0.1f, 0.15f, 0.6f * widget.alpha});
    ScreenRect fill = Shrunk(rect, 0.08f);
    fill.width *= slider->Normalized();
    glm::vec4 c = slider->color;
    c.w *= widget.alpha;
    if (fill.width > 0) quads_.Add(fill, c);
  }
  if (const TouchControl* control = o.Get<TouchControl>();
      control && control->kind == "joystick" && hooks.knob) {
    // A full push moves the knob's centre by 0.3 of the rectangle. In a 200 by 200 one the knob is
    // 84 wide and its centre goes up to 60 pixels out on each axis.
    const Vec2 k = hooks.knob(*control);
    const float knob = std::min(rect.width, rect.height) * 0.42f;
    const Vec2 centre{rect.x + rect.width * 0.5f + k.x * rect.width * 0.3f,
                      rect.y + rect.height * 0.5f + k.y * rect.height * 0.3f};
    quads_.Add({centre.x - knob * 0.5f, centre.y - knob * 0.5f, knob, knob},
               {1, 1, 1, 0.85f * widget.alpha}, &pictures_.Get("knob"));
  }
  if (map && map->IsEnabled() && hooks.miniMap) hooks.miniMap(*map, mapRect);
  if (const Text* text = o.Get<Text>(); text && text->IsEnabled()) {
    glm::vec4 c = text->color;
    c.w *= widget.alpha;
    DrawText(text->text, text->fontSize, c, text->alignment, rect, layout);
  }
}

void UiRenderer::DrawFades(double realSeconds) {
  // Fade images drawn this frame were drawn in their place; those gone ease out here.
  for (auto it = fades_.begin(); it != fades_.end();) {
    Fade& f = it->second;
    // DrawWidget sets the flag whenever it draws the fade; clearing it here makes a missing widget
    // show at the next call.
    if (f.seen) {
      f.seen = false;
      ++it;
      continue;
    }
    if (f.hiddenAt < 0) f.hiddenAt = realSeconds;
    // How far the fade had come when it went away, so that it eases out from there without a jump.
    // One shown for 0.07 seconds starts at 0.2 and is at 0.1 half of kFadeSeconds later.
    const float shown = float(std::min(1.0, (f.hiddenAt - f.shownAt) / kFadeSeconds));
    const float share = shown * float(1.0 - (realSeconds - f.hiddenAt) / kFadeSeconds);
    if (share <= 0.0f) {
      // Fading() reports whether records are left, so a finished one must go.
      it = fades_.erase(it);
      continue;
    }
    quads_.Add(f.rect, f.color * glm::vec4(1, 1, 1, share));
    ++it;
  }
}

void UiRenderer::Draw(const std::vector<WidgetEntry>& widgets, const UiLayout& layout,
                      const Hooks& hooks, double realSeconds) {
  // Fade images that went away ease out in the fade layer: above the controls, below dialogs.
  bool fadesDrawn = false;
  for (const WidgetEntry& w : widgets) {
    if (!fadesDrawn && w.layer == WidgetEntry::Layer::Dialog) {
      DrawFades(realSeconds);
      fadesDrawn = true;
    }
    // A shade entry covers the whole window, whatever rectangle it carries.
    if (w.shade)
      quads_.Add(layout.ToWindow(layout.WindowInReference()),
                 kModalShade * glm::vec4(1, 1, 1, w.alpha));
    else
      DrawWidget(w, layout, hooks, realSeconds);
  }
  if (!fadesDrawn) DrawFades(realSeconds);
  // Marks the end of a frame for the text cache: texts not asked for since the last Draw lose
  // their textures.
  text_.EndFrame();
}

}  // namespace ft::view
