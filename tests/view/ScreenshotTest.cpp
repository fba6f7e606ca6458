#include <gtest/gtest.h>

#include <functional>

#include "OffscreenView.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "platform/media/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "view/AdOverlay.hpp"
#include "view/UiLayout.hpp"

namespace ft::view::testing {
namespace {

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(view_.Open(), ""); }

  GameObject& Find(std::string_view path) {
    GameObject* o = engine_.GetWorld().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  // Level 0 with its info box open, drawn until the box's opening and the fades have settled.
  void OpenLevelZeroInfoBox() {
    engine_.Store().SetInt(ft::store_key::kLevel, 0);
    ASSERT_TRUE(engine_.LoadSceneNow("MainScene"));
    ASSERT_TRUE(OffscreenView::RunUntil(
        engine_, [&] { return Find("Dialogs/InfoBox").ActiveSelf(); }, 10 * 60));
    for (int i = 0; i < 60; ++i) {
      engine_.Frame(1.0f / 60);
      view_.Draw(engine_);
    }
  }

  Engine engine_;
  OffscreenView view_;
};

// Share of the picture that is not the colour of its first pixel.
double Varied(const Pixels& p) {
  int varied = 0, total = 0;
  for (std::size_t i = 0; i < p.rgba.size(); i += 4 * 97, ++total)
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(p.rgba[i + c]) - int(p.rgba[c])) > 12) {
        ++varied;
        break;
      }
  return double(varied) / total;
}

TEST_F(ScreenshotTest, MainMenuAfterBootShowsEveryButtonInsideItsRectangle) {
  ASSERT_TRUE(engine_.LoadSceneNow("MainMenu"));
  ASSERT_TRUE(OffscreenView::RunUntil(
      engine_, [&] { return !Find("LoadingCanvas").ActiveInHierarchy(); }, 40 * 60));
  const Pixels menu = view_.Draw(engine_);
  EXPECT_GT(Varied(menu), 0.3) << "the menu is blank";
  int buttons = 0;
  for (Button* button : engine_.GetWorld().FindAll<Button>()) {
    if (!button->CanPress()) continue;
    ++buttons;
    const RectTransform::Rect r = button->Get<RectTransform>()->ScreenRect();
    button->gameObject().SetActive(false);
    const Pixels without = view_.Draw(engine_);
    button->gameObject().SetActive(true);
    EXPECT_GT(ChangedShare(menu, without, r), 0.6) << button->gameObject().Path();
    // Nothing of the button spills outside its rectangle.
    const RectTransform::Rect above{r.x, r.y + r.height + 12, r.width, 30};
    if (above.y + above.height < 1080) {
      EXPECT_LT(ChangedShare(menu, without, above), 0.05) << button->gameObject().Path();
    }
  }
  EXPECT_GE(buttons, 2);
}

// Finished levels carry a star, the open one is a blue card and locked ones are grey with a
// padlock: three looks a child tells apart at a glance.
TEST_F(ScreenshotTest, LevelSelectorShowsFinishedOpenAndLockedLevelsApart) {
  engine_.Store().SetInt(ft::store_key::kSavedLevel, 2);
  ASSERT_TRUE(engine_.LoadSceneNow("LevelSelector"));
  engine_.Frame(1.0f / 60);
  engine_.Frame(1.0f / 60);
  const Pixels p = view_.Draw(engine_);
  const auto sample = [&](int level, float u, float v) {
    const RectTransform::Rect r =
        Find("Canvas/LevelCanvas/Level" + std::to_string(level)).Get<RectTransform>()->ScreenRect();
    return ColorAt(p, {r.x + r.width * u, r.y + r.height * v});
  };
  // Where the star sits: gold on a finished level, the card's blue on the open one.
  const glm::vec3 star = sample(0, 0.5f, 0.27f), noStar = sample(2, 0.5f, 0.27f);
  EXPECT_GT(star.x, 0.8f);
  EXPECT_LT(star.z, 0.3f) << "level 0 shows no star";
  EXPECT_GT(noStar.z, 0.6f);
  EXPECT_LT(noStar.x, 0.3f) << "level 2 is not a plain open card";
  // Beside the number: blue on an open card, grey on a locked one.
  const glm::vec3 open = sample(2, 0.2f, 0.7f), locked = sample(3, 0.2f, 0.7f);
  EXPECT_GT(open.z - open.x, 0.4f);
  EXPECT_LT(std::abs(locked.z - locked.x), 0.12f) << "level 3 is not grey";
  EXPECT_LT(locked.z, 0.5f);
}

