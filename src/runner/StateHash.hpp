#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace ft {
class Engine;
}

namespace ft::runner {

// A fingerprint of a run's end: every object's place in the tree, active flag and transform, bit
// for bit, and every stored value. Two runs that did the same end with the same hashes.
struct StateHash {
  std::uint64_t transforms = 0;
  std::uint64_t store = 0;
  std::size_t objects = 0;

  // "transforms 0123456789abcdef, store fedcba9876543210 (412 objects)"
  std::string Text() const;
  friend bool operator==(const StateHash& a, const StateHash& b) {
    return a.transforms == b.transforms && a.store == b.store;
  }
};

StateHash HashState(Engine& engine);

// A fingerprint of every scene file under a folder, names and bytes: a replay made on other
// scenes may go another way, and says so.
std::uint64_t HashScenes(const std::filesystem::path& scenesDir);

}  // namespace ft::runner
