#include "view/StillTracker.hpp"

#include "platform/GameObject.hpp"

namespace ft::view {

namespace {
// Objects unseen for this many gathers are forgotten (they were removed, or hidden a long time).
constexpr std::uint64_t kForgetAfter = 600;
}  // namespace

void StillTracker::BeginGather() {
  ++gather_;
  if (gather_ % kForgetAfter == 0)
    std::erase_if(seen_,
                  [&](const auto& entry) { return gather_ - entry.second.gather > kForgetAfter; });
}

bool StillTracker::Still(const GameObject& object) {
  const std::uint64_t changes = object.transform().Changes();
  auto [it, added] = seen_.try_emplace(object.GetHandle(), Seen{changes, gather_, false});
  Seen& seen = it->second;
  // Seen earlier in this same gather (an object with several meshes) counts as in sight.
  const bool away = !added && seen.gather + 1 < gather_;
  if (away || seen.changes != changes) seen.moved = true;
  seen.gather = gather_;
  return !seen.moved;
}

}  // namespace ft::view
