/*
 * Rebuilds a recorded run's start, plays its input through the engine and judges the end. The
 * constructor loads the tape, overrides the plan with the recorded scene, ad mode and store,
 * builds the game and installs the player as the engine's input tap. After the frames have run,
 * Finish compares the end state with the recorded one. GetEngine and Finish need a session whose
 * Error() is empty.
 */
#include "runner/ReplaySession.hpp"

#include <iostream>

#include "platform/Engine.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/GameSetup.hpp"
#include "runner/ReplayPlayer.hpp"
#include "runner/StateHash.hpp"

namespace ft::runner {

namespace {
constexpr int kDiffers = 1;
constexpr int kBadInput = 2;
}  // namespace

ReplaySession::ReplaySession(const RunOptions& options, const std::filesystem::path& executable)
    : file_(*options.replay) {
  ReplayTape::Loaded loaded = ReplayTape::Load(file_);
  if (!loaded.tape) {
    error_ = loaded.error;
    exitCode_ = kBadInput;
    return;
  }
  tape_ = std::move(loaded.tape);
  const ReplayStart& start = tape_->start;
  RunPlan plan = PlanRun(options, nullptr, executable);
  // The recorded folder where it still is (a replay made on this machine), else this copy's.
  std::error_code error;
  // A scenes folder given on the command line still wins over the recorded one.
  if (!options.scenesDir && std::filesystem::is_directory(start.scenesDir, error))
    plan.scenesDir = start.scenesDir;
  plan.scene = start.scene;
  plan.adMode = start.adMode;
  plan.memoryStore = start.store;
  scenesDir_ = plan.scenesDir;
  setup_ = std::make_unique<GameSetup>(options, plan, nullptr);
  if (!setup_->Error().empty()) {
    error_ = setup_->Error();
    exitCode_ = setup_->ExitCode();
    return;
  }
  // The player keeps a reference to the tape inside tape_, so tape_ must not be replaced while the
  // player lives.
  player_ = std::make_unique<ReplayPlayer>(*tape_, setup_->GetEngine());
  setup_->GetEngine().SetInputTap(player_.get());
  frames_ = options.screenshotAt ? tape_->FramesUntil(options.screenshotAt->seconds)
                                 : static_cast<std::int64_t>(tape_->frames.size());
}

ReplaySession::~ReplaySession() {
  // The player is destroyed before the setup that owns the engine, so the engine has to let go of
  // it first. It is null when the constructor stopped early.
  if (player_) setup_->GetEngine().SetInputTap(nullptr);
}

Engine& ReplaySession::GetEngine() {
  return setup_->GetEngine();
}

int ReplaySession::Finish(std::ostream& out) {
  out << "replay " << file_.string() << ": " << player_->FramesPlayed() << " of "
      << tape_->frames.size() << " frames";
  // A run cut short has not reached the recorded end, so the comparison is skipped and the exit
  // code stays 0.
  if (!player_->Done()) {
    out << " (stopped early)\n";
    return 0;
  }
  // The closing steps can change the game, so they must run before the state is hashed.
  const std::optional<std::string> failure = player_->Finish();
  const StateHash hash = HashState(setup_->GetEngine());
  out << ", end state " << hash.Text();
  if (!tape_->end) {
    out << "; the recording has no end state to compare (its run did not end cleanly)\n";
    return 0;
  }
  if (failure || !(hash == *tape_->end)) {
    out << "; NOT the recorded " << tape_->end->Text();
    // The scene files are hashed only after a mismatch, to offer a likely cause; they do not
    // affect the verdict.
    if (tape_->start.scenesHash && *tape_->start.scenesHash != HashScenes(scenesDir_))
      out << "; the scene files are not those it was recorded with";
    if (failure) out << "; a step went another way: " << *failure;
    out << '\n';
    return kDiffers;
  }
  out << "; the same as recorded\n";
  return 0;
}

int RunReplayHeadless(const RunOptions& options, const std::filesystem::path& executable) {
  if (options.screenshotAt) {
    std::cerr << "fieldtrip: --screenshot-at draws the replay in a window; leave out --headless\n";
    return kBadInput;
  }
  ReplaySession session(options, executable);
  if (!session.Error().empty()) {
    std::cerr << session.Error() << '\n';
    return session.ExitCode();
  }
  // While frames remain on the tape the player returns their recorded times, whatever time it is
  // given.
  FrameLoop loop(session.GetEngine(), kDefaultFrameSeconds);
  loop.Run(session.Frames());
  return session.Finish(std::cout);
}

}  // namespace ft::runner
