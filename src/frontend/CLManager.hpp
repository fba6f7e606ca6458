#pragma once
#include <string>
#include <vector>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/Sequence.hpp"
#include "platform/SoundClip.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// The level selector: paints the level buttons from the unlocked level, opens a level's
// detail panel, and starts the chosen level through the loading scene.
class CLManager : public ft::Component {
 public:
  std::int32_t tempId = 0;
  std::vector<std::string> levelIcons;
  std::vector<std::string> lockImage;
  ft::ObjectRef levelCanvas;
  ft::Ref<ft::Text> instructions;
  ft::Ref<ft::Image> LevelImage;
  std::vector<std::string> Statement;
  ft::ObjectRef LevelPanel;
  ft::ObjectRef LTextPanel;
  ft::ObjectRef Ltext;
  ft::SoundClip clicksound;
  // A short message shown for a while when a locked level is tapped (optional).
  ft::Ref<ft::Text> lockedNotice;

  void Awake() override;
  void Start() override;
  void Update() override;

  void LevelSelecter(int level);
  void LevelSelect(int selectedLevel);
  void back();
  void reset();
  void TextOn();
  void ButtonClick();

  static void Bind(ft::Binder<CLManager>& b);

 private:
  ft::Sequence abc();
  ft::Sequence ShowLockedNotice(int level);
  void PaintButtons();
  // The entry of a per-level list, or null with the fault in the log when the scene lacks it.
  const std::string* LevelEntry(const std::vector<std::string>& list, const char* listName,
                                int level) const;

  std::string levelKey{ft::store_key::kLevel};
  int noticesShown_ = 0;
};
