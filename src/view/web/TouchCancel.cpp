#include "view/web/TouchCancel.hpp"

#include <SDL.h>
#include <emscripten/html5.h>

#include "view/InputRouter.hpp"

namespace ft::view {

namespace {

EM_BOOL OnTouchCancel(int, const EmscriptenTouchEvent* event, void*) {
  for (int i = 0; i < event->numTouches; ++i) {
    if (!event->touches[i].isChanged) continue;
    SDL_Event e{};
    e.type = InputRouter::FingerCancelEvent();
    e.user.code = int(event->touches[i].identifier);
    SDL_PushEvent(&e);
  }
  return EM_FALSE;  // SDL's own handler on the canvas still lifts the finger after this
}

}  // namespace

void WatchTouchCancel() {
  // On the window in the capture phase: before the canvas's handlers, so the cancel is queued
  // ahead of SDL's lift.
  emscripten_set_touchcancel_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE,
                                      OnTouchCancel);
}

}  // namespace ft::view
