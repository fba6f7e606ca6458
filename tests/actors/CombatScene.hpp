/*
 * Builds the scene as one JSON text by joining raw string pieces with text from the `fttest`
 * helpers. Parts of the scene refer to one another by "#id": both fighters name "#gm" as their
 * `GM`, their `HealthBar` fields point at the bar objects, and their `DeathBody` fields point at
 * entries under "templates". Such a reference holds only while the matching "id" is in the text,
 * so the two must be changed together. Tests depend on the numbers written here, among them the
 * fighters' distance, the damage values and `destroytime`.
 */
#pragma once
#include <string>

#include "level/LevelContentStandIn.hpp"

// A small fight: the controller (its GameManager and QuestGame kept from starting, so the fight
// runs without a level around it), the health bars, the player at the origin facing +z with its
// strike, and one scorpion 1.5 in front of it, facing it. `extraObjects` is spliced into the
// object list (each entry followed by a comma).
inline std::string CombatScene(const std::string& extraObjects = "") {
  // No comma is added at the joins, so `extraObjects` and the helpers' texts must bring their own;
  // an empty `extraObjects` leaves the list well formed. The names handed to `LevelContentFields`
  // are the fields this literal writes for `GameManager` itself. The scorpion's yaw of 180 turns
  // it to face -z, towards the player, and the 1.5 between them lies within the `hitRange` of 2
  // that both have. Its capsule, 2 high with its centre at 1, stands on y = 0.
  return R"({"objects":[)" + extraObjects + fttest::LevelContentObjects() + R"(
    {"name":"Controller","id":"gm","components":[
      {"type":"GameManager","enabled":false,"TimeBool":true,"MainCamera":"#maincam",
       "FailedBox":"#failed","ButonsCanvas":"#buttons","Joystick":"#joystick",)" +
         fttest::LevelContentFields(
             {"MainCamera", "FailedBox", "ButonsCanvas", "Joystick", "TrackPad", "CfppButtons"}) +
         R"("TrackPad":"#trackpad","CfppButtons":["#fire"],"FailSound":"fail"},
      {"type":"QuestGame","enabled":false,)" +
         fttest::QuestRecordsField() +
         R"("LevelID":3,"value":3},
      {"type":"TriggerScript","enabled":false},
      {"type":"PlayerActive","enabled":false,"Player":["#player"],
       "PlayerModels":["#playermodel","#playermodel"]},
      {"type":"CarInteraction","enabled":false,"GM":"#gm"},
      {"type":"CLProgress"},
      {"type":"AudioSource"}]},
    {"name":"MainCamera","id":"maincam","components":[{"type":"Camera"}]},
    {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
      {"name":"Buttons","id":"buttons","components":[{"type":"Canvas"}]},
      {"name":"Joystick","id":"joystick"},
      {"name":"TrackPad","id":"trackpad"},
      {"name":"Fire","id":"fire"},
      {"name":"FailedBox","id":"failed","active":false},
      {"name":"HealthBack","id":"healthback","active":false,"components":[{"type":"Image"}],
       "children":[{"name":"Fill","id":"healthfill","components":[{"type":"Image","filled":true}]}]}]},
    {"name":"Player","id":"player","tag":"Player","components":[
      {"type":"CharacterController"},
      {"type":"PlayerAnimationC","mainModel":"#playermodel","idle":"idle","walk":"walk",
       "run":"run","attack":"punch"},
      {"type":"AttackBehaviour","hitRange":2,"attackwait":0.5,"attackDamage":25,
       "Attacksound":"swing"},
      {"type":"PlayerHealthBehaviour","HealthBar":"#healthfill","PlayerHealthBack":"#healthback",
       "DeathBody":"#playerbody","GM":"#gm","HurtSound":"ouch"},
      {"type":"AudioSource"}],
     "children":[{"name":"Model","id":"playermodel","components":[{"type":"Animation"}]}]},
    {"name":"Scorpion","id":"scorpion","tag":"Enemy","position":[0,0,1.5],"rotation":[0,180,0],
     "components":[
      {"type":"CapsuleCollider","radius":0.3,"height":2,"center":[0,1,0]},
      {"type":"EnemyAnimations","idle":"Scorpion_idle","run":"Scorpion_run",
       "attack":"Scorpion_attack","mainModel":"#scorpionmodel"},
      {"type":"EnemyAttack","hitRange":2,"attackwait":1,"attackDamage":10,"AttackSound":"bite",
       "mainModel":"#scorpionmodel"},
      {"type":"HealthBehaviour","HealthBar":"#scorpionbar","DeathBody":"#scorpionbody","GM":"#gm",
       "HurtSound":"hurt"},
      {"type":"AudioSource"}],
     "children":[
      {"name":"Bar","id":"scorpionbar","active":false,
       "components":[{"type":"Slider","maxValue":100,"value":100}]},
      {"name":"Model","id":"scorpionmodel","components":[{"type":"Animation"}]}]}],
  "templates":[
    {"name":"ScorpionBody","id":"scorpionbody",
     "components":[{"type":"Animation","clip":"Scorpion_die"},{"type":"DeathAnimSpeed","destroytime":2}]},
    {"name":"PlayerBody","id":"playerbody","components":[{"type":"Camera","priority":5}]}]})";
}
