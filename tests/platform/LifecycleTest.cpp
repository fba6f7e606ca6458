/*
 * Checks when component hooks run, how often and in what order, and what the searches over the
 * world and its objects find. Recorders log their hooks to the shared Events() list, and the tests
 * load a small scene, act on it and compare the list. Awake and OnEnable run inside the load or
 * activation call, Start waits for the next frame, and removal waits for the end of a frame. Two
 * helper components act from their own Awake, where the scene is still being woken.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "platform/physics/Collider.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;

// Looks around the scene from its awake: children and other roots must already be active.
class AwakeProbe : public ft::Component {
 public:
  bool sawChild = false;
  bool sawOtherRoot = false;
  void Awake() override {
    // This search skips inactive objects, so a result shows that the child is already active. In
    // the test's scene the EarlyStarter sits in a later root, so finding it shows that the scene
    // was activated as a whole before the first Awake.
    sawChild = gameObject().GetInChildren<Recorder>() != nullptr;
    sawOtherRoot = GetEngine().GetWorld().FindFirst<EarlyStarter>() != nullptr;
  }
  static void Bind(ft::Binder<AwakeProbe>&) {}
};
FT_REGISTER_COMPONENT(AwakeProbe);

// Adds a recorder to its own object from its awake, as a controller adding its collider does.
class SelfExtender : public ft::Component {
 public:
  // The object's component list grows while its components are being woken, so the waking code
  // must cope with the list moving and must not wake the new recorder twice.
  void Awake() override { gameObject().Add<Recorder>(); }
  static void Bind(ft::Binder<SelfExtender>&) {}
};
FT_REGISTER_COMPONENT(SelfExtender);

class LifecycleTest : public EngineTest {
 protected:
  // The objects the world's search by the collider base class finds, in its order.
  std::vector<std::string> ColliderOwners() {
    std::vector<std::string> names;
    // Colliders are asked for by base class, so spheres, boxes and capsules come back in one list,
    // without those on inactive objects.
    for (const ft::Collider* c : engine.GetWorld().FindAll<ft::Collider>())
      names.push_back(c->gameObject().name);
    return names;
  }
};

TEST_F(LifecycleTest, ComponentAddedFromAnAwakeWakesOnce) {
  // Four authored components fill the list's storage, so the one added has to move it.
  Load(R"({"objects":[{"name":"A","components":[{"type":"SelfExtender"},{"type":"Recorder"},
    {"type":"Recorder"},{"type":"Recorder"}]}]})");
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Find("A").Components().size(), 5u);
  std::size_t addedEnables = 0;
  // Recorders without an authored label log as "r", so the authored and the added ones are counted
  // together.
  for (const std::string& e : Events())
    if (e == "r:OnEnable") ++addedEnables;
  EXPECT_EQ(addedEnables, 4u);  // the three authored and the added one, each once
  EXPECT_EQ(LabelsOf("Start").size(), 4u);
}

TEST_F(LifecycleTest, SceneLoadWakesActiveObjectsAndStartsThemInTheFirstFrame) {
  Load(R"({"objects":[
    {"name":"A","components":[{"type":"Recorder","label":"a"}],
     "children":[{"name":"Sleeper","active":false,"components":[{"type":"Recorder","label":"s"}]}]},
    {"name":"Off","components":[{"type":"Recorder","label":"off","enabled":false}]}]})");
  // The inactive Sleeper gets no hook at all, while the disabled recorder on an active object is
  // woken but not enabled.
  EXPECT_THAT(Events(), ElementsAre("a:Awake", "a:OnEnable", "off:Awake"));
  Events().clear();
  engine.Frame(1.0f / 60);
  EXPECT_THAT(Events(), ElementsAre("a:Start"));
  Events().clear();
  // More frames must not repeat the start. Updates do not show here because recordFrames is not
  // set.
  Frames(3);
  EXPECT_TRUE(Events().empty());
}

TEST_F(LifecycleTest, AwakeSeesTheWholeSceneActive) {
  Load(R"({"objects":[
    {"name":"Probe","components":[{"type":"AwakeProbe"}],
     "children":[{"name":"Child","components":[{"type":"Recorder"}]}]},
    {"name":"Later","components":[{"type":"EarlyStarter"}]}]})");
  const AwakeProbe* probe = Find("Probe").Get<AwakeProbe>();
  EXPECT_TRUE(probe->sawChild);
  EXPECT_TRUE(probe->sawOtherRoot);
}

TEST_F(LifecycleTest, ObjectAuthoredInactiveWakesInsideTheActivationCall) {
  // The children are authored before the components, yet the panel's own hooks are expected ahead
  // of those of the child.
  Load(R"({"objects":[{"name":"Panel","active":false,
    "children":[{"name":"Inner","components":[{"type":"Recorder","label":"inner"}]}],
    "components":[{"type":"Recorder","label":"panel"}]}]})");
  Frames(2);
  EXPECT_TRUE(Events().empty());
  ft::GameObject& panel = Find("Panel");
  EXPECT_FALSE(panel.ActiveInHierarchy());
  EXPECT_FALSE(panel.Child(0)->ActiveInHierarchy());
  // Inner's own flag is set although its parent keeps it inactive, so activating the panel alone
  // is enough to wake it.
  EXPECT_TRUE(panel.Child(0)->ActiveSelf());

  panel.SetActive(true);
  EXPECT_THAT(Events(),
              ElementsAre("panel:Awake", "panel:OnEnable", "inner:Awake", "inner:OnEnable"));
  Events().clear();
  engine.Frame(1.0f / 60);
  EXPECT_THAT(Events(), ElementsAre("panel:Start", "inner:Start"));
  Events().clear();

  // Later activations enable again but never wake or start twice.
  panel.SetActive(false);
  // Both objects have already woken and started, so this adds OnEnable and nothing else, in the
  // same parent-first order.
  panel.SetActive(true);
  engine.Frame(1.0f / 60);
  EXPECT_THAT(Events(), ElementsAre("panel:OnDisable", "inner:OnDisable", "panel:OnEnable",
                                    "inner:OnEnable"));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButStartsAndUpdatesOnlyOnceEnabled) {
  Load(R"({"objects":[{"name":"A","components":[
    {"type":"Recorder","label":"a","enabled":false,"recordFrames":true}]}]})");
  Recorder& a = RecorderAt("A");
  // The disabled recorder is awake, but three frames pass without a start or an update.
  Frames(3, 0.02f);
  EXPECT_THAT(Events(), ElementsAre("a:Awake"));
  Events().clear();
  a.SetEnabled(true);
  EXPECT_THAT(Events(), ElementsAre("a:OnEnable"));
  Events().clear();
  // The pending start runs ahead of the fixed step. A frame of 0.02 s holds exactly one step,
  // hence a single FixedUpdate.
  engine.Frame(0.02f);
  EXPECT_THAT(Events(), ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
  Events().clear();
  a.SetEnabled(false);
  engine.Frame(0.02f);
  EXPECT_THAT(Events(), ElementsAre("a:OnDisable"));
}

TEST_F(LifecycleTest, EnabledAgainBeforeItsStartPhaseStartsOnce) {
  Load(R"({"objects":[{"name":"A","components":[{"type":"Recorder","label":"a"}]}]})");
  Recorder& a = RecorderAt("A");
  for (int i = 0; i < 3; ++i) {
    a.SetEnabled(false);
    a.SetEnabled(true);
  }
  Find("A").SetActive(false);
  Find("A").SetActive(true);
  Frames(2);
  EXPECT_EQ(LabelsOf("Start").size(), 1u);
  // One enable from the load, three from the loop and one from the reactivation make five, while
  // the start that was still pending runs once.
  EXPECT_EQ(LabelsOf("OnEnable").size(), 5u);
}

TEST_F(LifecycleTest, UpdatesRunOnlyWhileTheObjectIsActiveInTheHierarchy) {
  Load(R"({"objects":[{"name":"Root","children":[
    {"name":"Leaf","components":[{"type":"Recorder","label":"leaf","recordFrames":true}]}]}]})");
  engine.Frame(0.02f);
  Events().clear();
  Find("Root").SetActive(false);
  // Leaf is not deactivated itself, but with its root inactive it gets no updates in either frame.
  Frames(2, 0.02f);
  EXPECT_THAT(Events(), ElementsAre("leaf:OnDisable"));
  EXPECT_FALSE(Find("Root/Leaf").ActiveInHierarchy());
  Events().clear();
  Find("Root").SetActive(true);
  engine.Frame(0.02f);
  // Coming back enables Leaf again and resumes its updates, with no second Awake or Start.
  EXPECT_THAT(Events(),
              ElementsAre("leaf:OnEnable", "leaf:FixedUpdate", "leaf:Update", "leaf:LateUpdate"));
}

TEST_F(LifecycleTest, StartOrderRunsLowerOrdersFirstWithinAStartPhase) {
  Load(R"({"objects":[
    {"name":"A","components":[{"type":"Recorder","label":"a"}]},
    {"name":"B","components":[{"type":"EarlyStarter","label":"b"}]},
    {"name":"C","components":[{"type":"Recorder","label":"c"}]}]})");
  Events().clear();
  engine.Frame(1.0f / 60);
  // B starts first although it stands second in the scene. A and C, which share a class and so an
  // order, keep their scene order.
  EXPECT_THAT(LabelsOf("Start"), ElementsAre("b", "a", "c"));
}

TEST_F(LifecycleTest, RemovalRunsDisableAndDestroyHooksAtTheEndOfTheFrameWithChildren) {
  Load(R"({"objects":[{"name":"P","components":[{"type":"Recorder","label":"p"}],
    "children":[{"name":"C","components":[{"type":"Recorder","label":"c"}]},
                {"name":"Asleep","active":false,"components":[{"type":"Recorder","label":"z"}]}]}]})");
  engine.Frame(1.0f / 60);
  Events().clear();
  // References are used here because they can still be asked after the objects are gone, when a
  // plain pointer would dangle.
  ft::ObjectRef parent(&Find("P"));
  ft::ObjectRef child(&Find("P/C"));
  engine.Destroy(*parent);
  // The asking code runs on: nothing is removed yet.
  EXPECT_TRUE(parent);
  EXPECT_TRUE(Events().empty());
  engine.Frame(1.0f / 60);
  // The object that never woke gets no hooks.
  EXPECT_THAT(Events(), ElementsAre("p:OnDisable", "p:OnDestroy", "c:OnDisable", "c:OnDestroy"));
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  // A count of zero shows that Asleep was removed too, although it left no entry in the list.
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ChildAddedToAnObjectBeingRemovedGoesWithIt) {
  Load(R"({"objects":[{"name":"P"}]})");
  ft::GameObject& parent = Find("P");
  engine.Destroy(parent);
  // The child is created after its parent was marked, so removal has to take in the children
  // present at the end of the frame, not those present at the Destroy call.
  ft::GameObject& late = engine.GetWorld().CreateObject("Late", &parent);
  late.Add<Recorder>().label = "late";
  engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 0u);
  EXPECT_EQ(engine.GetWorld().FindFirst<Recorder>(), nullptr);
  engine.Frame(1.0f / 60);  // the update loop must not reach the freed component
}

TEST_F(LifecycleTest, SceneWideAndChildSearchesSeeOnlyActiveObjects) {
  Load(R"({"objects":[
    {"name":"Hidden","active":false,"components":[{"type":"Recorder","label":"hidden"}]},
    {"name":"Shown","children":[{"name":"Deep","children":[
      {"name":"Leaf","components":[{"type":"Recorder","label":"leaf"}]}]}]}]})");
  ft::World& world = engine.GetWorld();
  // Checked with an assert because the next line dereferences the result.
  ASSERT_NE(world.FindFirst<Recorder>(), nullptr);
  EXPECT_EQ(world.FindFirst<Recorder>()->label, "leaf");
  EXPECT_EQ(world.FindAll<Recorder>().size(), 1u);
  EXPECT_EQ(Find("Shown").GetInChildren<Recorder>()->label, "leaf");
  EXPECT_EQ(Find("Hidden").GetInChildren<Recorder>(), nullptr);
  // Passing true includes inactive objects, and the search covers the object itself as well as its
  // children.
  EXPECT_EQ(Find("Hidden").GetInChildren<Recorder>(true)->label, "hidden");
  EXPECT_EQ(Find("Shown").Child(0)->Child(0), &Find("Shown/Deep/Leaf"));
  // An index past the last child gives null instead of failing.
  EXPECT_EQ(Find("Shown").Child(1), nullptr);
  // Leaf's own flag is untouched, but an inactive ancestor is enough to hide it from the search.
  Find("Shown/Deep").SetActive(false);
  EXPECT_EQ(world.FindFirst<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, AnUpwardSearchFindsTheNearestOfTheObjectAndItsAncestors) {
  Load(R"({"objects":[{"name":"Top","components":[{"type":"Recorder","label":"top"}],"children":[
    {"name":"Mid","components":[{"type":"Recorder","label":"mid"}],"children":[{"name":"Leaf"}]}]},
    {"name":"Bare","children":[{"name":"Leaf"}]}]})");
  EXPECT_EQ(Find("Top/Mid/Leaf").GetInParent<Recorder>()->label, "mid");
  // The search begins at the object itself, so Mid finds its own recorder and not the one on Top.
  EXPECT_EQ(Find("Top/Mid").GetInParent<Recorder>()->label, "mid");
  EXPECT_EQ(Find("Top").GetInParent<Recorder>()->label, "top");
  // With no recorder on the object or above it, the result is null.
  EXPECT_EQ(Find("Bare/Leaf").GetInParent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, SearchesByABaseClassFindEveryKindInCreationOrder) {
  Load(R"({"objects":[
    {"name":"A","components":[{"type":"SphereCollider"}]},
    {"name":"B","components":[{"type":"Recorder"},{"type":"BoxCollider"}]},
    {"name":"C","components":[{"type":"SphereCollider"}]},
    {"name":"D","active":false,"components":[{"type":"BoxCollider"}]}]})");
  ft::World& world = engine.GetWorld();
  // The box on B comes between two spheres, so the list follows creation order and is not grouped
  // by class. D is inactive and left out.
  EXPECT_THAT(ColliderOwners(), ElementsAre("A", "B", "C"));
  EXPECT_EQ(&world.FindFirst<ft::Collider>()->gameObject(), &Find("A"));
  // The lookup by base class returns the same component as the lookup by exact class, past the
  // recorder that comes before it.
  EXPECT_EQ(Find("B").Get<ft::Collider>(), Find("B").Get<ft::BoxCollider>());
  EXPECT_EQ(Find("B").Get<ft::SphereCollider>(), nullptr);
  engine.Destroy(Find("A"));
  engine.Frame(1.0f / 60);
  // With A gone, the first collider is the box on B, although a sphere still exists on C.
  EXPECT_EQ(&world.FindFirst<ft::Collider>()->gameObject(), &Find("B"));
  EXPECT_THAT(ColliderOwners(), ElementsAre("B", "C"));
}

TEST_F(LifecycleTest, SearchesFindKindsThatArriveOrComeBackAfterTheyWereMade) {
  Load(R"({"objects":[{"name":"A","components":[{"type":"SphereCollider"}]}]})");
  ft::World& world = engine.GetWorld();
  // This search has to run before the capsule is added, so that the capsule is a new kind to a
  // search already made.
  EXPECT_THAT(ColliderOwners(), ElementsAre("A"));
  // A kind the scene did not have when the search was first made.
  world.CreateObject("B").Add<ft::CapsuleCollider>();
  EXPECT_THAT(ColliderOwners(), ElementsAre("A", "B"));
  // The last of a kind goes, then one of it comes back.
  engine.Destroy(Find("A"));
  // The sphere on A leaves at the end of this frame, and until C is created the world holds no
  // sphere.
  engine.Frame(1.0f / 60);
  EXPECT_THAT(ColliderOwners(), ElementsAre("B"));
  world.CreateObject("C").Add<ft::SphereCollider>();
  // C comes after B because it was created later, even though the world knew spheres before
  // capsules.
  EXPECT_THAT(ColliderOwners(), ElementsAre("B", "C"));
  EXPECT_EQ(&world.FindFirst<ft::Collider>()->gameObject(), &Find("B"));
  EXPECT_EQ(&world.FindFirst<ft::SphereCollider>()->gameObject(), &Find("C"));
}

}  // namespace
}  // namespace fttest
