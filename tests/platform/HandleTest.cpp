#include <gtest/gtest.h>

#include "Recorder.hpp"

namespace fttest {
namespace {

class HandleTest : public EngineTest {};

TEST_F(HandleTest, HandlesReadEmptyOnceTheTargetIsRemovedAndNeverResolveToANewOccupant) {
  ft::World& world = engine.GetWorld();
  ft::GameObject& first = world.CreateObject("First");
  Recorder& firstRecorder = first.Add<Recorder>();
  const ft::ObjectRef object(&first);
  const ft::Ref<Recorder> component(&firstRecorder);
  const ft::Handle oldHandle = first.GetHandle();
  ASSERT_EQ(object.Get(), &first);
  ASSERT_EQ(component.Get(), &firstRecorder);

  engine.Destroy(first);
  EXPECT_TRUE(object);  // until the end of the frame
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);

  // The freed slots are reused by the next object and component.
  ft::GameObject& second = world.CreateObject("Second");
  Recorder& secondRecorder = second.Add<Recorder>();
  EXPECT_EQ(second.GetHandle().slot, oldHandle.slot);
  EXPECT_EQ(secondRecorder.GetHandle().slot, component.GetHandle().slot);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_EQ(ft::ObjectRef(&second).Get(), &second);
  EXPECT_FALSE(ft::ObjectRef() == ft::ObjectRef(&second));
}

TEST_F(HandleTest, ReferencesResolveWhileTheWorldGrowsPastItsSlots) {
  ft::World& world = engine.GetWorld();
  ft::GameObject& first = world.CreateObject("First");
  const ft::ObjectRef object(&first);
  const ft::Ref<Recorder> component(&first.Add<Recorder>());
  // Enough objects and components to move the world's slot lists more than once.
  std::vector<ft::Ref<Recorder>> later;
  for (int i = 0; i < 3000; ++i)
    later.emplace_back(&world.CreateObject("O" + std::to_string(i)).Add<Recorder>());
  EXPECT_EQ(object.Get(), &first);
  EXPECT_EQ(component.Get(), first.Get<Recorder>());
  EXPECT_EQ(&later.back()->gameObject(), world.FindPath("O2999"));
}

TEST_F(HandleTest, AuthoredReferencesEmptyWhenTheirTargetGoes) {
  Load(R"({"objects":[
    {"name":"A","components":[{"type":"Recorder","target":"B","peer":"B","others":["B","A"]}]},
    {"name":"B","components":[{"type":"Recorder"}]}]})");
  Recorder& a = RecorderAt("A");
  engine.Destroy(Find("B"));
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(a.target);
  EXPECT_FALSE(a.peer);
  EXPECT_FALSE(a.others[0]);
  EXPECT_EQ(a.others[1].Get(), &Find("A"));
}

TEST_F(HandleTest, EmptyHandlesResolveToNothing) {
  EXPECT_FALSE(ft::ObjectRef());
  EXPECT_FALSE(ft::Ref<Recorder>());
  EXPECT_FALSE(ft::ObjectRef(ft::Handle{12345, 7}));
  EXPECT_TRUE(ft::Handle{}.IsNull());
}

// A class-wide single instance keeps its handle from one engine to the next (tests run many).
TEST(HandleAcrossEngines, AHandleFromAnEarlierWorldNeverResolvesInALaterOne) {
  ft::Handle objectHandle;
  ft::Handle componentHandle;
  {
    ft::Engine first;
    ASSERT_TRUE(first.LoadSceneFromText(
        R"({"objects":[{"name":"A","components":[{"type":"Recorder"}]}]})"));
    objectHandle = first.GetWorld().FindPath("A")->GetHandle();
    componentHandle = first.GetWorld().FindPath("A")->Get<Recorder>()->GetHandle();
  }
  ft::Engine second;
  ASSERT_TRUE(
      second.LoadSceneFromText(R"({"objects":[{"name":"A","components":[{"type":"Recorder"}]}]})"));
  EXPECT_EQ(second.GetWorld().FindPath("A")->GetHandle().slot, objectHandle.slot);
  EXPECT_FALSE(ft::ObjectRef(objectHandle));
  EXPECT_FALSE(ft::Ref<Recorder>(componentHandle));
}

// Two engines live at once, as a test or a tool may hold them: each world resolves only its own
// handles, though their slots are the same numbers, and each engine keeps its own clock.
TEST(TwoEngines, EachResolvesItsOwnHandlesAndAdvancesItsOwnClock) {
  constexpr const char* kScene = R"({"objects":[{"name":"A","components":[{"type":"Recorder"}]}]})";
  ft::Engine left;
  ft::Engine right;
  ASSERT_TRUE(left.LoadSceneFromText(kScene));
  ASSERT_TRUE(right.LoadSceneFromText(kScene));
  ft::GameObject& leftObject = *left.GetWorld().FindPath("A");
  ft::GameObject& rightObject = *right.GetWorld().FindPath("A");
  Recorder& leftRecorder = *leftObject.Get<Recorder>();
  Recorder& rightRecorder = *rightObject.Get<Recorder>();
  ASSERT_EQ(leftObject.GetHandle().slot, rightObject.GetHandle().slot);
  ASSERT_EQ(leftRecorder.GetHandle().slot, rightRecorder.GetHandle().slot);

  EXPECT_EQ(ft::ObjectRef(&leftObject).Get(), &leftObject);
  EXPECT_EQ(ft::Ref<Recorder>(&rightRecorder).Get(), &rightRecorder);
  EXPECT_EQ(right.GetWorld().Resolve(leftObject.GetHandle()), nullptr);
  EXPECT_EQ(left.GetWorld().ResolveComponent(rightRecorder.GetHandle()), nullptr);
  EXPECT_EQ(&leftRecorder.GetEngine(), &left);
  EXPECT_EQ(&rightRecorder.GetEngine(), &right);

  leftRecorder.Invoke("Mark", 0.25f);
  rightRecorder.Invoke("Mark", 0.25f);
  for (int i = 0; i < 4; ++i) left.Frame(0.125f);
  right.Frame(0.125f);
  EXPECT_DOUBLE_EQ(left.Time(), 0.5);
  EXPECT_DOUBLE_EQ(right.Time(), 0.125);
  EXPECT_EQ(leftRecorder.marks, 1);
  EXPECT_EQ(rightRecorder.marks, 0);
  right.Frame(0.125f);
  EXPECT_EQ(rightRecorder.marks, 1);

  // Removing the left object leaves the right one, in the same slot of the other world, alone.
  const ft::Ref<Recorder> removed(&leftRecorder);
  left.Destroy(leftObject);
  left.Frame(0.125f);
  EXPECT_FALSE(removed);
  EXPECT_EQ(right.GetWorld().FindPath("A"), &rightObject);
  EXPECT_EQ(ft::Ref<Recorder>(rightRecorder.GetHandle()).Get(), &rightRecorder);
}

}  // namespace
}  // namespace fttest