TEST_F(ScreenshotTest, LevelInfoBoxShowsItsTaskText) {
  engine_.Store().SetInt(ft::store_key::kLevel, 0);
  ASSERT_TRUE(engine_.LoadSceneNow("MainScene"));
  const std::string task = "Kids are ready for the School picnic! Take your Car to the School...";
  Text* shown = nullptr;
  ASSERT_TRUE(OffscreenView::RunUntil(
      engine_,
      [&] {
        for (Text* t : engine_.GetWorld().FindAll<Text>())
          if (t->text == task) shown = t;
        return shown != nullptr;
      },
      10 * 60));
  const Pixels with = view_.Draw(engine_);
  shown->text.clear();
  const Pixels without = view_.Draw(engine_);
  shown->text = task;
  EXPECT_GT(ChangedShare(with, without, shown->Get<RectTransform>()->ScreenRect()), 0.04);
}

// How many pixels of two pictures of one size differ by more than `levels` in a channel.
int Differing(const Pixels& a, const Pixels& b, int levels) {
  int differing = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > levels) {
        ++differing;
        break;
      }
  return differing;
}

// Under the info box the level is held at time scale 0: its frame is kept as a picture and
// shown again, the frame drawn afresh (the picture's own blending may round a few translucent
// pixels apart from the window's), and anything that moves under the box shows in the very
// next frame.
TEST_F(ScreenshotTest, AStillFrameIsShownFromItsPictureUntilSomethingMoves) {
  OpenLevelZeroInfoBox();
  const Pixels still = view_.Draw(engine_);
  ASSERT_TRUE(view_.View().LastFrameKept()) << "a still frame is drawn afresh every time";
  GameObject& camera = Camera::Active(engine_.GetWorld())->gameObject();
  const Vec3 at = camera.transform().Position();
  for (const Vec3 to : {at + Vec3(0.0f, 3.0f, 0.0f), at}) {
    camera.transform().SetPosition(to);
    // Drawn afresh to the window; the same again, kept; then shown from the picture.
    const Pixels fresh = view_.Draw(engine_);
    EXPECT_FALSE(view_.View().LastFrameKept());
    const Pixels kept = view_.Draw(engine_);
    const Pixels shown = view_.Draw(engine_);
    EXPECT_TRUE(view_.View().LastFrameKept());
    EXPECT_LT(Differing(fresh, kept, 8), 50);
    EXPECT_TRUE(kept.rgba == shown.rgba);
    if (to == at)
      EXPECT_TRUE(shown.rgba == still.rgba);
    else
      EXPECT_GT(ChangedShare(still, fresh, {0, 0, 1920, 1080}), 0.05) << "the move does not show";
  }
}

// A window keeps showing its last frame: the held picture alone is not drawn again over itself,
// while the readout over it, a move under it and the picture once more after either are.
TEST_F(ScreenshotTest, AFrameTheWindowStillShowsIsNotDrawnAgain) {
  OpenLevelZeroInfoBox();
  GameObject& camera = Camera::Active(engine_.GetWorld())->gameObject();
  const Vec3 at = camera.transform().Position();
  const auto lift = [&] { camera.transform().SetPosition(at + Vec3(0.0f, 3.0f, 0.0f)); };
  const struct {
    const char* step;
    std::string readout;
    std::function<void()> change;
    bool drawn;
  } steps[] = {
      {"the held picture, shown", "", nullptr, false},
      {"the readout over it", "60 fps", nullptr, true},
      {"the readout again", "60 fps", nullptr, true},
      {"the picture alone after the readout", "", nullptr, true},
      {"the picture alone, shown", "", nullptr, false},
      {"the camera lifted", "", lift, true},
      {"the lifted view, kept", "", nullptr, true},
      {"the lifted view, shown", "", nullptr, false},
  };
  for (const auto& s : steps) {
    if (s.change) s.change();
    EXPECT_EQ(view_.DrawIfChanged(engine_, s.readout), s.drawn) << s.step;
  }
}

TEST_F(ScreenshotTest, FullScreenAdCoversTheScreenUntilClosed) {
  auto& ads = ads::SimulatedAdNetworks::Install(engine_, ads::AdMode::Ready);
  ASSERT_TRUE(engine_.LoadSceneFromText(R"({"objects": [{"name": "Canvas", "components": [
      {"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
      "children": [{"name": "Back", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "sprite": "menu_background"}]}]}]})"));
  ads.Videos().Initialize("1234567");
  ASSERT_TRUE(OffscreenView::RunUntil(
      engine_, [&] { return ads.Videos().IsReady(); }, 600));
  const Pixels before = view_.Draw(engine_);
  ads.Videos().Show();
  ASSERT_TRUE(OffscreenView::RunUntil(
      engine_, [&] { return !ads.Showing().empty(); }, 60));
  const Pixels shown = view_.Draw(engine_);
  EXPECT_TRUE(view_.View().Overlay().ShowsFullScreenAd());
  EXPECT_GT(ChangedShare(before, shown, {0, 0, 1920, 1080}), 0.9);
  // The close button closes it.
  const UiLayout layout(OffscreenView::kWidth, OffscreenView::kHeight);
  const RectTransform::Rect close = AdOverlay::CloseButton(layout);
  const std::optional<UiEvent> tap =
      view_.View().Overlay().Press({close.x + close.width / 2, close.y + close.height / 2}, layout);
  ASSERT_TRUE(tap.has_value());
  EXPECT_EQ(tap->kind, UiEvent::Kind::CloseAd);
  engine_.GetInput().Queue(*tap);
  engine_.Frame(1.0f / 60);
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(ads.Showing(), "");
  EXPECT_LT(ChangedShare(before, view_.Draw(engine_), {0, 0, 1920, 1080}), 0.02);
}

