#include "view/DrawList.hpp"

#include "view/Signature.hpp"

namespace ft::view {

void DrawList::Clear() {
  for (auto& list : solid) list.clear();
  for (auto& list : translucent) list.clear();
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

std::uint64_t DrawList::Signature() const {
  std::uint64_t s = 0;
  for (const auto* lists : {&solid, &translucent})
    for (const std::vector<Instance>& list : *lists)
      s = Mix(s, HashBytes(list.data(), list.size() * sizeof(Instance)));
  return s;
}

}  // namespace ft::view
