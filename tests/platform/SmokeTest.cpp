/*
 * Loads a two-object scene from JSON text into an Engine and steps it by hand, using a small
 * component whose counter shows which calls ran in which frame.
 */
#include <gtest/gtest.h>

#include "platform/Engine.hpp"

namespace ft {
class Counter : public Component {
 public:
  std::int32_t count = 0;
  float speed = 1.0f;
  std::vector<ObjectRef> others;
  Ref<Counter> peer;
  void Update() override { ++count; }
  void Bump() { count += 100; }
  static void Bind(Binder<Counter>& b) {
    b.Field("count", &Counter::count).Field("speed", &Counter::speed).Field("others", &Counter::others)
        .Field("peer", &Counter::peer).Operation("Bump", &Counter::Bump);
  }
};
FT_REGISTER_COMPONENT(Counter);

TEST(Smoke, LoadsAndUpdates) {
  Engine engine;
  // A names B in two ways: by object name in others and by "#b", B's id, in peer. A's count starts
  // at 2, so the first frame's Update makes it 3.
  ASSERT_TRUE(engine.LoadSceneFromText(R"({"objects":[
    {"name":"A","components":[{"type":"Counter","count":2,"others":["B"],"peer":"#b"}]},
    {"name":"B","id":"b","components":[{"type":"Counter"}]}]})"));
  engine.Frame(1.0f / 60);
  auto* a = engine.GetWorld().FindPath("A")->Get<Counter>();
  EXPECT_EQ(a->count, 3);
  EXPECT_EQ(a->others[0].Get(), engine.GetWorld().FindPath("B"));
  a->Invoke("Bump", 0.0f);
  engine.Frame(1.0f / 60);
  EXPECT_EQ(a->count, 104);  // requested between frames: runs in the next one
  engine.Frame(1.0f / 60);
  EXPECT_EQ(a->count, 105);
}
}  // namespace ft
