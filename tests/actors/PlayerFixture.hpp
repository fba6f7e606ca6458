#pragma once
// A walking player on a flat ground, with a model that has both an animation controller and a
// clip player, driven at a fixed frame time of 1/64 s.
#include <gtest/gtest.h>

#include <string>

#include "actors/PlayerAnimationC.hpp"
#include "actors/PlayerInputControllerC.hpp"
#include "actors/PlayerMove.hpp"
#include "platform/Engine.hpp"
#include "platform/media/Animation.hpp"
#include "platform/media/Animator.hpp"

namespace fttest {

class PlayerFixture {
 public:
  static constexpr float kFrame = 1.0f / 64.0f;

  // `mover` is the walking component ("PlayerMove" or "EnemyMove"); `height` where the player
  // starts above the ground; `extraObjects` more scene objects, each followed by a comma.
  explicit PlayerFixture(bool animatorMode = false, const std::string& mover = "PlayerMove",
                         float height = 0.0f, const std::string& extraObjects = "") {
    const std::string scene = R"({"objects":[
      {"name":"Ground","position":[0,-0.5,0],"scale":[200,1,200],"components":[
        {"type":"BoxCollider"}]},)" +
                              extraObjects +
                              R"(
      {"name":"Player","tag":"Player","position":[0,)" +
                              std::to_string(height) + R"(,0],"components":[
        {"type":"CharacterController"},
        {"type":"CapsuleCollider","radius":0.4,"height":1.8,"center":[0,0.9,0]},
        {"type":")" + mover + R"("},
        {"type":"PlayerInputControllerC","mainModel":"#model"},
        {"type":"PlayerAnimationC","b_Animator":)" +
                              (animatorMode ? "true" : "false") + R"(,"mainModel":"#model",
         "idle":"idle","walk":"walk","run":"run","jump":"jump","die":"die","attack":"attack"}],
       "children":[{"name":"Model","id":"model","components":[
         {"type":"Animation","clips":["idle","walk","run","jump","die"]},{"type":"Animator"}]}]}]})";
    loaded = engine.LoadSceneFromText(scene);
    // Settle on the ground.
    if (loaded) Frames(8);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  ft::Input& In() { return engine.GetInput(); }
  ft::GameObject& Player() { return *engine.GetWorld().FindPath("Player"); }
  ft::GameObject& Model() { return *engine.GetWorld().FindPath("Player/Model"); }
  ft::Animator& ModelAnimator() { return *Model().Get<ft::Animator>(); }
  ft::Animation& ModelClips() { return *Model().Get<ft::Animation>(); }
  PlayerInputControllerC& Sprint() { return *Player().Get<PlayerInputControllerC>(); }

  ft::Engine engine;
  bool loaded = false;
};

}  // namespace fttest
