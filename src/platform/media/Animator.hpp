#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Component.hpp"

namespace ft {

// A state-machine animation controller as recorded state: bool parameters, layer weights, an
// overall speed and the last state played. The view animates characters from it.
class Animator : public Component {
 public:
  float speed = 1.0f;
  std::string state = "Idle";  // the state played last (authored: the entry state)
  std::vector<float> layerWeights{1.0f, 0.0f};

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  // Plays a state by name at once.
  void Play(const std::string& stateName);

  // Every state played, in order, for tests.
  const std::vector<std::string>& PlayedStates() const { return played_; }
  const std::map<std::string, bool, std::less<>>& Bools() const { return bools_; }

  static void Bind(Binder<Animator>& b);

 private:
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<std::string> played_;
};

}  // namespace ft
