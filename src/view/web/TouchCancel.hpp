#pragma once

namespace ft::view {

// A browser takes a finger back with touchcancel (a gesture of its own, the page losing the
// touch), which SDL reports as a plain lift and so as a press of the button under the finger.
// From this call on, such a finger first sends InputRouter::FingerCancelEvent, so it lets go
// without pressing anything; SDL's own lift that follows finds it gone.
void WatchTouchCancel();

}  // namespace ft::view
