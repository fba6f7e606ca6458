#pragma once
// An engine with simulated ad networks in a chosen mode, the ad manager's object in a small
// scene, and the log captured. Frames run at 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdvertManager.hpp"
#include "ads/PlacementInterstitial.hpp"
#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"

namespace fttest {

inline constexpr float kAdFrame = 1.0f / 60.0f;

inline const char* const kAdManagerScene = R"({"objects":[
  {"name":"AdvertManager","components":[{"type":"AdvertManager"},{"type":"PlacementInterstitial"}]}]})";

class AdsHarness {
 public:
  explicit AdsHarness(ft::ads::AdMode mode = ft::ads::AdMode::None)
      : ads(ft::ads::SimulatedAdNetworks::Install(engine, mode)) {}
  AdsHarness(const AdsHarness&) = delete;
  AdsHarness& operator=(const AdsHarness&) = delete;

  // Loads the manager's scene and runs its first frame.
  void LoadManager() {
    ASSERT_TRUE(engine.LoadSceneFromText(kAdManagerScene, "Ads"));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kAdFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  AdvertManager& Manager() {
    AdvertManager* manager = AdvertManager::Instance(engine.GetWorld());
    if (!manager) ADD_FAILURE() << "no ad manager registered";
    return *manager;
  }
  PlacementInterstitial& Placement() { return *Manager().Get<PlacementInterstitial>(); }
  // Runs a public operation of the manager by its bound name, as a caller in a scene would.
  void Run(const std::string& operation) {
    const ft::OperationInfo* op = Manager().Type().FindOperation(operation);
    ASSERT_NE(op, nullptr) << operation;
    op->call(Manager(), 0);
  }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  int CallCount(const std::string& call) const {
    return static_cast<int>(std::count(ads.Calls().begin(), ads.Calls().end(), call));
  }

  ft::Engine engine;
  ft::ads::SimulatedAdNetworks& ads;
  ft::LogCapture capture;
  std::vector<std::string>& log = capture.lines;

 private:
};

}  // namespace fttest
