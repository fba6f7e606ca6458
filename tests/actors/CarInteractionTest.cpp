/*
 * Checks how the player changes between walking and driving, and what happens when the car reaches
 * a marker. Each test loads a level in a MainSceneHarness, confirms the info box and then steps
 * frames, so times are counted exactly. The CarEntry tests mostly call CarInteraction directly and
 * look at the scene through Driving, OnFoot and BesideTheCar. The CarMarkers tests share
 * MarkerRun, which hands a marker's collider to the car's Carrigger.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/Carrigger.hpp"
#include "level/MainSceneHarness.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/media/ParticleSystem.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/MiniMap.hpp"

namespace {

using fttest::kFramesPerSecond;
using fttest::MainSceneHarness;

// Not the plain negation of OnFoot: objects, cameras, controls, engine sound and minimap target
// must all have changed over, so a switch left halfway makes both helpers false.
bool Driving(MainSceneHarness& h) {
  GameManager& gm = h.Gm();
  return !h.Player().ActiveSelf() && !gm.MainCamera->gameObject().ActiveSelf() &&
         gm.CarCamera->ActiveSelf() && gm.CarCanvas->gameObject().ActiveSelf() &&
         !gm.Joystick->ActiveSelf() && !gm.TrackPad->ActiveSelf() &&
         !gm.CfppButtons[0]->ActiveSelf() && h.Car().Get<ft::AudioSource>()->IsEnabled() &&
         gm.MiniMap->Get<ft::MiniMap>()->Target() == &h.Car();
}

bool OnFoot(MainSceneHarness& h) {
  GameManager& gm = h.Gm();
  return h.Player().ActiveSelf() && gm.MainCamera->gameObject().ActiveSelf() &&
         !gm.CarCamera->ActiveSelf() && !gm.CarCanvas->gameObject().ActiveSelf() &&
         gm.Joystick->ActiveSelf() && gm.TrackPad->ActiveSelf() &&
         gm.CfppButtons[0]->ActiveSelf() && !h.Car().Get<ft::AudioSource>()->IsEnabled() &&
         gm.MiniMap->Get<ft::MiniMap>()->Target() == &h.Player();
}

// The player's offset from the car on its own flat axes: sideways to its right, then ahead.
ft::Vec2 BesideTheCar(MainSceneHarness& h) {
  const ft::Transform& car = h.Car().transform();
  const ft::Vec3 d = h.Player().transform().Position() - car.Position();
  // Dropping the height and normalizing again keeps the distances in level metres when the car is
  // tilted. A player 1.8 m to the left gives x = -1.8, y = 0.
  ft::Vec3 right = car.Right(), forward = car.Forward();
  right.y = forward.y = 0.0f;
  return {glm::dot(d, glm::normalize(right)), glm::dot(d, glm::normalize(forward))};
}

CarInteraction& Cars(MainSceneHarness& h) {
  return *h.Object("GameController").Get<CarInteraction>();
}

TEST(CarEntry, SwitchesToDrivingAtOneSecondBehindAFadeThatEndsAtTwo) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Frames(1);
  // Shown by hand first, so that the check after CarEnter proves the call hid it.
  gm.CarIn->gameObject().SetActive(true);
  Cars(h).CarEnter();
  EXPECT_FALSE(gm.CarIn->gameObject().ActiveSelf());
  EXPECT_TRUE(gm.FadeImage->ActiveSelf());
  // Stopping one frame short of the second and then stepping a single frame pins the switch to
  // that exact frame; the fade's end is pinned the same way below.
  h.Frames(kFramesPerSecond - 1);
  EXPECT_TRUE(OnFoot(h));
  h.Frames(1);
  EXPECT_TRUE(Driving(h));
  EXPECT_TRUE(gm.FadeImage->ActiveSelf());
  h.Frames(kFramesPerSecond - 1);
  EXPECT_TRUE(gm.FadeImage->ActiveSelf());
  h.Frames(1);
  EXPECT_FALSE(gm.FadeImage->ActiveSelf());
}

// Entry is asked for at 0 s and exit at 0.5 s. Neither cancels the other: each takes effect one
// second after its own call, so the player is driving at 1 s and on foot again at 1.5 s.
TEST(CarEntry, EntryThenExitWithinASecondEndsOnFootBesideTheCar) {
  MainSceneHarness h(3);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  h.Frames(1);
  Cars(h).CarEnter();
  h.Frames(kFramesPerSecond / 2);
  Cars(h).CarExit();
  EXPECT_FALSE(gm.CarOut->gameObject().ActiveSelf());
  h.Frames(kFramesPerSecond / 2);
  EXPECT_TRUE(Driving(h));
  h.Frames(kFramesPerSecond / 2);
  EXPECT_TRUE(OnFoot(h));
  EXPECT_NEAR(BesideTheCar(h).x, -1.8f, 0.05f) << "on the car's left";
  EXPECT_NEAR(BesideTheCar(h).y, 0.0f, 0.05f);
  // The first fade-off comes at 2 s, the second at 2.5 s.
  h.Frames(kFramesPerSecond);
  EXPECT_FALSE(gm.FadeImage->ActiveSelf());
}

TEST(CarEntry, ExitWhileOnFootStillStepsOutBesideTheCar) {
  MainSceneHarness h(7);
  ASSERT_TRUE(h.loaded);
  h.ConfirmInfoBox();
  const ft::Quat turn = h.Player().transform().Rotation();
  // No CarEnter came before this, yet the player is still moved to the car's left side, keeping
  // the rotation it had.
  Cars(h).CarExit();
  h.Seconds(1.0);
  EXPECT_TRUE(OnFoot(h));
  EXPECT_NEAR(BesideTheCar(h).x, -1.8f, 0.05f) << "on the car's left";
  EXPECT_NEAR(BesideTheCar(h).y, 0.0f, 0.05f);
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // above 0.9999 allows a turn of about 1.6 degrees.
  EXPECT_GT(std::abs(glm::dot(h.Player().transform().Rotation(), turn)), 0.9999f);
}

// A car parked against walls: the player steps out at the first side a walker fits, left, right,
// behind, then in front.
TEST(CarEntry, StepsOutAtTheFirstFreeSideOfACarParkedAgainstWalls) {
  struct Case {
    std::vector<ft::Vec2> walls;  // on the car's flat axes: sideways to its right, ahead
    ft::Vec2 out;
  };
  const ft::Vec2 left{-1.8f, 0}, right{1.8f, 0}, behind{0, -2.9f}, front{0, 2.9f};
  const Case cases[] = {
      {{}, left},
      {{left}, right},
      {{left, right}, behind},
      {{left, right, behind}, front},
  };
  for (const Case& c : cases) {
    // Each case has a different number of walls, so the count names the failing one.
    SCOPED_TRACE(c.walls.size());
    MainSceneHarness h(3);
    ASSERT_TRUE(h.loaded);
    h.ConfirmInfoBox();
    Cars(h).CarEnter();
    // Past both the switch at 1 s and the end of the fade at 2 s.
    h.Seconds(2.5);
    const ft::Transform& car = h.Car().transform();
    for (const ft::Vec2 w : c.walls) {
      // Each wall is centred on one of the step-out spots and turned with the car. It is 3 m high
      // around a point 1 m up, so it spans from 0.5 m below to 2.5 m above the car's position.
      ft::GameObject& wall = h.engine.GetWorld().CreateObject("Wall");
      wall.transform().SetPosition(car.Position() + car.Right() * w.x + car.Forward() * w.y +
                                   ft::Vec3(0, 1, 0));
      wall.transform().SetRotation(car.Rotation());
      wall.Add<ft::BoxCollider>().size = ft::Vec3(0.8f, 3.0f, 0.8f);
    }
    h.Frames(1);
    Cars(h).CarExit();
    h.Seconds(1.5);
    ASSERT_TRUE(h.Player().ActiveSelf());
    // Looser than the 0.05 m used elsewhere, but the four spots lie metres apart, so 0.3 m still
    // tells them from each other.
    EXPECT_NEAR(BesideTheCar(h).x, c.out.x, 0.3f);
    EXPECT_NEAR(BesideTheCar(h).y, c.out.y, 0.3f);
  }
}

TEST(CarEntry, GetOutButtonShowsOnlyWhileSittingInAStoppedCar) {
  MainSceneHarness h(2);
  ASSERT_TRUE(h.loaded);
  GameManager& gm = h.Gm();
  h.ConfirmInfoBox();
  // On foot the button stays hidden whatever the speed.
  h.Frames(8);
  EXPECT_FALSE(gm.CarOut->gameObject().ActiveSelf());
  // Nothing here calls CarEnter: level 2 seats the player by itself, within this second.
  h.Seconds(1.0);
  ASSERT_FALSE(h.Player().ActiveSelf());
  h.Frames(8);
  EXPECT_TRUE(gm.CarOut->gameObject().ActiveSelf());
}

// The harness loads level 1 on construction, so a test must check h.loaded before calling Enter.
// Until then marker is null.
struct MarkerRun {
  MainSceneHarness h{1};
  ft::GameObject* marker = nullptr;

  // Level 1 in the car, then a marker tagged `tag` entered by the car.
  void Enter(const char* tag, ft::GameObject* next) {
    h.ConfirmInfoBox();
    h.Seconds(2.0);
    marker = &h.engine.GetWorld().CreateObject(std::string(tag) + "Marker");
    marker->tag = tag;
    marker->Add<ft::BoxCollider>().isTrigger = true;
    marker->Add<ft::ParticleSystem>();
    h.Frames(1);
    Carrigger& carrigger = *h.Car().Get<Carrigger>();
    // Set before the trigger call, which is made by hand, so the car need not drive to the marker.
    // Null means that no further marker follows.
    carrigger.NextParticle = next;
    carrigger.OnTriggerEnter(*marker->Get<ft::Collider>());
  }
};

TEST(CarMarkers, FinalMarkerStopsTheCarShowsThePlayerAndStartsTheSuccessSequence) {
  MarkerRun run;
  ASSERT_TRUE(run.h.loaded);
  MainSceneHarness& h = run.h;
  GameManager& gm = h.Gm();
  // Taken before the ride begins, to show later that the final marker does not move the player
  // beside the car as CarExit does.
  const ft::Vec3 playerWas = h.Player().transform().Position();
  run.Enter("Parti1", nullptr);
  EXPECT_TRUE(gm.FadeImage->ActiveSelf());
  EXPECT_FALSE(run.marker->Get<ft::ParticleSystem>()->IsPlaying());
  EXPECT_EQ(h.Car().Get<ft::Rigidbody>()->Constraints(), ft::Rigidbody::kFreezeAll);
  EXPECT_FALSE(gm.Joystick->ActiveSelf());
  EXPECT_TRUE(h.Player().ActiveSelf());
  EXPECT_EQ(gm.MiniMap->Get<ft::MiniMap>()->Target(), &h.Player());
  EXPECT_TRUE(h.Player().Child(0)->ActiveSelf());
  // The player shows where it was left; cameras, car canvas and engine sound are untouched.
  EXPECT_NEAR(h.Player().transform().Position().x, playerWas.x, 0.05f);
  EXPECT_TRUE(gm.CarCanvas->gameObject().ActiveSelf());
  EXPECT_TRUE(h.Car().Get<ft::AudioSource>()->IsEnabled());
  h.Frames(kFramesPerSecond - 1);
  EXPECT_TRUE(gm.FadeImage->ActiveSelf());
  h.Frames(1);
  EXPECT_FALSE(gm.FadeImage->ActiveSelf());
  // With the second already stepped, this is 4.5 s after the marker, by which time the stored
  // level has gone from 1 to 2.
  h.Seconds(3.5);
  EXPECT_EQ(h.Store(ft::store_key::kLevel), 2);
  EXPECT_FALSE(run.marker->IsRemoving());
}

TEST(CarMarkers, WayMarkerPutsThePlayerOnFootLightsTheNextAndIsRemoved) {
  // The second round leaves NextParticle null: the spare marker must stay dark, and the rest must
  // go just as in the first.
  for (bool withNext : {true, false}) {
    MarkerRun run;
    ASSERT_TRUE(run.h.loaded);
    MainSceneHarness& h = run.h;
    GameManager& gm = h.Gm();
    ft::GameObject& next = h.engine.GetWorld().CreateObject("NextMarker");
    next.SetActive(false);
    run.Enter("Parti2", withNext ? &next : nullptr);
    // The marker is gone after the next frame, so run.marker must not be used from then on. The
    // handle can still be asked, and resolves to null.
    const ft::Handle marker = run.marker->GetHandle();
    EXPECT_EQ(next.ActiveSelf(), withNext);
    EXPECT_EQ(h.Car().Get<ft::Rigidbody>()->Constraints(), ft::Rigidbody::kFreezeAll);
    EXPECT_TRUE(h.Player().ActiveSelf());
    EXPECT_TRUE(gm.Joystick->ActiveSelf());
    EXPECT_TRUE(gm.TrackPad->ActiveSelf());
    EXPECT_EQ(gm.MiniMap->Get<ft::MiniMap>()->Target(), &h.Player());
    h.Frames(1);
    EXPECT_EQ(h.engine.GetWorld().Resolve(marker), nullptr);
    // No success sequence on the way.
    EXPECT_FALSE(h.Player().Child(0)->ActiveSelf());
    // Longer than the 4.5 s in which the final marker raises the level, so a stored 1 shows that
    // no success sequence ran.
    h.Seconds(6.0);
    EXPECT_EQ(h.Store(ft::store_key::kLevel), 1);
  }
}

}  // namespace
