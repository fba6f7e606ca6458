/*
 * Checks that lookups by path stay correct while the hierarchy changes. Each case starts from root
 * A with child C and root B, looks paths up once, applies one change and then looks up the paths
 * that must resolve and those that must not.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Recorder.hpp"

namespace fttest {
namespace {

// A lookup by path sees the hierarchy as it is after every kind of change, asked before and
// after the change alike (the roots are listed once and kept until the hierarchy changes).
struct HierarchyChange {
  const char* what;
  // Applies the change and may remove a and b, so the test uses paths alone after calling it.
  void (*change)(ft::Engine& engine, ft::GameObject& a, ft::GameObject& b);
  std::vector<const char*> found;
  std::vector<const char*> missing;
};

class FindPathTest : public EngineTest, public ::testing::WithParamInterface<HierarchyChange> {};

TEST_P(FindPathTest, APathFollowsTheHierarchyAsItChanges) {
  const HierarchyChange& c = GetParam();
  ft::World& world = engine.GetWorld();
  ft::GameObject& a = world.CreateObject("A");
  ft::GameObject& b = world.CreateObject("B");
  world.CreateObject("C", &a);
  // These lookups must come before the change: they make the world list its roots, so a list that
  // is not renewed would give wrong answers below.
  ASSERT_EQ(world.FindPath("A/C"), a.FindChild("C"));
  ASSERT_EQ(world.FindPath("B"), &b);

  c.change(engine, a, b);
  for (const char* path : c.found)
    EXPECT_NE(world.FindPath(path), nullptr) << c.what << ": " << path;
  for (const char* path : c.missing)
    EXPECT_EQ(world.FindPath(path), nullptr) << c.what << ": " << path;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FindPathTest,
    ::testing::Values(
        HierarchyChange{
            "a new root",
            [](ft::Engine& e, ft::GameObject&, ft::GameObject&) { e.GetWorld().CreateObject("D"); },
            {"A", "A/C", "B", "D"},
            {}},
        HierarchyChange{"a root moved under another",
                        [](ft::Engine&, ft::GameObject& a, ft::GameObject& b) { b.SetParent(&a); },
                        {"A/B", "A/C"},
                        {"B"}},
        HierarchyChange{"a child lifted to the root",
                        [](ft::Engine& e, ft::GameObject& a, ft::GameObject&) {
                          // Keeping C across scene loads takes it out from under A, so it is found
                          // as "C" and no longer as "A/C".
                          e.DontDestroyOnLoad(*a.FindChild("C"));
                        },
                        {"A", "B", "C"},
                        {"A/C"}},
        HierarchyChange{"a root removed",
                        [](ft::Engine& e, ft::GameObject& a, ft::GameObject&) {
                          // Destroy only marks the object, and the frame that follows removes it
                          // together with C.
                          e.Destroy(a);
                          e.Frame(1.0f / 60);
                        },
                        {"B"},
                        {"A", "A/C"}},
        HierarchyChange{"a scene loaded",
                        [](ft::Engine& e, ft::GameObject&, ft::GameObject&) {
                          // A failed ASSERT_TRUE returns from this lambda only, so the path checks
                          // in the test body still run.
                          ASSERT_TRUE(e.LoadSceneFromText(
                              R"({"objects":[{"name":"E","children":[{"name":"F"}]}]})"));
                        },
                        {"E", "E/F"},
                        {"A", "B"}}),
    [](const auto& info) {
      // Test names may not hold spaces, so "a new root" becomes "anewroot". Descriptions must
      // still differ once stripped. The cast is needed because isalnum is undefined for negative
      // char values.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
}  // namespace fttest
