/*
 * Checks that input written between frames becomes readable at Snapshot(), which also works out
 * whether a button went down or up since the previous snapshot. The button test replays a list of
 * steps, each with its writes, one snapshot and the three expected readings; a separate test
 * covers axes, clamping and ReleaseAll.
 */
#include <gtest/gtest.h>

#include "platform/Input.hpp"

namespace fttest {
namespace {

struct InputStep {
  bool written;  // what the writer holds before this frame's snapshot
  // When this is set, the test ignores the written value.
  bool tapped;   // a press and release between two snapshots
  bool down, held, up;
};

class InputTest : public ::testing::TestWithParam<std::vector<InputStep>> {};

TEST_P(InputTest, ButtonsWentDownHeldAndWentUpPerSnapshot) {
  ft::Input input;
  int frame = 0;
  for (const InputStep& s : GetParam()) {
    // The last value written is "released", so the press is seen only if the input remembers it
    // until the snapshot.
    if (s.tapped) {
      input.SetButton("Jump", true);
      input.SetButton("Jump", false);
    } else {
      input.SetButton("Jump", s.written);
    }
    input.Snapshot();
    ++frame;
    EXPECT_EQ(input.GetButtonDown("Jump"), s.down) << "frame " << frame;
    EXPECT_EQ(input.GetButton("Jump"), s.held) << "frame " << frame;
    EXPECT_EQ(input.GetButtonUp("Jump"), s.up) << "frame " << frame;
  }
}

// In the third sequence the button is already held when the tap comes, so it reads as held without
// going down again. The release then shows one snapshot later.
INSTANTIATE_TEST_SUITE_P(Sequences, InputTest,
                         ::testing::Values(
                             // press, hold, release, idle
                             std::vector<InputStep>{{true, false, true, true, false},
                                                    {true, false, false, true, false},
                                                    {false, false, false, false, true},
                                                    {false, false, false, false, false}},
                             // a tap shorter than a frame still counts for one frame
                             std::vector<InputStep>{{false, true, true, true, false},
                                                    {false, false, false, false, true}},
                             // release and press again between snapshots keeps it held
                             std::vector<InputStep>{{true, false, true, true, false},
                                                    {false, true, false, true, false},
                                                    {false, false, false, false, true}}));

TEST(InputAxesTest, AxesReadTheSnapshotAndAreClamped) {
  ft::Input input;
  input.SetAxis(ft::input::kHorizontal, 0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis(ft::input::kHorizontal), 0.0f);  // not yet snapshot
  input.Snapshot();
  EXPECT_FLOAT_EQ(input.GetAxis(ft::input::kHorizontal), 0.5f);
  // Out of range, -4 is read back as -1, and an axis name that was never written reads 0.
  input.SetAxis(ft::input::kVertical, -4.0f);
  input.Snapshot();
  EXPECT_FLOAT_EQ(input.GetAxis(ft::input::kVertical), -1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Unknown"), 0.0f);
  input.SetButton(ft::input::kEscape, true);
  input.Snapshot();
  // ReleaseAll also waits for a snapshot. Escape was held in the one before, so the next reports
  // it as going up, and the horizontal axis returns to 0.
  input.ReleaseAll();
  input.Snapshot();
  EXPECT_FLOAT_EQ(input.GetAxis(ft::input::kHorizontal), 0.0f);
  EXPECT_FALSE(input.GetKey(ft::input::kEscape));
  EXPECT_TRUE(input.GetKeyUp(ft::input::kEscape));
}

}  // namespace
}  // namespace fttest
