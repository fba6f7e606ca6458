#include "autoplay/Strategy.hpp"

#include "platform/Engine.hpp"

namespace ft::autoplay {

namespace {
// A goal nearer than this is walked to, whatever the step line says.
constexpr float kWalkRatherMetres = 15.0f;
// A child taps a button that appears in play almost at once.
constexpr double kTapSeconds = 0.15;

bool StartsWith(const std::optional<std::string>& text, std::string_view start) {
  return text && text->starts_with(start);
}
}  // namespace

Strategy::Move Strategy::Decide(const Sight& sight) {
  if (sight.failed) return {sight.Button("Restart"), readingSeconds_, {}};
  // The screen is dark while the game moves things about.
  if (sight.fading) return {};
  // A box to read: the task, a line of a talk, a message, the success box.
  for (const char* label : {"OK", "Next", "Later"})
    if (const ShownButton* b = sight.Button(label)) return {b, readingSeconds_, {}};
  if (const ShownButton* b = sight.Button("Do it")) return {b, kTapSeconds, {}};
  if (!sight.me) return {};
  const bool drive = StartsWith(sight.stepLine, "Drive");
  // The runaway keeps running: after him while the finger goes to the button.
  if (const ShownButton* b = sight.Button("Catch")) {
    Move move = OnFoot(sight, false);
    move.press = b;
    move.afterSeconds = kTapSeconds;
    return move;
  }
  if (sight.inCar) return InCar(sight, drive);
  if (const std::optional<Vec3> threat = Fighting::Threat(sight))
    return {nullptr, 0.0, fighting_.Against(engine_, walking_, *sight.me, *threat)};
  return OnFoot(sight, drive);
}

Strategy::Move Strategy::InCar(const Sight& sight, bool drive) {
  if (drive && sight.goal)
    return {nullptr, 0.0, driving_.Toward(engine_.Time(), *sight.me, *sight.goal)};
  // The step is on foot: out of the car once it stands.
  return {drive ? nullptr : sight.Button("Walk"), kTapSeconds,
          driving_.Stop(engine_.Time(), *sight.me)};
}

Strategy::Move Strategy::OnFoot(const Sight& sight, bool drive) {
  // A driving step whose goal is a few steps away (the car just left for it) is walked.
  if (drive && sight.goal && Distance(*sight.goal, sight.me->at) < kWalkRatherMetres) drive = false;
  if (drive) {
    if (const ShownButton* b = sight.Button("Drive")) return {b, kTapSeconds, {}};
    if (sight.car) return {nullptr, 0.0, walking_.Toward(engine_, *sight.me, *sight.car, 1.0f)};
  }
  if (sight.goal) return {nullptr, 0.0, walking_.Toward(engine_, *sight.me, *sight.goal, 0.0f)};
  if (sight.arrow) return {nullptr, 0.0, Steer(*sight.me, *sight.arrow)};
  return {};
}

}  // namespace ft::autoplay
