#include "runner/web/BrowserAutoplayLoop.hpp"

#include <emscripten.h>

#include "view/GameWindow.hpp"

namespace ft::runner {

namespace {
// Returns to the browser until it asks for the next picture (the build lets these callers'
// stacks wait: the Asyncify list in cmake/Web.cmake). No arrow function: the formatter splits
// its "=>" in these C++ tokens.
EM_ASYNC_JS(void, WaitForAnimationFrame, (),
            { await new Promise(function(resolve) { requestAnimationFrame(resolve); }); });
}  // namespace

BrowserAutoplayLoop::BrowserAutoplayLoop(Engine& engine, view::GameWindow& window,
                                         float frameSeconds)
    : FrameLoop(engine, frameSeconds), window_(window), shownAtMs_(emscripten_get_now()) {}

bool BrowserAutoplayLoop::RunFrame() {
  FrameLoop::RunFrame();
  unshownSeconds_ += FrameSeconds();
  if (emscripten_get_now() - shownAtMs_ >= kFramesMsPerPicture) Show();
  return true;
}

void BrowserAutoplayLoop::Show() {
  // The page's events keep flowing (a hidden tab, the close of the page); the tester's hands
  // are the only input.
  window_.PumpEvents();
  window_.Present(engine_, unshownSeconds_, true, "");
  unshownSeconds_ = 0.0f;
  WaitForAnimationFrame();
  shownAtMs_ = emscripten_get_now();
}

}  // namespace ft::runner
