/*
 * Compares zero-based button indexes with the stored saved level to decide which levels are open,
 * both when painting and when a button is tapped. Start paints the buttons and begins a timed
 * reveal of two objects. A tap goes to LevelSelecter, which fills the detail panel and leaves the
 * chosen index in tempId; LevelSelect later reads that index, stores it and loads the next scene,
 * so the choice has to be made first. The per-level lists are read through LevelEntry, so a short
 * list gives a log line instead of a read past its end.
 */
#include "frontend/CLManager.hpp"

#include "ads/AdvertManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/StoreKeys.hpp"
#include "platform/media/AudioSource.hpp"

namespace {
constexpr float kClickVolume = 0.1f;
constexpr float kStatementDelaySeconds = 2.0f;
constexpr std::int32_t kUnlockFlagLevel = 9;
constexpr float kLockedNoticeSeconds = 2.5f;

std::int32_t SavedLevel(const ft::SettingsStore& store) {
  return store.GetInt(ft::store_key::kSavedLevel);
}
}  // namespace

void CLManager::Awake() {
  if (AdvertManager* ads = AdvertManager::Instance(GetWorld())) ads->bannerView->Show();
}

void CLManager::Start() {
  GetEngine().SetTimeScale(1.0f);
  PaintButtons();
  StartSequence(abc());
}

// A child's position under levelCanvas is its level, so the children must stand in level order.
// With a saved level of 3, buttons 0 to 3 get their own icons and those from 4 on the lock
// picture. Where a list has no entry, the button keeps the sprite it had.
void CLManager::PaintButtons() {
  for (std::size_t i = 0; i < levelCanvas->ChildCount(); ++i) {
    const int level = static_cast<int>(i);
    ft::Image* button = levelCanvas->Child(i)->Get<ft::Image>();
    if (level <= SavedLevel(GetEngine().Store()))
      if (const std::string* icon = LevelEntry(levelIcons, "levelIcons", level))
        button->sprite = *icon;
    if (level > SavedLevel(GetEngine().Store()))
      if (const std::string* lock = LevelEntry(lockImage, "lockImage", level))
        button->sprite = *lock;
  }
}

ft::Sequence CLManager::abc() {
  co_await ft::Seconds(1.0f);
  LTextPanel->SetActive(true);
  co_await ft::Seconds(1.0f);
  Ltext->SetActive(true);
}

ft::Sequence CLManager::ShowLockedNotice(int level) {
  // Only the newest call may hide the text. With taps at 0 s and 1 s, the first wakes at 2.5 s
  // holding 1 while the counter is at 2, and leaves the text up; the second hides it at 3.5 s.
  const int shown = ++noticesShown_;
  lockedNotice->text =
      "Level " + std::to_string(level + 1) + " is locked. Play the open levels first!";
  lockedNotice->gameObject().SetActive(true);
  co_await ft::Seconds(kLockedNoticeSeconds);
  // A later tap keeps its own message up for its full time.
  if (shown == noticesShown_) lockedNotice->gameObject().SetActive(false);
}

void CLManager::Update() {
  if (GetEngine().GetInput().GetButton(ft::input::kEscape)) GetEngine().LoadScene("MainMenu");
}

void CLManager::LevelSelecter(int level) {
  ButtonClick();
  if (SavedLevel(GetEngine().Store()) < level) {
    ft::Log("Level is Locked");
    if (lockedNotice) StartSequence(ShowLockedNotice(level));
    return;
  }
  // Both entries are fetched before the panel is touched, so a missing one leaves the screen as it
  // was.
  const std::string* icon = LevelEntry(levelIcons, "levelIcons", level);
  const std::string* statement = LevelEntry(Statement, "Statement", level);
  if (!icon || !statement) return;
  LevelPanel->SetActive(true);
  LevelImage->sprite = *icon;
  instructions->text = *statement;
  tempId = level;
  Invoke("TextOn", kStatementDelaySeconds);
}

void CLManager::LevelSelect(int) {
  ButtonClick();
  ft::Engine& engine = GetEngine();
  // The argument is ignored: the level comes from tempId, as LevelSelecter left it.
  const std::int32_t t = tempId;
  if (t > SavedLevel(GetEngine().Store())) {
    ft::Log("Level is Locked");
  } else {
    engine.Store().SetInt(levelKey, t);
    engine.LoadScene("Loading");
  }
  if (t >= kUnlockFlagLevel) {
    engine.Store().SetInt(ft::store_key::kUnlocked, 1);
    engine.Store().SetInt(ft::store_key::kUnlocked1, 1);
  }
}

void CLManager::back() {
  ButtonClick();
  LevelPanel->SetActive(false);
  instructions->gameObject().SetActive(false);
}

void CLManager::reset() {
  ButtonClick();
  // This empties the whole store, so the coin total and the left-handed setting go along with the
  // level progress.
  GetEngine().Store().DeleteAll();
  // A fresh start of the selector repaints the buttons from the cleared store.
  GetEngine().LoadScene("LevelSelector");
}

void CLManager::TextOn() {
  instructions->gameObject().SetActive(true);
}

void CLManager::ButtonClick() {
  Get<ft::AudioSource>()->PlayOneShot(clicksound, kClickVolume);
}

const std::string* CLManager::LevelEntry(const std::vector<std::string>& list, const char* listName,
                                         int level) const {
  if (level >= 0 && static_cast<std::size_t>(level) < list.size())
    return &list[static_cast<std::size_t>(level)];
  // The object's path and the list's name tell which scene entry to fill in.
  ft::LogError("CLManager on \"" + gameObject().Path() + "\": " + listName +
               " has no entry for level " + std::to_string(level));
  return nullptr;
}

void CLManager::Bind(ft::Binder<CLManager>& b) {
  b.Field("tempId", &CLManager::tempId)
      .Field("levelIcons", &CLManager::levelIcons)
      .Field("lockImage", &CLManager::lockImage)
      .Field("levelCanvas", &CLManager::levelCanvas)
      .Required()
      .EachChildHas<ft::Image>()
      .Field("instructions", &CLManager::instructions)
      .Required()
      .Field("LevelImage", &CLManager::LevelImage)
      .Required()
      .Field("Statement", &CLManager::Statement)
      .Field("LevelPanel", &CLManager::LevelPanel)
      .Required()
      .Field("LTextPanel", &CLManager::LTextPanel)
      .Required()
      .Field("Ltext", &CLManager::Ltext)
      .Required()
      .Field("clicksound", &CLManager::clicksound)
      .Field("lockedNotice", &CLManager::lockedNotice)
      .NeedsBeside<ft::AudioSource>()
      .Operation("LevelSelecter", &CLManager::LevelSelecter)
      .Operation("LevelSelect", &CLManager::LevelSelect)
      .Operation("back", &CLManager::back)
      .Operation("reset", &CLManager::reset)
      .Operation("TextOn", &CLManager::TextOn)
      .Operation("ButtonClick", &CLManager::ButtonClick);
}
FT_REGISTER_COMPONENT(CLManager);
