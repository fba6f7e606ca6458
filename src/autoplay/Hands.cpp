#include "autoplay/Hands.hpp"

#include "autoplay/Frames.hpp"
#include "autoplay/Sight.hpp"
#include "platform/Engine.hpp"
#include "platform/Input.hpp"

namespace ft::autoplay {

namespace {
// A button held down and let go before the frame takes its snapshot: the frame sees one press.
void Tap(Input& input, std::string_view name, bool tapped) {
  if (!tapped) return;
  input.SetButton(name, true);
  input.SetButton(name, false);
}
}  // namespace

void Hands::Hold(const Controls& c) {
  Input& input = engine_.GetInput();
  input.SetAxis(input::kHorizontal, c.horizontal);
  input.SetAxis(input::kVertical, c.vertical);
  input.SetAxis(input::kLookX, c.look);
  input.SetAxis(input::kThrottle, c.throttle);
  input.SetAxis(input::kBrake, c.brake);
  input.SetAxis(input::kSteer, c.steer);
  input.SetButton(input::kSprint, c.sprint);
  Tap(input, input::kFire, c.strike);
  Tap(input, input::kJump, c.jump);
}

void Hands::Press(const ShownButton& button) {
  frames_.Press(*button.object);
}

}  // namespace ft::autoplay
