#pragma once
#include <memory>
#include <string>
#include <vector>

#include "view/AdOverlay.hpp"
#include "view/BodyInterpolator.hpp"
#include "view/DrawList.hpp"
#include "view/HeldFrame.hpp"
#include "view/MapPicture.hpp"
#include "view/Pictures.hpp"
#include "view/QuadBatch.hpp"
#include "view/SceneRenderer.hpp"
#include "view/StillTracker.hpp"
#include "view/TextCache.hpp"
#include "view/UiRenderer.hpp"
#include "view/UiScene.hpp"

namespace ft {
class Engine;
class MiniMap;
}  // namespace ft

namespace ft::view {

class InputRouter;

// Draws a frame of the running game into the current OpenGL ES context: the 3D scene through
// the active camera, the widgets over it, the minimap turned with its target's heading and
// marking the goal, and the ad overlay on top. A frame that draws the same as the one before
// (a dialog over a level held still) is kept as a picture and shown from it until it changes.
class GameView {
 public:
  GameView();

  // After each engine frame: follows the bodies and the overlay. realSeconds is the view's clock.
  void AfterFrame(Engine& engine, bool stepped, double realSeconds);
  // Draws the frame and returns true; a readout text (the frame rate) goes in a small box at
  // the top left. When the window still shows the last frame drawn and this one would draw the
  // same held picture with nothing over it, nothing is drawn and it returns false.
  bool Render(Engine& engine, int width, int height, const InputRouter& input, double realSeconds,
              const std::string& readout = {}, bool windowShowsLast = false);
  // The last frame drawn, rows top first.
  static Pixels ReadPixels(int width, int height);

  const std::vector<WidgetEntry>& Widgets() const { return widgets_; }
  AdOverlay& Overlay() { return overlay_; }
  const DrawList& LastDrawList() const { return drawList_; }
  int LastDrawCalls() const { return scene_.LastDrawCalls(); }
  const MapPicture& MiniMapPicture() const { return mapPicture_; }
  // Whether the last frame was shown from the kept picture of the one before.
  bool LastFrameKept() const { return lastKept_; }
  // Whether the last frame drawn had a fade over the screen, still or easing: a picture taken
  // now would show it.
  bool ShowsFade() const { return ui_.Fading(); }

 private:
  // The scene and the widgets collected in the quads, into the kept picture when the frame
  // before drew the same (true), else onto the window.
  bool DrawSceneAndWidgets(const SceneCamera* eye, int width, int height, bool unchanged,
                           std::uint64_t signature);
  void DrawScene(const SceneCamera* eye, int width, int height);
  // Adds the minimap's top-down view and its marks to the quads.
  void AddMiniMap(const MiniMap& map, const ScreenRect& rect);
  // pictured: the still part is in the map's picture, only the moving part is drawn over it.
  void DrawMiniMap(const SceneCamera& top, const ScreenRect& rect, bool pictured);
  void DrawReadout(const std::string& readout, const UiLayout& layout);
  // The target's heading mark in the middle and the goal's star, over the drawn map.
  void DrawMiniMapMarks(const MiniMap& map, const ScreenRect& rect);

  SceneRenderer scene_;
  QuadBatch quads_;
  TextCache text_;
  PictureCache pictures_;
  UiRenderer ui_;
  BodyInterpolator bodies_;
  DrawList drawList_;
  StillTracker still_;
  MapPicture mapPicture_;
  AdOverlay overlay_;
  UiSceneLayers layers_;
  std::vector<WidgetEntry> widgets_;
  HeldFrame held_;
  std::uint64_t lastSignature_ = 0;
  // The signature of the last frame drawn when it was the kept picture alone, else 0.
  std::uint64_t lastPictureOnly_ = 0;
  bool lastKept_ = false;
};

}  // namespace ft::view
