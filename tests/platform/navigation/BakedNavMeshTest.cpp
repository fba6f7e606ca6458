/*
 * Checks that a baked mesh, made of a fingerprint and a block of bytes, comes back from its file
 * unchanged, and that malformed, missing and unreadable files give no mesh.
 */
#include "platform/navigation/BakedNavMesh.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.hpp"

namespace {

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(BakedNavMesh, ReadsBackWhatWasWritten) {
  TempDir dir;
  const struct {
    const char* name;
    std::vector<unsigned char> data;
  } cases[] = {
      {"no mesh data", {}},
      {"a few bytes", {1, 0, 255, 7}},
      // More than a stream's buffer holds, with every byte value.
      {"a large mesh",
       [] {
         std::vector<unsigned char> data(100'000);
         // 7 shares no factor with 256, so each run of 256 bytes holds every value once.
         for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
         return data;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ft::BakedNavMesh baked;
    baked.fingerprint = 0x0123456789abcdefull;
    baked.data = c.data;
    const std::filesystem::path file = dir.Path() / "Scene.navmesh";
    ASSERT_TRUE(baked.Write(file));
    const std::optional<ft::BakedNavMesh> read = ft::BakedNavMesh::Read(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->fingerprint, baked.fingerprint);
    EXPECT_EQ(read->data, baked.data);
  }
}

// The mark and the fingerprint take eight bytes each. The "another mark" case is long enough, so
// only its mark can rule it out.
TEST(BakedNavMesh, AFileThatIsNoBakedMeshReadsAsNone) {
  TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"the mark alone", "FTNAV001"},
      {"the mark and half a fingerprint", "FTNAV001abcd"},
      {"another mark", "FTNAV000abcdefgh mesh"},
      {"text", "{\"objects\": []}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.Path() / "Scene.navmesh";
    WriteBytes(file, c.bytes);
    EXPECT_FALSE(ft::BakedNavMesh::Read(file).has_value());
  }
  EXPECT_FALSE(ft::BakedNavMesh::Read(dir.Path() / "Missing.navmesh").has_value());
  // A folder exists but cannot be read as a file.
  EXPECT_FALSE(ft::BakedNavMesh::Read(dir.Path()).has_value());
}

}  // namespace
