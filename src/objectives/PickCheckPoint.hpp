#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/SoundClip.hpp"
#include "platform/media/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// A conversation step: the walking player's arrival opens the dialogue panel; the controller's
// next-line button walks through the lines, then hands on to the next checkpoint or ends the
// level.
class PickCheckPoint : public ft::Component {
 public:
  // One line of the conversation.
  struct DialogueControl {
    std::string DialogueStatment;
    static void Bind(ft::Binder<DialogueControl>& b);
  };
  // Authored with the checkpoint for the success shot; the conversation does not use it.
  struct SuccessObjects {
    ft::Ref<ft::Camera> BeforeRotate;
    ft::ObjectRef LookAtObject;
    ft::ObjectRef BoyWakeUP;
    static void Bind(ft::Binder<SuccessObjects>& b);
  };

  ft::ObjectRef GameManage;
  std::vector<DialogueControl> dialogue;
  SuccessObjects successobj;
  ft::ObjectRef NectCheckPoint;
  ft::SoundClip CheckTrigg;
  ft::Ref<ft::Image> DialoguePanel;
  ft::Ref<ft::Text> DialogueText;
  std::int32_t i = 0;
  std::string AnimationPlay;
  bool positionset = false;

  void NextDialogue();
  void OnTriggerEnter(ft::Collider& other) override;

  static void Bind(ft::Binder<PickCheckPoint>& b);

 private:
  void ShowCurrentLine();
  void EndConversation();
};
