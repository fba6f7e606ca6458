/*
 * Records animation parameters, layer weights and played states, with lookups that accept names
 * and layers never set.
 */
#include "platform/media/Animator.hpp"

namespace ft {

void Animator::SetBool(const std::string& name, bool value) {
  bools_[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  // Uses find because a const read cannot insert; an unset parameter reads as false.
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0) return;
  // Grows the list to reach the layer, filling gaps with zero: from two weights, setting layer 4
  // makes five, with layers 2 and 3 at 0.
  if (static_cast<std::size_t>(layer) >= layerWeights.size()) layerWeights.resize(layer + 1, 0.0f);
  layerWeights[layer] = weight;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layerWeights.size()) return 0.0f;
  return layerWeights[layer];
}

void Animator::Play(const std::string& stateName) {
  state = stateName;
  played_.push_back(stateName);
}

void Animator::Bind(Binder<Animator>& b) {
  b.Field("speed", &Animator::speed)
      .Field("state", &Animator::state)
      .Field("layerWeights", &Animator::layerWeights);
}
FT_REGISTER_COMPONENT(Animator);

}  // namespace ft
