/*
 * Collects instances per shape and sums up their content as a hash, so that two lists can be
 * compared by one number. The order of calls matters: Clear, add the still instances, MarkStill,
 * then add the moving ones. Signature starts from the hash MarkStill stored and hashes only what
 * came after it.
 */
#include "view/DrawList.hpp"

#include "view/Signature.hpp"

namespace ft::view {

namespace {

using Batches = std::array<std::vector<Instance>, DrawList::kShapes>;

// Hashes the raw bytes of instances from[i] up to but not including to[i], chaining shape by
// shape, so their order counts.
std::uint64_t HashHeads(const Batches& batches,
                        const std::array<std::size_t, DrawList::kShapes>& from,
                        const std::array<std::size_t, DrawList::kShapes>& to, std::uint64_t s) {
  for (std::size_t i = 0; i < DrawList::kShapes; ++i)
    s = Mix(s, HashBytes(batches[i].data() + from[i], (to[i] - from[i]) * sizeof(Instance)));
  return s;
}

std::array<std::size_t, DrawList::kShapes> Sizes(const Batches& batches) {
  std::array<std::size_t, DrawList::kShapes> sizes{};
  for (std::size_t i = 0; i < DrawList::kShapes; ++i) sizes[i] = batches[i].size();
  return sizes;
}

}  // namespace

void DrawList::Clear() {
  for (auto& list : solid) list.clear();
  for (auto& list : translucent) list.clear();
  MarkStill();
}

void DrawList::MarkStill() {
  stillSolid = Sizes(solid);
  stillTranslucent = Sizes(translucent);
  stillSignature_ =
      Mix(HashHeads(solid, {}, stillSolid, 0), HashHeads(translucent, {}, stillTranslucent, 0));
}

void DrawList::AddSolid(Shape shape, const Mat4& model, glm::vec4 color) {
  solid[static_cast<std::size_t>(shape)].push_back({model, color});
}

void DrawList::AddTranslucent(Shape shape, const Mat4& model, glm::vec4 color) {
  translucent[static_cast<std::size_t>(shape)].push_back({model, color});
}

std::size_t DrawList::SolidCount() const {
  std::size_t n = 0;
  for (const auto& list : solid) n += list.size();
  return n;
}

// With 5 instances in a batch and 3 marked still, only instances 3 and 4 are hashed here.
std::uint64_t DrawList::Signature() const {
  // The still part is hashed once, when it is marked.
  return HashHeads(translucent, stillTranslucent, Sizes(translucent),
                   HashHeads(solid, stillSolid, Sizes(solid), stillSignature_));
}

}  // namespace ft::view
