/*
 * Plays a conversation line by line, with i as the index of the line on show. Entry by the Player
 * opens the panel and takes away the joystick; NextDialogue moves i on until the lines run out,
 * and EndConversation then restores the joystick, leads on or ends the level, and destroys this
 * object. Entry does not reset the index, so entering again midway resumes at the current line.
 */
#include "objectives/PickCheckPoint.hpp"

#include <string>

#include "platform/Engine.hpp"
#include "platform/LoadContext.hpp"
#include "platform/media/Animator.hpp"
#include "platform/physics/Collider.hpp"
#include "services/LevelServices.hpp"
#include "services/TriggerScript.hpp"

void PickCheckPoint::OnTriggerEnter(ft::Collider& other) {
  ft::GameObject& visitor = other.gameObject();
  if (!visitor.CompareTag("Player")) return;
  LevelServices& manager = *GameManage->Get<LevelServices>();
  // The one next-line button advances whichever conversation was entered last.
  manager.TriggerParticle = &gameObject();
  manager.Joystick->SetActive(false);
  DialoguePanel->gameObject().SetActive(true);
  ShowCurrentLine();
  // Puts the visitor exactly on the checkpoint's own position and rotation, so the checkpoint must
  // be placed where the player is to stand.
  if (positionset) {
    visitor.transform().SetPosition(transform().Position());
    visitor.transform().SetRotation(transform().Rotation());
  }
  if (!AnimationPlay.empty()) visitor.Get<ft::Animator>()->Play(AnimationPlay);
}

void PickCheckPoint::NextDialogue() {
  ++i;
  if (static_cast<std::size_t>(i) < dialogue.size()) {
    ShowCurrentLine();
    return;
  }
  EndConversation();
}

// Indexes without a check: the need in Bind covers the first line, NextDialogue the later ones.
void PickCheckPoint::ShowCurrentLine() {
  DialogueText->text = dialogue[static_cast<std::size_t>(i)].DialogueStatment;
}

void PickCheckPoint::EndConversation() {
  LevelServices& manager = *GameManage->Get<LevelServices>();
  DialoguePanel->gameObject().SetActive(false);
  manager.Joystick->SetActive(true);
  // A next checkpoint removed earlier reads empty: the level ends here as well.
  if (NectCheckPoint)
    NectCheckPoint->SetActive(true);
  else
    GameManage->Get<TriggerScript>()->StayinParking();
  GetEngine().Destroy(gameObject());
}

void PickCheckPoint::DialogueControl::Bind(ft::Binder<DialogueControl>& b) {
  b.Field("DialogueStatment", &DialogueControl::DialogueStatment);
}

void PickCheckPoint::SuccessObjects::Bind(ft::Binder<SuccessObjects>& b) {
  b.Field("BeforeRotate", &SuccessObjects::BeforeRotate)
      .Field("LookAtObject", &SuccessObjects::LookAtObject)
      .Field("BoyWakeUP", &SuccessObjects::BoyWakeUP);
}

void PickCheckPoint::Bind(ft::Binder<PickCheckPoint>& b) {
  b.Field("GameManage", &PickCheckPoint::GameManage)
      .Field("dialogue", &PickCheckPoint::dialogue)
      .Field("successobj", &PickCheckPoint::successobj)
      .Field("NectCheckPoint", &PickCheckPoint::NectCheckPoint)
      .Field("CheckTrigg", &PickCheckPoint::CheckTrigg)
      .Field("DialoguePanel", &PickCheckPoint::DialoguePanel)
      .Field("DialogueText", &PickCheckPoint::DialogueText)
      .Field("i", &PickCheckPoint::i)
      .Field("AnimationPlay", &PickCheckPoint::AnimationPlay)
      .Field("positionset", &PickCheckPoint::positionset)
      .Need([](const PickCheckPoint& self, ft::LoadContext& c) {
        // The panel opens on line i when the player arrives.
        if (self.i >= 0 && static_cast<std::size_t>(self.i) < self.dialogue.size()) return;
        // Reached for a negative i, an i past the end, or an empty list even with i at 0.
        ft::LoadScope scope(c, "dialogue");
        c.Fail("PickCheckPoint needs a line " + std::to_string(self.i) + " to open on; it has " +
               std::to_string(self.dialogue.size()));
      })
      .Operation("NextDialogue", &PickCheckPoint::NextDialogue);
}
FT_REGISTER_COMPONENT(PickCheckPoint);
