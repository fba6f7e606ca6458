/*
 * Plays hide and seek against FriendFound: meeting a friend raises the GameManager's count and
 * opens one message panel, while meeting a wrong place opens the other and leaves the count alone.
 * The tests hand the seeker a visitor's collider through Meet, then read the panels and press
 * their Close buttons. Success follows from closing the message once both friends are counted, and
 * shows as the player's success camera. A place that was met is gone one frame later, so a frame
 * runs before the tests look it up.
 */
#include "objectives/FriendFound.hpp"

#include "objectives/ObjectiveScene.hpp"
#include "platform/ui/Button.hpp"

namespace {

// The seeker's trigger (a child of the player), two friends, a wrong bush and a passer-by, and
// the two message panels.
std::string HideAndSeekScene() {
  // Both panels and their Text children start inactive, so the tests can see that a meeting
  // switches on the panel and its text.
  return ObjectiveScene(R"(
    {"name":"Seeker","components":[
      {"type":"FriendFound","GM":"#gm","FouundImage":"#found","NoTFOundImage":"#notfound"}]},
    {"name":"Friend1","tag":"Theif","position":[100,0,0],"components":[{"type":"SphereCollider"}]},
    {"name":"Friend2","tag":"Theif","position":[110,0,0],"components":[{"type":"SphereCollider"}]},
    {"name":"Bush","tag":"Enemy","position":[120,0,0],"components":[{"type":"SphereCollider"}]},
    {"name":"Walker","tag":"Untagged","position":[130,0,0],
     "components":[{"type":"SphereCollider"}]},
    {"name":"Found","id":"found","active":false,"components":[{"type":"Image"}],"children":[
      {"name":"Text","active":false,"components":[{"type":"Text"}]},
      {"name":"Close","components":[{"type":"Button"}]}]},
    {"name":"NotFound","id":"notfound","active":false,"components":[{"type":"Image"}],
     "children":[
      {"name":"Text","active":false,"components":[{"type":"Text"}]},
      {"name":"Close","components":[{"type":"Button"}]}]},)");
}

constexpr const char* kNextFriend = "Well Done. Find Next Friend.";
constexpr const char* kAllFound = "Congratulation you have found all your friends.";

class HideAndSeekTest : public ObjectiveTest {
 protected:
  void SetUp() override { Load(HideAndSeekScene()); }
  void Meet(std::string_view place) { Enter<FriendFound>("Seeker", place); }
  const std::string& FoundText() { return Comp<ft::Text>("Found/Text").text; }
  bool CloseFound() { return Comp<ft::Button>("Found/Close").Press(); }
};

TEST_F(HideAndSeekTest, WrongPlaceFirstThenTwoFriends) {
  Meet("Bush");
  EXPECT_TRUE(Active("NotFound"));
  EXPECT_TRUE(Active("NotFound/Text"));
  EXPECT_EQ(Comp<ft::Text>("NotFound/Text").text, "OOh Try again.");
  EXPECT_EQ(Manager().FriendNo, 0);
  EXPECT_TRUE(Comp<ft::Button>("NotFound/Close").Press());
  EXPECT_FALSE(Active("NotFound"));
  engine.Frame(kFrame);
  EXPECT_EQ(Find("Bush"), nullptr) << "a wrong place counts once";

  Meet("Friend1");
  EXPECT_EQ(Manager().FriendNo, 1);
  EXPECT_TRUE(Active("Found"));
  EXPECT_TRUE(Active("Found/Text"));
  EXPECT_EQ(FoundText(), kNextFriend);
  EXPECT_TRUE(CloseFound());
  EXPECT_FALSE(Active("Found"));
  EXPECT_FALSE(LevelSucceeded()) << "one friend found: the game goes on";
  engine.Frame(kFrame);
  EXPECT_EQ(Find("Friend1"), nullptr);

  Meet("Friend2");
  EXPECT_EQ(Manager().FriendNo, 2);
  EXPECT_EQ(FoundText(), kAllFound);
  engine.Frame(kFrame);
  EXPECT_FALSE(LevelSucceeded()) << "the level waits for the message to close";
  // Two meetings have left two listeners on the one button, so the next press runs both and must
  // still close the panel and end the level.
  EXPECT_EQ(Comp<ft::Button>("Found/Close").ListenerCount(), 2u) << "listeners accumulate";
  EXPECT_TRUE(CloseFound());
  EXPECT_FALSE(Active("Found"));
  EXPECT_TRUE(LevelSucceeded());
}

// The second meeting replaces the text of the panel that is still open. The count is already 2 at
// the first press, so that press ends the level.
TEST_F(HideAndSeekTest, TwoFriendsBeforeTheFirstCloseEndOnOnePress) {
  Meet("Friend1");
  Meet("Friend2");
  EXPECT_EQ(FoundText(), kAllFound);
  EXPECT_TRUE(CloseFound());
  EXPECT_TRUE(LevelSucceeded());
  EXPECT_EQ(Manager().FriendNo, 2);
}

TEST_F(HideAndSeekTest, OtherTagsAreIgnored) {
  Meet("Walker");
  Meet("Player");
  // Removal shows only after a frame; without this one, finding Walker would prove nothing.
  engine.Frame(kFrame);
  EXPECT_NE(Find("Walker"), nullptr);
  EXPECT_FALSE(Active("Found"));
  EXPECT_FALSE(Active("NotFound"));
  EXPECT_EQ(Manager().FriendNo, 0);
}

}  // namespace
