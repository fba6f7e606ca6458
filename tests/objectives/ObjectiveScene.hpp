#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "level/GameManager.hpp"
#include "level/LevelContentStandIn.hpp"
#include "platform/Engine.hpp"
#include "platform/physics/Collider.hpp"

// The controller object with its companions kept from starting (no level runs around the
// objective under test), the walking player with its two models and success camera, the car,
// and the controls. `extraObjects` is spliced into the object list (each entry followed by a
// comma). Objects stand far apart, and the objectives under test carry no volume of their
// own: a test delivers each trigger event itself.
inline std::string ObjectiveScene(const std::string& extraObjects = "",
                                  const std::string& managerFields = "") {
  return R"({"objects":[)" + extraObjects + fttest::LevelContentObjects() + R"(
    {"name":"Controller","id":"gm","components":[
      {"type":"GameManager","enabled":false,)" +
         managerFields +
         fttest::LevelContentFields({"Player", "PlayerVehicle", "Joystick", "TrackPad",
                                     "CfppButtons", "MainCamera", "CarCamera", "CarCanvas",
                                     "MiniMap", "FadeImage", "SuccessBox", "CarIn", "CarOut",
                                     "ButonsCanvas"}) +
         R"(
       "Player":"#player","PlayerVehicle":"#car","Joystick":"#joystick","TrackPad":"#trackpad",
       "CfppButtons":["#cfpp"],"MainCamera":"#maincam","CarCamera":"#carcam",
       "CarCanvas":"#carcanvas","MiniMap":"#minimap","FadeImage":"#fade",
       "SuccessBox":"#successbox","CarIn":"#carin","CarOut":"#carout","ButonsCanvas":"#buttons",
       "ButtonSound":"click"},
      {"type":"TriggerScript"},
      {"type":"CarInteraction","enabled":false,"GM":"#gm"},
      {"type":"PlayerActive","enabled":false,"Player":["#player"],"activeplayer":"#player",
       "PlayerModels":["#model0","#model1"]},
      {"type":"CLProgress"},
      {"type":"AudioSource"}]},
    {"name":"Player","id":"player","tag":"Player","components":[
      {"type":"CapsuleCollider"},
      {"type":"AudioSource"},
      {"type":"Animator"},
      {"type":"PlayerAnimationC","enabled":false,"mainModel":"#model0","jump":"Eat"},
      {"type":"PlayerInputControllerC","enabled":false},
      {"type":"PlayerController","GameManage":"#gm"}],
     "children":[
      {"name":"SuccessCam","id":"successcam","active":false,"components":[{"type":"Camera"}]},
      {"name":"Model0","id":"model0","components":[
        {"type":"Animator","layerWeights":[1,0.5,0.5]},{"type":"Animation"}]},
      {"name":"Model1","id":"model1","components":[{"type":"Animator"},{"type":"Animation"}]}]},
    {"name":"Car","id":"car","tag":"PlayerCar","position":[200,0,0],"components":[
      {"type":"BoxCollider","size":[2,1.5,4]},
      {"type":"Rigidbody","useGravity":false,"isKinematic":true},
      {"type":"AudioSource"}]},
    {"name":"MainCamera","id":"maincam","components":[{"type":"Camera"}]},
    {"name":"CarCamera","id":"carcam","active":false,"components":[{"type":"Camera"}]},
    {"name":"CarCanvas","id":"carcanvas","active":false,"components":[{"type":"Canvas"}]},
    {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"Buttons","id":"buttons","components":[{"type":"Canvas"}]},
      {"name":"Joystick","id":"joystick"},
      {"name":"TrackPad","id":"trackpad"},
      {"name":"Fire","id":"cfpp"},
      {"name":"MiniMap","id":"minimap","components":[{"type":"MiniMap"}]},
      {"name":"Fade","id":"fade","active":false},
      {"name":"SuccessBox","id":"successbox","active":false},
      {"name":"CarIn","id":"carin","active":false,"components":[{"type":"Button"}]},
      {"name":"CarOut","id":"carout","components":[{"type":"Button"}]}]}]})";
}

// Loads an objective fixture and drives it with a fixed frame time.
class ObjectiveTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void Load(const std::string& sceneText) {
    ASSERT_TRUE(engine.LoadSceneFromText(sceneText)) << "the fixture scene was rejected";
    engine.Frame(kFrame);
    mark = engine.Time();
  }
  ft::GameObject* Find(std::string_view path) { return engine.GetWorld().FindPath(path); }
  bool Active(std::string_view path) {
    ft::GameObject* o = Find(path);
    return o && o->ActiveSelf();
  }
  template <class T>
  T& Comp(std::string_view path) {
    ft::GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o->Get<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
  GameManager& Manager() { return Comp<GameManager>("Controller"); }
  // Delivers a trigger entry (or exit) of the visitor's collider to a component, between frames.
  template <class T>
  void Enter(std::string_view target, std::string_view visitor) {
    Comp<T>(target).OnTriggerEnter(Comp<ft::Collider>(visitor));
  }
  template <class T>
  void Exit(std::string_view target, std::string_view visitor) {
    Comp<T>(target).OnTriggerExit(Comp<ft::Collider>(visitor));
  }
  // Starts a timeline at the present moment.
  void Mark() { mark = engine.Time(); }
  // Runs frames until the given seconds after the mark have passed.
  void RunTo(double secondsAfterMark) {
    while (engine.Time() < mark + secondsAfterMark - 1e-6) engine.Frame(kFrame);
  }
  // Seconds of frames from now.
  void Run(double seconds) {
    const double end = engine.Time() + seconds;
    while (engine.Time() < end - 1e-6) engine.Frame(kFrame);
  }
  bool LevelSucceeded() { return Active("Player/SuccessCam"); }

  ft::Engine engine;
  double mark = 0.0;
};
