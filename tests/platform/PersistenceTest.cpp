/*
 * Checks that an object passed to DontDestroyOnLoad outlives scene loads while the rest of its
 * scene is torn down. Keeper marks its own object in Awake, or destroys it when the world already
 * holds another Keeper, and writes its choice to the shared event list. The tests load scenes
 * through the fixture, then compare that list, object addresses and world lookups.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;

// A single instance kept across scene loads: the first one survives, later ones remove
// themselves in their awake.
class Keeper : public ft::Component {
 public:
  std::string label = "keeper";
  void Awake() override {
    ft::Engine& e = GetEngine();
    for (Keeper* other : e.GetWorld().FindAll<Keeper>())
      if (other != this) {
        Record(label, "Duplicate");
        e.Destroy(gameObject());
        // Without this return the duplicate would go on to be marked as surviving too.
        return;
      }
    e.DontDestroyOnLoad(gameObject());
    Record(label, "Kept");
  }
  static void Bind(ft::Binder<Keeper>& b) { b.Field("label", &Keeper::label); }
};
FT_REGISTER_COMPONENT(Keeper);

class PersistenceTest : public EngineTest {
 protected:
  void SetUp() override {
    WriteScene("Menu.json", R"({"objects":[
      {"name":"Music","components":[{"type":"Keeper","label":"menu"},{"type":"Recorder","label":"music"}]},
      {"name":"Title","components":[{"type":"Recorder","label":"title"}]}]})");
    WriteScene("Level.json", R"({"objects":[
      {"name":"Music","components":[{"type":"Keeper","label":"level"}]},
      {"name":"Ground","components":[{"type":"Recorder","label":"ground"}]}]})");
  }
};

TEST_F(PersistenceTest, MarkedObjectSurvivesLoadsAndLaterScenesSeeIt) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  engine.Frame(1.0f / 60);
  const ft::ObjectRef music(&Find("Music"));
  Events().clear();

  engine.LoadScene("Level");
  engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.CurrentScene(), "Level");
  // ElementsAre matches the whole list, so the absence of any "music" line shows that the kept
  // object was neither disabled nor woken again. The old scene's teardown also has to come before
  // the first Awake of the new one.
  EXPECT_THAT(Events(), ElementsAre("title:OnDisable", "title:OnDestroy", "level:Duplicate",
                                    "ground:Awake", "ground:OnEnable"));
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(music);
  EXPECT_EQ(engine.GetWorld().FindAll<Keeper>().size(), 1u);
  // Both scenes name the object "Music", so the label tells the two instances apart.
  EXPECT_EQ(engine.GetWorld().FindFirst<Keeper>()->label, "menu");
  EXPECT_TRUE(engine.GetWorld().FindPath("Ground"));
  EXPECT_FALSE(engine.GetWorld().FindPath("Title"));

  // Back to the menu: the kept one is still the only one.
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(music);
  EXPECT_EQ(engine.GetWorld().FindAll<Keeper>().size(), 1u);
  EXPECT_FALSE(engine.GetWorld().FindPath("Ground"));
}

TEST_F(PersistenceTest, AChildMarkedToSurviveIsLiftedOutOfItsParent) {
  Load(R"({"objects":[{"name":"Holder","children":[
    {"name":"Kept","components":[{"type":"Recorder","label":"kept"}]}]}]})");
  ft::GameObject& kept = Find("Holder/Kept");
  engine.DontDestroyOnLoad(kept);
  EXPECT_EQ(kept.Parent(), nullptr);
  EXPECT_EQ(Find("Holder").ChildCount(), 0u);
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  // Equal addresses show that the same object is found at the root, not a copy of it.
  EXPECT_EQ(&Find("Kept"), &kept);
  EXPECT_FALSE(engine.GetWorld().FindPath("Holder"));
}

TEST_F(PersistenceTest, ChildOfAnInactiveParentWakesOnceLiftedOut) {
  Load(R"({"objects":[{"name":"Holder","active":false,"children":[
    {"name":"Kept","components":[{"type":"Recorder","label":"kept"}]}]}]})");
  ft::GameObject& kept = Find("Holder/Kept");
  EXPECT_TRUE(Events().empty());
  // Nothing woke under the inactive Holder. Lifting the object out makes it active in the
  // hierarchy, so Awake and OnEnable must run within this call, with no frame in between.
  engine.DontDestroyOnLoad(kept);
  EXPECT_TRUE(kept.ActiveInHierarchy());
  EXPECT_THAT(Events(), ElementsAre("kept:Awake", "kept:OnEnable"));
}

}  // namespace
}  // namespace fttest