// A tap on a full-screen ad opens a parental gate over it: only its right answer follows the
// ad; a wrong answer or Back sends nothing on and the ad stays.
TEST_F(ScreenshotTest, FollowingAnAdWaitsForTheParentalGate) {
  auto& ads = ads::SimulatedAdNetworks::Install(engine_, ads::AdMode::Ready);
  ASSERT_TRUE(engine_.LoadSceneFromText(R"({"objects": []})"));
  ads.Videos().Initialize("1234567");
  ASSERT_TRUE(OffscreenView::RunUntil(
      engine_, [&] { return ads.Videos().IsReady(); }, 600));
  ads.Videos().Show();
  ASSERT_TRUE(OffscreenView::RunUntil(
      engine_, [&] { return !ads.Showing().empty(); }, 60));
  const Pixels ad = view_.Draw(engine_);
  AdOverlay& overlay = view_.View().Overlay();
  const UiLayout layout(OffscreenView::kWidth, OffscreenView::kHeight);
  const auto middle = [](const RectTransform::Rect& r) {
    return Vec2(r.x + r.width / 2, r.y + r.height / 2);
  };
  const auto tap = [&](Vec2 at) {
    const std::optional<UiEvent> event = overlay.Press(at, layout);
    EXPECT_TRUE(event.has_value()) << "the overlay takes every tap while the ad shows";
    return event ? event->kind : UiEvent::Kind::PressButton;
  };
  struct Reply {
    const char* name;
    std::function<Vec2()> at;
    UiEvent::Kind sent;
  };
  const Reply replies[] = {
      {"back", [&] { return middle(AdOverlay::GateBack(layout)); }, UiEvent::Kind::PressButton},
      {"wrong",
       [&] { return middle(AdOverlay::GateAnswer(layout, (overlay.GateRightChoice() + 1) % 3)); },
       UiEvent::Kind::PressButton},
      {"right", [&] { return middle(AdOverlay::GateAnswer(layout, overlay.GateRightChoice())); },
       UiEvent::Kind::ClickAd},
  };
  for (const Reply& reply : replies) {
    EXPECT_EQ(tap({960, 540}), UiEvent::Kind::PressButton) << "a tap on the ad only asks";
    ASSERT_TRUE(overlay.ShowsGate());
    EXPECT_GT(ChangedShare(ad, view_.Draw(engine_), AdOverlay::GateAnswer(layout, 1)), 0.3)
        << "the gate's answers are drawn over the ad";
    EXPECT_EQ(tap(reply.at()), reply.sent) << reply.name;
    EXPECT_FALSE(overlay.ShowsGate()) << reply.name;
  }
}

// The world's +x is on the viewer's right (objects face +z), and a box in front is drawn lit.
TEST_F(ScreenshotTest, CameraShowsTheWorldWithPlusXOnTheRight) {
  ASSERT_TRUE(engine_.LoadSceneFromText(R"({"objects": [
      {"name": "Eye", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Red", "position": [3, 0, 0], "components": [{"type": "MeshRenderer", "shape": "box", "color": [1, 0, 0, 1]}]},
      {"name": "Blue", "position": [-3, 0, 0], "components": [{"type": "MeshRenderer", "shape": "sphere", "color": [0, 0, 1, 1]}]}]})"));
  engine_.Frame(1.0f / 60);
  const Pixels p = view_.Draw(engine_);
  // 3 m aside at 10 m with a 60 degree view: 0.29 of the half-height, 281 reference pixels.
  const glm::vec3 right = ColorAt(p, {960 + 281, 540});
  const glm::vec3 left = ColorAt(p, {960 - 281, 540});
  EXPECT_GT(right.x, 0.4f);
  EXPECT_LT(right.z, 0.2f);
  EXPECT_GT(left.z, 0.4f);
  EXPECT_LT(left.x, 0.2f);
  const glm::vec3 middle = ColorAt(p, {960, 540});
  EXPECT_GT(middle.z, 0.8f) << "the sky between them";
}

}  // namespace
}  // namespace ft::view::testing
