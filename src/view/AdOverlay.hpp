#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.hpp"

#include "platform/Math.hpp"
#include "platform/ui/GrownUpQuestion.hpp"
#include "platform/ui/RectTransform.hpp"

namespace ft {
class Engine;
}

namespace ft::view {

class QuadBatch;
class UiLayout;
class UiRenderer;

// Shows the simulated ad networks' ads as a player would meet them: banners at the top and the
// bottom-left, a full-screen ad with its countdown and a close button, each clearly marked as
// an advertisement; and a store page request as a notice, since a computer has no store app.
class AdOverlay {
 public:
  static constexpr float kNoticeSeconds = 4.0f;

  // Follows what the networks and the application services show, after a frame.
  void Update(Engine& engine, double realSeconds);
  void Draw(QuadBatch& quads, UiRenderer& ui, const UiLayout& layout, double realSeconds);
  // A press in reference pixels: while a full-screen ad shows, the overlay takes it (nothing
  // under it gets it) and returns the close or the tap for the game's next frame. A tap on the
  // ad first opens a parental gate over it; only its right answer sends the tap on (an answer
  // that closes the gate sends a press of nothing).
  std::optional<UiEvent> Press(Vec2 at, const UiLayout& layout);
  bool ShowsGate() const { return asking_; }
  int GateRightChoice() const { return question_.RightChoice(); }
  // The gate's answers (0 to 2) and its Back box, in reference pixels.
  static RectTransform::Rect GateAnswer(const UiLayout& layout, int choice);
  static RectTransform::Rect GateBack(const UiLayout& layout);
  bool ShowsFullScreenAd() const { return !showing_.empty(); }

  // The banners the networks show now, in reference pixels: each in the strip kept free for it.
  static std::vector<RectTransform::Rect> ShownBanners(Engine& engine);
  // Where the full-screen ad's close button is, in reference pixels.
  static RectTransform::Rect CloseButton(const UiLayout& layout);

 private:
  void DrawGate(QuadBatch& quads, UiRenderer& ui, const UiLayout& layout) const;

  std::string showing_;
  bool asking_ = false;
  GrownUpQuestion question_;
  float remainingSeconds_ = 0.0f;  // the network's own countdown of the ad on screen
  std::size_t urlsSeen_ = 0;
  std::string notice_;
  double noticeAt_ = -1e9;
  struct Banner {
    RectTransform::Rect rect;
  };
  std::vector<Banner> banners_;
};

}  // namespace ft::view
