/*
 * Boils a run's end state, or a folder of scene files, down to 64-bit hashes that can be compared.
 * The order in which fields are fed in is part of the result, so adding, dropping or reordering
 * one changes the hashes and breaks comparison with earlier ones.
 */
#include "runner/StateHash.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/SettingsStore.hpp"

namespace ft::runner {

namespace {

// FNV-1a, 64 bits: the same bytes give the same hash on every machine and run.
class Fnv {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  void Text(const std::string& text) {
    Bytes(text.data(), text.size());
    Bytes("", 1);  // ends it, so "ab"+"c" differs from "a"+"bc"
  }
  // Hashes the raw bytes, so T must have no padding or pointers; 0.0 and -0.0 come out different.
  template <class T>
  void Value(const T& value) {
    Bytes(&value, sizeof value);
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

void HashTree(const GameObject& object, Fnv& hash, std::size_t& count) {
  const Transform& t = object.transform();
  hash.Text(object.name);
  hash.Value(object.ActiveSelf());
  hash.Value(t.LocalPosition());
  hash.Value(t.LocalRotation());
  hash.Value(t.LocalScale());
  // The child count keeps tree shapes apart: without it, a chain A, B, C would feed the same
  // fields as A with children B and C.
  hash.Value(object.ChildCount());
  ++count;
  for (const GameObject* child : object.Children()) HashTree(*child, hash, count);
}

std::string Hex(std::uint64_t value) {
  // Sixteen digits and the terminator; zero padding keeps the width fixed.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

std::string StateHash::Text() const {
  return "transforms " + Hex(transforms) + ", store " + Hex(store) + " (" +
         std::to_string(objects) + " objects)";
}

// Transforms and store get separate hashers, so a mismatch shows which of them differs.
StateHash HashState(Engine& engine) {
  StateHash result;
  Fnv transforms;
  for (const GameObject* root : engine.GetWorld().Roots())
    HashTree(*root, transforms, result.objects);
  result.transforms = transforms.Value();
  Fnv store;
  for (const auto& [key, value] : engine.Store().Entries()) {
    store.Text(key);
    store.Value(value);
  }
  result.store = store.Value();
  return result;
}

std::uint64_t HashScenes(const std::filesystem::path& scenesDir) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // The error_code overloads end the walk on a failure instead of throwing.
  for (auto it = std::filesystem::recursive_directory_iterator(scenesDir, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == ".json")
      files.push_back(it->path());
  // Directory order is unspecified, so the files are sorted before hashing.
  std::sort(files.begin(), files.end());
  Fnv hash;
  for (const std::filesystem::path& file : files) {
    // A relative path with forward slashes keeps the hash independent of the folder's location and
    // the platform's separator.
    hash.Text(file.lexically_relative(scenesDir).generic_string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    hash.Text(bytes);
  }
  return hash.Value();
}

}  // namespace ft::runner
