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

}  // namespace
}  // namespace fttest
