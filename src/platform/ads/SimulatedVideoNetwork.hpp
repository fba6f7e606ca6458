#pragma once
#include <memory>

#include "platform/ads/SimulatedAdCore.hpp"
#include "platform/ads/VideoNetwork.hpp"

namespace ft::ads {

// A video network whose default placement loads once initialised and reloads after each show.
class SimulatedVideoNetwork : public VideoNetwork {
 public:
  explicit SimulatedVideoNetwork(std::shared_ptr<SimulatedAdCore> core) : core_(std::move(core)) {}

  void Initialize(const std::string& gameId) override;
  bool IsReady() const override { return *ready_; }
  void Show() override;

 private:
  void LoadNext();

  std::shared_ptr<SimulatedAdCore> core_;
  // Shared with pending loads, which may outlive the network when the engine shuts down.
  std::shared_ptr<bool> ready_ = std::make_shared<bool>(false);
  bool initialized_ = false;
};

}  // namespace ft::ads
