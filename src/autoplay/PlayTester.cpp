/*
 * Drives a whole run of the game, frame by frame. For each level in turn, OpenLevel taps through
 * the menus until the level's scene is up, then PlayLevel repeats look, decide, act and step until
 * the level ends. Waits are measured on seconds_, which Step advances by unscaled time, while a
 * level's length is measured on the engine's clock. The first level that cannot be opened or
 * completed ends the run, and the report is still finished.
 */
#include "autoplay/PlayTester.hpp"

#include "level/GameManager.hpp"
#include "level/RoadReset.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace ft::autoplay {

namespace {
constexpr const char* kLevelScene = "MainScene";
// Menus and loading take a few seconds; this long on them is stuck.
constexpr double kMenuSeconds = 120.0;
// After the success box's Next, the level selector comes within this.
constexpr double kLeaveSeconds = 30.0;
// The road pieces of the town, as the game puts a lost car back on them.
RoadStrips TownRoads(const World& world) {
  // Without a game manager, a player vehicle or a road reset on it, the list stays empty and the
  // strips are made from no groups.
  std::vector<const GameObject*> groups;
  if (const GameManager* game = world.FindFirst<GameManager>())
    if (game->PlayerVehicle)
      if (const RoadReset* reset = game->PlayerVehicle->Get<RoadReset>())
        for (const ObjectRef& way : reset->Ways) groups.push_back(way.Get());
  return RoadStrips::FromGroups(groups);
}
}  // namespace

bool PlayTester::Run(std::ostream& out) {
  const auto start = std::chrono::steady_clock::now();
  LevelReport report(out);
  for (int level = 0; level < kLevels; ++level) {
    const auto levelStart = std::chrono::steady_clock::now();
    if (std::optional<std::string> why = OpenLevel(level)) {
      LevelResult r;
      r.level = level;
      r.why = *why;
      r.wallSeconds = WallSince(levelStart);
      report.Add(r);
      break;
    }
    LevelResult r = PlayLevel(level);
    r.wallSeconds = WallSince(levelStart);
    report.Add(r);
    if (!r.completed) break;
  }
  hands_.Release();
  return report.Finish(kLevels, WallSince(start));
}

double PlayTester::WallSince(std::chrono::steady_clock::time_point start) const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool PlayTester::Step() {
  const bool going = frames_.Step();
  seconds_ += engine_.UnscaledDeltaTime();
  return going;
}

// Called every frame with the button now wanted. A button other than the last one starts the wait
// afresh: with 0.5 seconds, one first seen at 10.0 is pressed in the first frame at 10.5 or later.
// Clearing seen_ after the press makes the same button wait its full time again before a second
// press.
bool PlayTester::PressAfter(const ShownButton* button, double seconds) {
  if (!button) return false;
  const Handle handle = button->object->GetHandle();
  if (!(handle == seen_)) {
    seen_ = handle;
    seenSince_ = seconds_;
  }
  if (seconds_ - seenSince_ < seconds) return false;
  hands_.Press(*button);
  seen_ = Handle{};
  return true;
}

std::optional<std::string> PlayTester::OpenLevel(int level) {
  const double until = seconds_ + kMenuSeconds;
  // Levels count from 0 but their buttons from 1, so level 0 looks for "1". On the selector a
  // "Play" button goes before the numbered one.
  const std::string label = std::to_string(level + 1);
  while (seconds_ < until) {
    const Sight sight = eyes_.Look(engine_);
    if (sight.screen == kLevelScene) return std::nullopt;
    hands_.Release();
    if (sight.screen == "MainMenu")
      PressAfter(sight.Button("Play"), readingSeconds_);
    else if (sight.screen == "LevelSelector")
      PressAfter(sight.Button("Play") ? sight.Button("Play") : sight.Button(label),
                 readingSeconds_);
    if (!Step()) return "the game quit on the screen " + sight.screen;
  }
  return "no way from the screen " + engine_.CurrentScene() + " to level " + std::to_string(level);
}

void PlayTester::Make(const Strategy::Move& move) {
  hands_.Hold(move.controls);
  PressAfter(move.press, move.afterSeconds);
}

LevelResult PlayTester::PlayLevel(int level) {
  LevelResult result;
  result.level = level;
  // Built anew for each level, since the roads are read from the world now loaded; the level's
  // scene must be up before this.
  strategy_.emplace(engine_, RoadGraph(TownRoads(engine_.GetWorld())), readingSeconds_);
  bool failed = false;
  const double started = engine_.Time();
  const double testerStarted = seconds_;
  while (true) {
    const Sight sight = eyes_.Look(engine_);
    result.gameSeconds = engine_.Time() - started;
    if (sight.screen != kLevelScene) {
      result.why = "left the level for the screen " + sight.screen;
      return result;
    }
    if (sight.success && !result.completed) result.completed = true;
    if (result.completed) {
      // On to the level selector, as a player taps Next.
      hands_.Release();
      PressAfter(sight.Button("Next"), readingSeconds_);
    } else if (result.gameSeconds > kLevelSeconds ||
               seconds_ - testerStarted > kLevelSeconds + kMenuSeconds) {
      result.stuck = true;
      result.why = "not finished within " + std::to_string(int(kLevelSeconds)) + " s";
      result.stepLine = sight.stepLine.value_or("");
      if (sight.me) result.position = sight.me->at;
      return result;
    } else {
      // Counts the change into failure, not the frames it lasts: a failure seen for 90 frames in a
      // row is one restart.
      if (sight.failed && !failed) ++result.restarts;
      failed = sight.failed;
      Make(strategy_->Decide(sight));
    }
    if (!Step()) {
      result.why = "the game quit";
      result.completed = false;
      return result;
    }
    if (result.completed && engine_.CurrentScene() != kLevelScene) return result;
    if (result.completed && seconds_ - testerStarted > kLevelSeconds + kLeaveSeconds) {
      result.why = "the success box's Next led nowhere";
      result.completed = false;
      return result;
    }
  }
}

}  // namespace ft::autoplay
