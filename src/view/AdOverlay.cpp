/*
 * Draws the simulated ads over the game and turns presses on a full-screen ad into events. Update
 * copies the banners, the ad on show and the newest opened URL out of the engine; Draw and Press
 * work from that copy, so Update comes before them. A press on the ad brings up a question, and
 * its click goes out only with the right answer. Drawing and hit-testing share the same rectangles
 * in reference coordinates, so a button is pressed where it is seen.
 */
#include "view/AdOverlay.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "view/QuadBatch.hpp"
#include "view/UiLayout.hpp"
#include "view/UiRenderer.hpp"

namespace ft::view {

namespace {

constexpr glm::vec4 kAdFace{1.0f, 0.95f, 0.75f, 1.0f};
constexpr glm::vec4 kAdInk{0.35f, 0.2f, 0.05f, 1.0f};
constexpr glm::vec4 kAdEdge{0.95f, 0.55f, 0.1f, 1.0f};
// In reference units: Draw multiplies it by the layout's scale, and doubles it for the full-screen
// card.
constexpr float kEdge = 6.0f;
constexpr glm::vec4 kGateFace{0.16f, 0.27f, 0.55f, 1.0f};
constexpr glm::vec4 kGateButton{0.12f, 0.36f, 0.75f, 1.0f};

// A full-screen ad's name as a player reads it.
std::string NetworkTitle(const std::string& shown) {
  if (shown == "video") return "Video advertisement";
  if (shown == "placement") return "Advertisement (placement network)";
  // The prefix is seven characters long, so "cached:abc" gives "Advertisement (abc)".
  if (shown.rfind("cached:", 0) == 0) return "Advertisement (" + shown.substr(7) + ")";
  return "Advertisement";
}

// Fills the whole rectangle with the edge colour and covers the middle: a width of 100 with an
// edge of 6 leaves a face 88 wide.
void Framed(QuadBatch& quads, const ScreenRect& r, float edge) {
  quads.Add(r, kAdEdge);
  quads.Add({r.x + edge, r.y + edge, r.width - 2 * edge, r.height - 2 * edge}, kAdFace);
}

}  // namespace

RectTransform::Rect AdOverlay::CloseButton(const UiLayout& layout) {
  const RectTransform::Rect w = layout.WindowInReference();
  // Measured from the window's far corner, so it follows the window's shape: with a right edge at
  // 1920 the button spans 1750 to 1880, 40 short of the edge.
  return {w.x + w.width - 170.0f, w.y + w.height - 170.0f, 130.0f, 130.0f};
}

// A banner counts only while it is both visible and loaded; without simulated networks the list is
// empty.
std::vector<RectTransform::Rect> AdOverlay::ShownBanners(Engine& engine) {
  std::vector<RectTransform::Rect> shown;
  if (auto* ads = engine.FindSystem<ads::SimulatedAdNetworks>())
    for (const auto& banner : ads->LiveBanners())
      if (banner->IsVisible() && banner->IsLoaded())
        shown.push_back(UiLayout::BannerArea(banner->Position()));
  return shown;
}

void AdOverlay::Update(Engine& engine, double realSeconds) {
  banners_.clear();
  for (const RectTransform::Rect& r : ShownBanners(engine)) banners_.push_back({r});
  std::string showing;
  if (auto* ads = engine.FindSystem<ads::SimulatedAdNetworks>()) {
    showing = ads->Showing();
    remainingSeconds_ = ads->ShowingRemainingSeconds();
  }
  showing_ = showing;
  // The question goes away with its ad, so the next ad does not open with a gate already up.
  if (showing_.empty()) asking_ = false;
  const auto& urls = engine.Services().OpenedUrls();
  // New URLs are noticed by the list's length. If it grows from 1 to 3 between updates, only the
  // third is announced.
  if (urls.size() > urlsSeen_) {
    notice_ = "The store page would open here:\n" + urls.back();
    noticeAt_ = realSeconds;
    urlsSeen_ = urls.size();
  }
}

// Paints from back to front: banners, the full-screen ad, its gate, and last the notice, which
// lies over them all.
void AdOverlay::Draw(QuadBatch& quads, UiRenderer& ui, const UiLayout& layout, double realSeconds) {
  for (const Banner& b : banners_) {
    const ScreenRect r = layout.ToWindow(b.rect);
    Framed(quads, r, kEdge * layout.Scale());
    ui.DrawText("Advertisement", 36, kAdInk, "center", r, layout);
  }
  if (!showing_.empty()) {
    const ScreenRect all = layout.ToWindow(layout.WindowInReference());
    quads.Add(all, {0.05f, 0.05f, 0.1f, 0.85f});
    const RectTransform::Rect w = layout.WindowInReference();
    const ScreenRect card = layout.ToWindow(
        {w.x + w.width * 0.12f, w.y + w.height * 0.12f, w.width * 0.76f, w.height * 0.76f});
    Framed(quads, card, 2 * kEdge * layout.Scale());
    ScreenRect title = card;
    // y grows upwards here: on a card 1000 high the title takes 550 to 850 and the countdown 200
    // to 450.
    title.y += card.height * 0.55f;
    title.height = card.height * 0.3f;
    ui.DrawText(NetworkTitle(showing_), 72, kAdInk, "center", title, layout);
    // Rounded up, so 0.2 s left still reads 1 s and "Closing..." waits for zero.
    const int remaining = int(std::ceil(remainingSeconds_));
    ScreenRect line = card;
    line.y += card.height * 0.2f;
    line.height = card.height * 0.25f;
    ui.DrawText(remaining > 0 ? "Closes in " + std::to_string(remaining) + " s" : "Closing...", 56,
                kAdInk, "center", line, layout);
    const ScreenRect close = layout.ToWindow(CloseButton(layout));
    quads.Add(close, {0.85f, 0.2f, 0.2f, 1.0f});
    ui.DrawText("X", 72, {1, 1, 1, 1}, "center", close, layout);
    if (asking_) DrawGate(quads, ui, layout);
  }
  // realSeconds must come from the same clock as the value given to Update, which stamped the
  // notice.
  if (realSeconds - noticeAt_ < kNoticeSeconds) {
    const RectTransform::Rect w = layout.WindowInReference();
    const ScreenRect box =
        layout.ToWindow({w.x + w.width * 0.2f, w.y + w.height * 0.4f, w.width * 0.6f, 220.0f});
    Framed(quads, box, kEdge * layout.Scale());
    ui.DrawText(notice_, 40, kAdInk, "center", box, layout);
  }
}

RectTransform::Rect AdOverlay::GateAnswer(const UiLayout& layout, int choice) {
  const RectTransform::Rect w = layout.WindowInReference();
  // Choice 1 sits in the centre, and 0 and 2 lie 380 to either side, which leaves 80 between boxes
  // 300 wide.
  const float centreX = w.x + w.width * 0.5f + 380.0f * float(choice - 1);
  return {centreX - 150.0f, w.y + w.height * 0.5f - 110.0f, 300.0f, 160.0f};
}

RectTransform::Rect AdOverlay::GateBack(const UiLayout& layout) {
  const RectTransform::Rect w = layout.WindowInReference();
  // Spans 330 to 190 below the window's middle, 80 clear of the answers, whose lower edge is at
  // 110 below.
  return {w.x + w.width * 0.5f - 180.0f, w.y + w.height * 0.5f - 330.0f, 360.0f, 140.0f};
}

std::optional<UiEvent> AdOverlay::Press(Vec2 at, const UiLayout& layout) {
  // No value means that no full-screen ad is up and the press is not the overlay's, even on a
  // banner. While one is up, each press yields an event.
  if (showing_.empty()) return std::nullopt;
  const auto send = [&](UiEvent::Kind kind, bool anything = true) {
    // A press that must not act on the ad becomes PressButton with a default handle, so the caller
    // still receives an event.
    return UiEvent{anything ? kind : UiEvent::Kind::PressButton, Handle{}, at.x, at.y};
  };
  // The ad's close button closes it, gate or not.
  if (CloseButton(layout).Contains(at)) {
    asking_ = false;
    return send(UiEvent::Kind::CloseAd);
  }
  if (asking_) {
    for (int choice = 0; choice < 3; ++choice)
      if (GateAnswer(layout, choice).Contains(at)) {
        // Right or wrong, an answer closes the gate, but only the right one sends ClickAd. After a
        // wrong one, the next press on the ad asks again with a new question.
        asking_ = false;
        return send(UiEvent::Kind::ClickAd, choice == question_.RightChoice());
      }
    // Only Back takes the gate down without an answer; a press beside the buttons leaves it up.
    if (GateBack(layout).Contains(at)) asking_ = false;
    return send(UiEvent::Kind::ClickAd, false);
  }
  // Following an ad leaves the game: a grown-up answers first.
  asking_ = true;
  question_.Next();
  return send(UiEvent::Kind::ClickAd, false);
}

void AdOverlay::DrawGate(QuadBatch& quads, UiRenderer& ui, const UiLayout& layout) const {
  const RectTransform::Rect w = layout.WindowInReference();
  const RectTransform::Rect panel{w.x + w.width * 0.5f - 650.0f, w.y + w.height * 0.5f - 400.0f,
                                  1300.0f, 760.0f};
  quads.Add(layout.ToWindow(panel), kGateFace);
  // fromMiddle is the height of the line's centre above the window's middle: 270 gives a band from
  // 220 to 320, inside a panel that reaches from -400 to 360.
  const auto line = [&](const std::string& text, int size, float fromMiddle) {
    ui.DrawText(
        text, size, {1, 1, 1, 1}, "center",
        layout.ToWindow({panel.x, w.y + w.height * 0.5f + fromMiddle - 50.0f, panel.width, 100.0f}),
        layout);
  };
  line("For grown-ups", 64, 270.0f);
  line(question_.Text(), 48, 140.0f);
  // Takes the boxes from GateAnswer, as Press does, so choice numbers and positions match in both.
  for (int choice = 0; choice < 3; ++choice) {
    const ScreenRect r = layout.ToWindow(GateAnswer(layout, choice));
    quads.Add(r, kGateButton);
    ui.DrawText(std::to_string(question_.Choices()[std::size_t(choice)]), 64, {1, 1, 1, 1},
                "center", r, layout);
  }
  const ScreenRect back = layout.ToWindow(GateBack(layout));
  quads.Add(back, kGateButton);
  ui.DrawText("Back", 56, {1, 1, 1, 1}, "center", back, layout);
}

}  // namespace ft::view
