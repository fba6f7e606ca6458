#pragma once
// Fixture scenes and test behaviours for the physics and vehicle tests.
#include <string>

#include "platform/Recorder.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Collider.hpp"

namespace fttest {

// Records each trigger event as "label:Enter:OtherObject/OtherColliderType" and can deactivate
// or remove the other object on enter (behaviours that do so must not break the dispatch).
class TriggerProbe : public ft::Component {
 public:
  std::string label = "probe";
  bool deactivateOther = false;
  bool destroyOther = false;

  void OnTriggerEnter(ft::Collider& other) override;
  void OnTriggerStay(ft::Collider& other) override;
  void OnTriggerExit(ft::Collider& other) override;
  static void Bind(ft::Binder<TriggerProbe>& b);

 private:
  void Note(const std::string& hook, ft::Collider& other);
};

// Walks its character controller at a steady velocity every frame, with a little gravity.
class Walker : public ft::Component {
 public:
  ft::Vec3 velocity{0.0f};
  void Update() override;
  static void Bind(ft::Binder<Walker>& b);
};

// Number of events of one hook with one label ("gate", "Enter").
int CountEvents(const std::string& label, const std::string& hook);

// A flat ground whose top is at y = 0, as a scene object.
std::string GroundObject(float halfSize = 50.0f);

}  // namespace fttest
