// The people of the levels are solid: a child walking into a friend, a kid or the teacher stops
// at them as at a tree, and the car does too, where they once walked and drove through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "level/MainSceneHarness.hpp"
#include "platform/Input.hpp"
#include "platform/media/CharacterFigure.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {

using fttest::MainSceneHarness;

bool Under(const ft::GameObject* o, const ft::GameObject* top) {
  for (; o; o = o->Parent())
    if (o == top) return true;
  return false;
}

void Gather(ft::GameObject& o, std::vector<ft::GameObject*>& out) {
  out.push_back(&o);
  for (ft::GameObject* child : o.Children()) Gather(*child, out);
}

// The solid collider of a person that meets a mover of this layer and mask: on the figure's own
// object, or on the character whose model the figure is.
const ft::Collider* Body(const ft::GameObject& figure, const ft::Collider& mover) {
  for (const ft::GameObject* o : {&figure, static_cast<const ft::GameObject*>(figure.Parent())}) {
    if (!o) continue;
    for (const ft::Collider* c : o->GetAll<ft::Collider>())
      if (!c->isTrigger && c->IsEnabled() &&
          ft::PhysicsWorld::LayersMeet(mover.layer, mover.mask, c->layer, c->mask))
        return c;
  }
  return nullptr;
}

class EveryPerson : public testing::TestWithParam<int> {};

// Everyone of the level who stands or sits about, shown now or later in the story, has a body
// the walker and the car meet; only those riding in the car have none (the car carries them).
TEST_P(EveryPerson, HasABodyTheWalkerAndTheCarMeet) {
  MainSceneHarness h(GetParam());
  ASSERT_TRUE(h.loaded);
  const ft::Collider* walker = h.Player().Get<ft::CapsuleCollider>();
  const ft::Collider* car = h.Car().Get<ft::Collider>();
  ASSERT_TRUE(walker && car);
  std::vector<ft::GameObject*> level;
  Gather(h.Object("Levels/Level" + std::to_string(GetParam())), level);
  for (const ft::GameObject* o : level) {
    if (!o->Get<ft::CharacterFigure>() || Under(o, &h.Car())) continue;
    EXPECT_NE(Body(*o, *walker), nullptr) << o->name << " is walked through";
    EXPECT_NE(Body(*o, *car), nullptr) << o->name << " is driven through";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryPerson, testing::Range(0, 10));

struct PersonCase {
  const char* name;
  int level;
  const char* path;
  const char* shownBy;  // the story's group that shows the person, or null
};

class WalkingIntoAPerson : public testing::TestWithParam<PersonCase> {};

// The walker comes at the person from each side that is open and walks on into them: it stops
// with its capsule (0.4 m) against theirs (0.3 m), never inside them.
TEST_P(WalkingIntoAPerson, StopsAtTheirBody) {
  const PersonCase& c = GetParam();
  MainSceneHarness h(c.level);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  h.Frames(2);
  if (c.shownBy) h.Object(c.shownBy).SetActive(true);
  h.Frames(2);
  ft::GameObject& person = h.Object(c.path);
  ft::GameObject& player = h.Player();
  ft::Input& input = h.engine.GetInput();
  auto apart = [&] {
    const ft::Vec3 d = person.transform().Position() - player.transform().Position();
    return glm::length(ft::Vec2(d.x, d.z));
  };
  int approaches = 0;
  float closest = 1e9f;
  for (const ft::Vec3 side :
       {ft::Vec3(1, 0, 0), ft::Vec3(-1, 0, 0), ft::Vec3(0, 0, 1), ft::Vec3(0, 0, -1)}) {
    ft::Vec3 start = person.transform().Position() + side * 2.5f;
    start.y = 0.0f;
    if (!ft::physics::CapsuleFits(h.engine, start + ft::Vec3(0, 0.9f, 0), 0.4f, 1.8f)) continue;
    player.transform().SetPosition(start);
    player.transform().LookAt(start - side);
    h.Frames(4);
    input.SetAxis(ft::input::kVertical, 1.0f);
    float nearest = 1e9f;
    for (int frame = 0; frame < fttest::kFramesPerSecond; ++frame) {
      h.Frames(1);
      nearest = std::min(nearest, apart());
    }
    input.SetAxis(ft::input::kVertical, 0.0f);
    h.Frames(4);
    ++approaches;
    closest = std::min(closest, nearest);
    EXPECT_GT(nearest, 0.6f) << "from the side " << side.x << ", " << side.z;
  }
  ASSERT_GT(approaches, 0) << "no open side to come from";
  EXPECT_LT(closest, 1.0f) << "something else stopped the walker first on every side";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WalkingIntoAPerson,
    testing::Values(
        PersonCase{"FriendOnTheCloth", 3, "Levels/Level3/Level3Story/FriendsOnCloth/Friend1",
                   "Levels/Level3/Level3Story/FriendsOnCloth"},
        PersonCase{"HurtFriend", 5, "Levels/Level5/Level5Story/HurtFriend", nullptr},
        PersonCase{"Teacher", 5, "Levels/Level5/Level5Story/TeacherAtTheTables", nullptr},
        PersonCase{"KidInTheRain", 6, "Levels/Level6/Level6Story/KidIdle0", nullptr},
        PersonCase{"NeighbourAtTheGate", 7, "Levels/Level7/Level7Story/AtTheGate/Neighbour",
                   nullptr},
        PersonCase{"KidFollowing", 8, "Levels/Level8/Level8Garden/Kid0", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
