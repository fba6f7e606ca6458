#include <gtest/gtest.h>

#include "platform/Engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

struct LifetimeCase {
  const char* time;
  int framesAlive;  // frames at whose end the object is still there
};
// At 60 frames a second 3 s end within frame 180 (game time is summed in floats).
const LifetimeCase kLifetimes[] = {{"0", 0}, {"0.5", 29}, {"3", 179}};

TEST(DestroyItSelf, RemovesItsObjectItsTimeAfterItFirstComesToLife) {
  for (const LifetimeCase& c : kLifetimes) {
    SCOPED_TRACE(std::string("Time ") + c.time);
    ft::Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(std::string(R"({"objects":[{"name":"Puff","components":[
        {"type":"DestroyItSelf","Time":)") +
                                         c.time + "}]}]}"));
    // Held from the start: a removal already requested still leaves the object until the end of
    // a frame.
    const ft::ObjectRef puff(engine.GetWorld().Roots().back());
    ASSERT_EQ(puff->name, "Puff");
    for (int frame = 0; frame < c.framesAlive; ++frame) engine.Frame(kFrame);
    EXPECT_TRUE(puff);
    for (int frame = 0; frame < 2; ++frame) engine.Frame(kFrame);
    EXPECT_FALSE(puff);
  }
}

TEST(DestroyItSelf, AnInactiveObjectWaitsUntilItIsFirstActivated) {
  ft::Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(R"({"objects":[{"name":"Puff","active":false,
      "components":[{"type":"DestroyItSelf","Time":0.1}]}]})"));
  for (int frame = 0; frame < 30; ++frame) engine.Frame(kFrame);
  ft::GameObject& puff = *engine.GetWorld().FindPath("Puff");
  puff.SetActive(true);
  for (int frame = 0; frame < 5; ++frame) engine.Frame(kFrame);
  EXPECT_NE(engine.GetWorld().FindPath("Puff"), nullptr);
  for (int frame = 0; frame < 3; ++frame) engine.Frame(kFrame);
  EXPECT_EQ(engine.GetWorld().FindPath("Puff"), nullptr);
}

}  // namespace
