// The level-0 info box heard through the game's own mixer: SDL's disk audio driver captures
// what a windowed run plays. Music and sounds are turned down to nothing in the settings, so
// whatever sounds is the task being read aloud: after the silent opening shot, and only with
// speech on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "platform/SettingsStoreOpener.hpp"
#include "platform/StoreKeys.hpp"

namespace {

constexpr int kRate = 44100;  // stereo floats, as the mixer plays them
constexpr float kAudible = 0.02f;

std::vector<float> Capture(bool speechOn) {
  TempDir dir;
  {
    auto store = ft::SettingsStoreOpener::Open(dir.Path());
    store->SetInt(ft::store_key::kMusicVolume, 0);
    store->SetInt(ft::store_key::kSoundVolume, 0);
    store->SetInt(ft::store_key::kSpeechOn, speechOn ? 1 : 0);
  }
  const std::filesystem::path raw = dir.Path() / "capture.raw";
  // Seven seconds at the window's frame cap: the three-second opening shot, then the box.
  const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
                              "' SDL_VIDEODRIVER=offscreen '" FIELDTRIP_BINARY
                              "' --scene MainScene --frames 420 --data-dir '" +
                              dir.Path().string() + "' > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(raw, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float),
              reinterpret_cast<char*>(samples.data()));
  return samples;
}

TEST(SpeechCapture, TheLevelZeroTaskIsHeardOnceTheInfoBoxOpensOnlyWithSpeechOn) {
  for (const bool speechOn : {true, false}) {
    SCOPED_TRACE(speechOn ? "speech on" : "speech off");
    const std::vector<float> samples = Capture(speechOn);
    ASSERT_GT(samples.size(), std::size_t(2 * kRate * 5)) << "five seconds captured at least";
    const auto loud = std::find_if(samples.begin(), samples.end(),
                                   [](float s) { return std::abs(s) > kAudible; });
    if (!speechOn) {
      EXPECT_EQ(loud, samples.end()) << "silent";
      continue;
    }
    ASSERT_NE(loud, samples.end()) << "the task is heard";
    const double heardAt = double(loud - samples.begin()) / (2.0 * kRate);
    EXPECT_GE(heardAt, 2.9) << "nothing sounds during the opening shot";
    // A spoken sentence, not a click: a second and more of it is loud.
    const auto loudSamples = std::count_if(samples.begin(), samples.end(),
                                           [](float s) { return std::abs(s) > kAudible; });
    EXPECT_GT(double(loudSamples) / (2.0 * kRate), 1.0);
  }
}

}  // namespace
