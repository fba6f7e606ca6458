// A label opted into speech asks to be spoken when it shows and when its text changes while
// shown; hidden changes wait for the label to show, and an empty text is never asked for. A
// label spoken only on a change stays quiet when it shows again with the text it last spoke.
#include "platform/speech/SpokenText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/speech/SpeechRequests.hpp"
#include "platform/ui/Text.hpp"

namespace ft {
namespace {

TEST(SpokenTextTest, ShowingAndChangingWhileShownAskOnceEach) {
  using Lines = std::vector<std::string>;
  struct Step {
    const char* what;
    bool reopen;           // hidden and shown again in the step's frame
    bool active;           // the label shown after the step
    const char* text;      // the label's text after the step
    Lines spoken;          // so far
    Lines spokenOnChange;  // so far, by a label that is not spoken again when shown
  };
  const Step steps[] = {
      {"shown empty", false, true, "", {}, {}},
      {"text set while shown", false, true, "One", {"One"}, {"One"}},
      {"nothing changes", false, true, "One", {"One"}, {"One"}},
      {"changed while shown", false, true, "Two", {"One", "Two"}, {"One", "Two"}},
      {"hidden", false, false, "Two", {"One", "Two"}, {"One", "Two"}},
      {"changed while hidden", false, false, "Three", {"One", "Two"}, {"One", "Two"}},
      {"shown again", false, true, "Three", {"One", "Two", "Three"}, {"One", "Two", "Three"}},
      {"hidden and shown in one frame",
       true,
       true,
       "Three",
       {"One", "Two", "Three", "Three"},
       {"One", "Two", "Three"}},
      {"emptied", false, true, "", {"One", "Two", "Three", "Three"}, {"One", "Two", "Three"}},
  };
  for (const bool speakWhenShown : {true, false}) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(
        R"({"objects":[{"name":"Label","active":false,"components":[{"type":"Text"},
          {"type":"SpokenText","speakWhenShown":)" +
        std::string(speakWhenShown ? "true" : "false") + "}]}]}"));
    GameObject& label = *engine.GetWorld().FindPath("Label");
    for (const Step& s : steps) {
      label.Get<Text>()->text = s.text;
      if (s.reopen) label.SetActive(false);
      label.SetActive(s.active);
      engine.Frame(0.02f);
      EXPECT_EQ(SpeechRequests::Of(engine).Texts(), speakWhenShown ? s.spoken : s.spokenOnChange)
          << s.what << (speakWhenShown ? "" : ", spoken on a change only");
    }
  }
}

}  // namespace
}  // namespace ft
