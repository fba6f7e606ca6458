// A test run opens and closes many sound-enabled windows in one process, each with its own
// voice: every one reads its line, and closing one before, during or after its line
// never waits on the voice of another.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "view/SoundSynth.hpp"
#include "view/SpeechSynth.hpp"

namespace ft::view {
namespace {

// Waits for the voice's thread to hand over the line; a voice that never does hangs the test,
// which ctest's limit then fails.
AudioMixer::Samples Heard(SpeechSynth& voice) {
  for (;;) {
    if (AudioMixer::Samples s = voice.TakeReady()) return s;
    std::this_thread::yield();
  }
}

TEST(SpeechSynthTest, WindowsOpenedAndClosedOneAfterAnotherAndSideBySideEachReadTheirLine) {
  struct Case {
    const char* name;
    int windows;   // open at once
    int sayLines;  // said in each, the last is read
    bool waitForTheLine;
  };
  const Case cases[] = {
      {"one window reads its line", 1, 1, true},
      {"a newer line replaces the one being made", 1, 3, true},
      {"two windows at once each read their own", 2, 1, true},
      {"closed mid-line", 1, 1, false},
      {"closed without a word", 1, 0, false},
  };
  for (int round = 0; round < 3; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::vector<std::unique_ptr<SpeechSynth>> windows;
      for (int w = 0; w < c.windows; ++w) windows.push_back(std::make_unique<SpeechSynth>());
      for (auto& out : windows)
        for (int line = 0; line < c.sayLines; ++line)
          out->Say(line + 1 < c.sayLines ? "A line nobody waits for, long enough to be cut."
                                         : "Drive to school.");
      if (!c.waitForTheLine) continue;
      for (auto& out : windows) {
        const AudioMixer::Samples line = Heard(*out);
        // "Drive to school" takes about a second; the cut line would be far longer.
        EXPECT_GT(line->size(), std::size_t(kSampleRate / 2));
        EXPECT_LT(line->size(), std::size_t(kSampleRate * 2));
        EXPECT_EQ(out->TakeReady(), nullptr) << "each line is given once";
      }
    }
}

}  // namespace
}  // namespace ft::view
