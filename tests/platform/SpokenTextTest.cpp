// A label opted into speech asks to be spoken when it shows and when its text changes while
// shown; hidden changes wait for the label to show, and an empty text is never asked for.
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
  struct Step {
    const char* what;
    bool reopen;       // hidden and shown again in the step's frame
    bool active;       // the label shown after the step
    const char* text;  // the label's text after the step
    std::vector<std::string> spokenSoFar;
  };
  const Step steps[] = {
      {"shown empty", false, true, "", {}},
      {"text set while shown", false, true, "One", {"One"}},
      {"nothing changes", false, true, "One", {"One"}},
      {"changed while shown", false, true, "Two", {"One", "Two"}},
      {"hidden", false, false, "Two", {"One", "Two"}},
      {"changed while hidden", false, false, "Three", {"One", "Two"}},
      {"shown again", false, true, "Three", {"One", "Two", "Three"}},
      {"hidden and shown in one frame", true, true, "Three", {"One", "Two", "Three", "Three"}},
      {"emptied", false, true, "", {"One", "Two", "Three", "Three"}},
  };
  Engine engine;
  ASSERT_TRUE(engine.LoadSceneFromText(
      R"({"objects":[{"name":"Label","active":false,
          "components":[{"type":"Text"},{"type":"SpokenText"}]}]})"));
  GameObject& label = *engine.GetWorld().FindPath("Label");
  for (const Step& s : steps) {
    label.Get<Text>()->text = s.text;
    if (s.reopen) label.SetActive(false);
    label.SetActive(s.active);
    engine.Frame(0.02f);
    std::vector<std::string> spoken;
    for (const auto& line : SpeechRequests::Of(engine).Lines()) spoken.push_back(line.text);
    EXPECT_EQ(spoken, s.spokenSoFar) << s.what;
  }
}

}  // namespace
}  // namespace ft
