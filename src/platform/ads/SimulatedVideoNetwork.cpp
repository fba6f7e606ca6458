/*
 * Keeps one video loading or ready, starting with the first initialisation and again after each
 * accepted show.
 */
#include "platform/ads/SimulatedVideoNetwork.hpp"

namespace ft::ads {

void SimulatedVideoNetwork::Initialize(const std::string& gameId) {
  core_->Record(Network::Video, "Initialize", gameId);
  // A second initialisation of the same library changes nothing.
  if (initialized_) return;
  initialized_ = true;
  LoadNext();
}

void SimulatedVideoNetwork::Show() {
  core_->Record(Network::Video, "Show");
  // Readiness is tested first, so nothing is presented without a video; a refused one stays ready.
  if (!*ready_ || !core_->Present({"video", {}, {}, {}})) return;
  *ready_ = false;
  LoadNext();
}

void SimulatedVideoNetwork::LoadNext() {
  core_->StartLoad(Network::Video, [ready = std::weak_ptr<bool>(ready_)](bool filled) {
    if (auto r = ready.lock()) *r = filled;
  });
}

}  // namespace ft::ads
