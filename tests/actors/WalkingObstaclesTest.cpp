// Walking in the real town as a child does: a flower bed is no wall, walked over or jumped, and
// nothing a walker bumps into is invisible.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/MainSceneHarness.hpp"
#include "platform/Input.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "platform/media/MeshRenderer.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {

using fttest::MainSceneHarness;

// Level 8's west flower bed: 5 m wide, 2.5 m deep and 0.3 m high (a step), centred at (-92, 77).
constexpr ft::Vec3 kBeforeTheBed{-92.0f, 0.0f, 73.5f};
constexpr float kBedFarSide = 78.25f;
constexpr float kBedTop = 0.3f;

struct BedCase {
  const char* name;
  bool jump;
  float highest;  // the walker's feet get at least this high on the way
};

class FlowerBed : public testing::TestWithParam<BedCase> {};

TEST_P(FlowerBed, IsCrossedWalkingOrJumping) {
  MainSceneHarness h(8);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Frames(2);
  ft::GameObject& player = h.Player();
  player.transform().SetPositionAndRotation(kBeforeTheBed, ft::Quat(1, 0, 0, 0));
  h.Seconds(0.5);
  ft::Input& input = h.engine.GetInput();
  input.SetAxis(ft::input::kVertical, 1.0f);
  h.Seconds(0.3);  // a metre or two from the bed's edge
  if (GetParam().jump) input.SetButton(ft::input::kJump, true);
  float highest = 0.0f;
  for (int frame = 0; frame < 2 * fttest::kFramesPerSecond; ++frame) {
    h.Frames(1);
    input.SetButton(ft::input::kJump, false);
    highest = std::max(highest, player.transform().Position().y);
  }
  EXPECT_GT(player.transform().Position().z, kBedFarSide) << "beyond the bed";
  EXPECT_GE(highest, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Level8, FlowerBed,
                         testing::Values(BedCase{"WalkedOver", false, kBedTop - 0.05f},
                                         BedCase{"JumpedOver", true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever stops a walker is drawn: a solid collider stands on an object that is drawn itself
// or through its children, or is a character.
bool Drawn(const ft::GameObject& o) {
  if (o.Get<ft::MeshRenderer>() || o.Get<ft::CharacterFigure>()) return true;
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (Drawn(*o.Child(i))) return true;
  return false;
}

class NothingInvisible : public testing::TestWithParam<int> {};

TEST_P(NothingInvisible, BlocksAWalker) {
  MainSceneHarness h(GetParam());
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Frames(2);
  const ft::Collider* walker = h.Player().Get<ft::CapsuleCollider>();
  ASSERT_NE(walker, nullptr);
  for (const ft::Collider* c : h.engine.GetWorld().FindAll<ft::Collider>()) {
    if (c->isTrigger || !c->InWorld() || c == walker) continue;
    if (!ft::PhysicsWorld::LayersMeet(walker->layer, walker->mask, c->layer, c->mask)) continue;
    EXPECT_TRUE(Drawn(c->gameObject())) << c->gameObject().name << " blocks unseen";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, NothingInvisible, testing::Range(0, 10));

}  // namespace
