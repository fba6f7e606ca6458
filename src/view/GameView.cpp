/*
 * Collects a frame into a draw list (3D scene) and a quad batch (widgets), then reduces both and
 * the camera to one signature. That signature decides whether Render reuses the held picture,
 * draws into it, or draws straight to the window. The overlay and the readout are left out of it
 * and go on top afterwards. AfterFrame feeds the body poses and the overlay state that Render then
 * draws from, so it belongs before Render in each frame.
 */
#include "view/GameView.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.hpp"
#include "platform/media/Camera.hpp"
#include "platform/ui/TouchControl.hpp"
#include "platform/vehicle/MiniMap.hpp"
#include "view/InputRouter.hpp"
#include "view/MapMarks.hpp"
#include "view/SceneGather.hpp"
#include "view/Signature.hpp"
#include "view/UiLayout.hpp"

namespace ft::view {

namespace {

constexpr float kHeadingMarkShare = 0.13f;  // of the map's height
constexpr float kStarShare = 0.15f;

ScreenRect Around(Vec2 centre, float size) {
  return {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size};
}

}  // namespace

// Members are built in declaration order, so the header must keep quads_, text_ and pictures_
// ahead of ui_, whose constructor is handed all three.
GameView::GameView() : text_(TextCache::DefaultFontPath()), ui_(quads_, text_, pictures_) {}

void GameView::AfterFrame(Engine& engine, bool stepped, double realSeconds) {
  bodies_.Capture(engine.GetWorld(), stepped);
  overlay_.Update(engine, realSeconds);
}

void GameView::AddMiniMap(const MiniMap& map, const ScreenRect& rect) {
  const GameObject* target = map.Target();
  if (!target) return;
  const SceneCamera top = MapCamera(target->transform().Position(), GroundHeading(*target),
                                    map.viewRadius, rect.width / std::max(rect.height, 1.0f));
  // The still town is drawn once into the map's picture, here, before any pass draws.
  const bool pictured = mapPicture_.Update(scene_, drawList_, rect.height * 0.5f / map.viewRadius);
  // The lambda carries copies of its values, so it does not depend on this call's locals. The hash
  // passed beside it stands for the camera and rectangle, which lets a turned or moved map change
  // the quads' signature.
  quads_.Call([this, top, rect, pictured] { DrawMiniMap(top, rect, pictured); },
              Mix(HashBytes(&top, sizeof top), HashBytes(&rect, sizeof rect)));
  DrawMiniMapMarks(map, rect);
}

void GameView::DrawMiniMap(const SceneCamera& top, const ScreenRect& rect, bool pictured) {
  // glClear ignores the viewport and obeys only the scissor, so without this test the clear below
  // would wipe the whole frame instead of the map's rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(GLint(rect.x), GLint(rect.y), GLsizei(rect.width), GLsizei(rect.height));
  glViewport(GLint(rect.x), GLint(rect.y), GLsizei(rect.width), GLsizei(rect.height));
  const glm::vec4 ground = MapPicture::kGroundColor;
  glClearColor(ground.x, ground.y, ground.z, ground.w);
  if (pictured) {
    // The picture supplies the ground and everything still, which is why this branch neither
    // clears nor draws the full list.
    mapPicture_.Draw(top);
    scene_.Draw(drawList_, top, SceneRenderer::Part::Moving);
  } else {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene_.Draw(drawList_, top);
  }
  glDisable(GL_SCISSOR_TEST);
}

void GameView::DrawReadout(const std::string& readout, const UiLayout& layout) {
  // Pinned to the window's corner, not the canvas's, so it covers no game button on any shape.
  const RectTransform::Rect w = layout.WindowInReference();
  // Canvas y grows upwards: a box 50 high starting 62 below the top edge ends 12 below it,
  // matching the 12 at the left.
  const ScreenRect box = layout.ToWindow({w.x + 12, w.y + w.height - 62, 380, 50});
  quads_.Add(box, {0.0f, 0.0f, 0.0f, 0.6f});
  ui_.DrawText(readout, 30, {1, 1, 1, 1}, "center", box, layout);
}

void GameView::DrawMiniMapMarks(const MiniMap& map, const ScreenRect& rect) {
  const GameObject* target = map.Target();
  if (!target) return;
  const Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  quads_.Add(Around(centre, rect.height * kHeadingMarkShare), {1, 1, 1, 1},
             &pictures_.Get("map_heading"));
  const GameObject* goal = map.goal.Get();
  if (!goal) return;
  const float star = rect.height * kStarShare;
  // The scale is pixels per world unit: a map 200 high with a viewRadius of 50 gives 100 / 50 = 2.
  // Its star is 30 wide, so the limit passed sideways and upwards on a square map is 100 - 15 =
  // 85, where the star's edge just meets the map's.
  const Vec2 at =
      GoalMarkOffset(goal->transform().Position() - target->transform().Position(),
                     GroundHeading(*target), rect.height * 0.5f / map.viewRadius,
                     {rect.width * 0.5f - star * 0.5f, rect.height * 0.5f - star * 0.5f});
  quads_.Add(Around(centre + at, star), {1, 1, 1, 1}, &pictures_.Get("map_star"));
}

bool GameView::Render(Engine& engine, int width, int height, const InputRouter& input,
                      double realSeconds, const std::string& readout, bool windowShowsLast) {
  const float aspect = float(width) / float(std::max(height, 1));
  GatherFrame frame;
  frame.gameSeconds = engine.Time();
  frame.stepFraction = engine.FixedStepFraction();
  frame.still = &still_;
  const Camera* camera = Camera::Active(engine.GetWorld());
  SceneCamera eye;
  if (camera) {
    // The camera's matrix uses the same step fraction as the gathered scene, so eye and bodies are
    // taken at the same moment between two fixed steps.
    eye = CameraFor(bodies_.DrawMatrix(camera->gameObject(), frame.stepFraction),
                    camera->fieldOfView, camera->nearClip, camera->farClip, aspect);
    frame.eye = eye.eye;
  }
  GatherScene(engine.GetWorld(), bodies_, frame, drawList_);

  const UiLayout layout(width, height);
  // Stays valid after the frame because GameWindow passes this list to the router, which tests
  // presses against the widgets as last laid out.
  widgets_ = layers_.Layer(CollectWidgets(engine.GetWorld()));
  UiRenderer::Hooks hooks;
  hooks.knob = [&](const TouchControl& c) { return input.Knob(c); };
  hooks.miniMap = [&](const MiniMap& map, const ScreenRect& rect) { AddMiniMap(map, rect); };
  quads_.Begin(width, height);
  ui_.Draw(widgets_, layout, hooks, realSeconds);
  std::uint64_t signature = Mix(drawList_.Signature(), quads_.Signature());
  if (camera) signature = Mix(signature, HashBytes(&eye, sizeof eye));
  // Take three equal frames. The first has a new signature and goes to the window; the second is
  // unchanged, so it is drawn into the held picture and copied; the third finds that picture
  // through Shows and skips the drawing altogether.
  const bool unchanged = signature == lastSignature_;
  lastSignature_ = signature;
  lastKept_ = held_.Shows(signature, width, height);
  const bool fromPicture = lastKept_ || DrawSceneAndWidgets(camera ? &eye : nullptr, width, height,
                                                            unchanged, signature);
  // Drawn fresh over every frame: the overlay and the readout change on their own clock.
  quads_.Begin(width, height);
  overlay_.Draw(quads_, ui_, layout, realSeconds);
  if (!readout.empty()) DrawReadout(readout, layout);
  // Zero means the frame cannot be skipped later, either because it was drawn directly or because
  // the overlay or readout added quads.
  const std::uint64_t pictureOnly = fromPicture && quads_.Empty() ? signature : 0;
  if (windowShowsLast && pictureOnly && pictureOnly == lastPictureOnly_) return false;
  lastPictureOnly_ = pictureOnly;
  // The copy has to come before End, or it would cover the quads meant to lie over it.
  if (fromPicture) held_.CopyToWindow();
  quads_.End();
  return true;
}

bool GameView::DrawSceneAndWidgets(const SceneCamera* eye, int width, int height, bool unchanged,
                                   std::uint64_t signature) {
  // Only a frame like the one before is kept: a moving scene goes straight to the window.
  const bool keep = unchanged && held_.BeginDrawing(width, height);
  DrawScene(eye, width, height);
  quads_.End();
  // The quads must be flushed before this, since EndDrawing points drawing back at the window and
  // marks the picture as complete.
  if (keep) held_.EndDrawing(signature);
  return keep;
}

void GameView::DrawScene(const SceneCamera* eye, int width, int height) {
  // Set afresh each time, because DrawMiniMap leaves the viewport at the map's rectangle. Without
  // a camera the result is plain sky.
  glViewport(0, 0, width, height);
  const glm::vec4 sky = SceneRenderer::kSkyColor;
  glClearColor(sky.x, sky.y, sky.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (eye) scene_.Draw(drawList_, *eye);
}

// Reads the framebuffer bound now, so a caller must come here before swapping, as
// GameWindow::Present does. GL returns the bottom row first: with a height of 3, output row 0 is
// copied from row 2.
Pixels GameView::ReadPixels(int width, int height) {
  Pixels p{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  std::vector<std::uint8_t> bottomUp(p.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = std::size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.begin() + std::ptrdiff_t((height - 1 - y) * row), row,
                p.rgba.begin() + std::ptrdiff_t(y * row));
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // a screenshot is opaque
  return p;
}

}  // namespace ft::view
