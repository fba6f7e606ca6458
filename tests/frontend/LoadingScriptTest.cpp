/*
 * Tests how the loading screen turns the progress of a background scene load into the fill of a
 * bar. The conversion is checked by itself first, and then with a generated scene large enough to
 * load over several frames, so that values in between can be seen. A missing scene must leave the
 * screen up with an error in the log, and the real loading scene must name the gameplay scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/FrontendHarness.hpp"
#include "frontend/LoadingScript.hpp"
#include "platform/ui/Image.hpp"

namespace fttest {
namespace {

using ::testing::HasSubstr;

struct FillCase {
  float progress;
  float shown;
};

class BarFill : public ::testing::TestWithParam<FillCase> {};

// Below 0.9 the progress is shown unchanged, so 0.89 stays 0.89. From 0.9 on, the bar jumps to 1.
TEST_P(BarFill, ShowsNineTenthsAndMoreAsFull) {
  EXPECT_FLOAT_EQ(LoadingScript::BarFill(GetParam().progress), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Progress, BarFill,
                         ::testing::Values(FillCase{0.0f, 0.0f}, FillCase{0.5f, 0.5f},
                                           FillCase{0.89f, 0.89f}, FillCase{0.9f, 1.0f},
                                           FillCase{0.95f, 1.0f}, FillCase{1.0f, 1.0f}));

// A scenes folder holding one scene of 700 plain objects: building 400 a frame, the load
// reports 0.1, then 0.1 + 0.7 * 400 / 700 = 0.5, then completes.
ft::EngineConfig WithBigScene() {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                    ("fieldtrip-loading-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string objects;
  // The comma goes before each object except the first, as JSON allows none after the last.
  for (int i = 0; i < 700; ++i)
    objects += std::string(i ? "," : "") + R"({"name":"N)" + std::to_string(i) + R"("})";
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before an engine reads it.
  std::ofstream(dir / "Big.json") << R"({"objects":[)" + objects + "]}";
  ft::EngineConfig config;
  config.scenesDir = dir;
  return config;
}

// Builds a small loading scene around the real script, with "#screen" and "#bar" referring to the
// ids given in the same text. The scene name is pasted in unescaped, so it must not contain quotes
// or backslashes.
std::string LoadingScreen(const std::string& scene) {
  return R"({"objects":[
    {"name":"Screen","id":"screen","children":[
      {"name":"Bar","id":"bar","components":[{"type":"Image","filled":true,"fillAmount":0}]}]},
    {"name":"Loader","components":[{"type":"LoadingScript","loadingObj":"#screen",
      "loadingFiller":"#bar","sceneToLoad":")" +
         scene + R"("}]}]})";
}

TEST(LoadingScreen, FillsTheBarWithTheProgressThenReportsTheCompleteLoad) {
  FrontendHarness h(WithBigScene());
  ASSERT_TRUE(h.engine.LoadSceneFromText(LoadingScreen("Big"), "Loading"));
  ft::Image& bar = *h.Object("Screen/Bar").Get<ft::Image>();
  std::vector<float> fills;
  // The limit of 20 frames ends the test if the load never completes.
  for (int frame = 0; frame < 20 && h.engine.CurrentScene() == "Loading"; ++frame) {
    h.Frames(1);
    // Once the big scene is current, the old screen is gone and the reference to its bar may no
    // longer be used. That is why the scene is checked again after the frame.
    if (h.engine.CurrentScene() == "Loading") fills.push_back(bar.FillAmount());
  }
  EXPECT_EQ(h.engine.CurrentScene(), "Big");
  ASSERT_GE(fills.size(), 2u);
  EXPECT_FLOAT_EQ(fills[0], 0.0f);
  // 0.5 is below 0.9, so the bar shows the last reported progress as it is.
  EXPECT_NEAR(fills.back(), 0.5f, 1e-4f);
  EXPECT_EQ(h.Count("loading is complete"), 1);
  EXPECT_EQ(h.engine.GetWorld().FindPath("Screen"), nullptr);
}

TEST(LoadingScreen, AMissingSceneIsReportedAndTheScreenStays) {
  FrontendHarness h;
  ASSERT_TRUE(h.engine.LoadSceneFromText(LoadingScreen("NoSuchScene"), "Loading"));
  h.Frames(30);
  EXPECT_EQ(h.engine.CurrentScene(), "Loading");
  EXPECT_TRUE(h.Active("Screen"));
  // One line after 30 frames: the failure is logged once and not again on each frame.
  ASSERT_EQ(h.log.size(), 1u);
  EXPECT_THAT(h.log[0], HasSubstr("NoSuchScene.json"));
  EXPECT_EQ(h.Count("loading is complete"), 0);
}

TEST(LoadingScreen, TheRealLoadingSceneAsksForTheGameplayScene) {
  FrontendHarness h;
  h.Open("Loading");
  LoadingScript* script = h.engine.GetWorld().FindFirst<LoadingScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->sceneToLoad, "MainScene");
  ASSERT_TRUE(script->loadingFiller && script->loadingFiller->Get<ft::Image>());
  EXPECT_TRUE(script->loadingObj);
}

}  // namespace
}  // namespace fttest
