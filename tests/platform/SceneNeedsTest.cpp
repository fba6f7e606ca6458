// What a component declares it needs of the scene is checked by the loader, which names the
// file, the place and the need; where absence is allowed the scene is accepted.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SceneBuild.hpp"

namespace {

// `name` becomes part of the gtest name, so it must be unique and made of letters and digits only.
struct NeedCase {
  const char* name;
  // Entries are separated by commas and stand without the enclosing brackets, which the test adds.
  // It is a std::string because Selector puts its text together at run time.
  std::string objects;  // the scene's object list
  const char* refused;  // a part of the message, or null when the scene is accepted
};

// A level selector with its panel objects and the given children of its level canvas.
std::string Selector(const std::string& canvasChildren) {
  // AudioSource comes first, which makes CLManager component 1, the index the refusal message
  // names. The ids point to objects further down, and three fields share the one panel, so only
  // the canvas children vary between cases.
  return R"({"name":"Selector","components":[{"type":"AudioSource"},
      {"type":"CLManager","levelCanvas":"#canvas","instructions":"#text","LevelImage":"#image",
       "LevelPanel":"#panel","LTextPanel":"#panel","Ltext":"#panel"}]},
     {"name":"Canvas","id":"canvas","children":[)" +
         canvasChildren + R"(]},
     {"name":"Text","id":"text","components":[{"type":"Text"}]},
     {"name":"Image","id":"image","components":[{"type":"Image"}]},
     {"name":"Panel","id":"panel"})";
}

// Places count from 0, so the null second entry of "OnItems" is reported as [1]. Moving an object
// or component changes the expected text: without its EnemyAttack, the chaser's PlayerFind slides
// from index 2 to 1.
const NeedCase kCases[] = {
    {"SelectorWithImageButtonsIsAccepted",
     Selector(R"({"name":"L0","components":[{"type":"Image"}]})"), nullptr},
    {"LabelFirstUnderTheLevelCanvasIsRefused",
     Selector(R"({"name":"Title","components":[{"type":"Text"}]},
                 {"name":"L0","components":[{"type":"Image"}]})"),
     "at objects/0 (Selector)/components/1 (CLManager)/levelCanvas: child 0 (Title) of "
     "\"Canvas\" has no Image"},
    {"NullRequiredReferenceIsRefused",
     R"({"name":"Loader","components":[{"type":"LoadingScript","loadingFiller":null}]})",
     "at objects/0 (Loader)/components/0 (LoadingScript)/loadingFiller: LoadingScript needs "
     "\"loadingFiller\" set"},
    {"MissingRequiredReferenceIsRefused",
     R"({"name":"Loader","components":[{"type":"LoadingScript"}]})",
     "LoadingScript needs \"loadingFiller\" set"},
    {"ReferencedObjectWithoutItsWidgetIsRefused",
     R"({"name":"Loader","components":[{"type":"LoadingScript","loadingFiller":"#bar"}]},
        {"name":"Bar","id":"bar"})",
     "loadingFiller: the object named here has no Image"},
    {"NullEntryOfARequiredListIsRefused",
     R"({"name":"Step","components":[{"type":"ParticleSystem"},
          {"type":"DirectionCheckpoint","GM":null,"OnItems":["#a",null]}]},{"name":"A","id":"a"})",
     "OnItems/[1]: DirectionCheckpoint needs every entry of \"OnItems\" set"},
    {"CheckpointEndingTheLevelWithoutItsMarkerIsRefused",
     R"({"name":"Step","components":[{"type":"DirectionCheckpoint","GM":"#gm","Success":true}]},
        {"name":"GM","id":"gm","components":[{"type":"GameManager"},{"type":"CarInteraction"},
          {"type":"TriggerScript"},{"type":"PlayerActive"}]})",
     "at objects/0 (Step)/components/0 (DirectionCheckpoint): a checkpoint that ends the level "
     "needs its ParticleSystem marker on its object"},
    {"CheckpointLeadingOnWithoutNextParticleIsRefused",
     R"({"name":"Step","components":[{"type":"DirectionCheckpoint","GM":"#gm"}]},
        {"name":"GM","id":"gm","components":[{"type":"GameManager"},{"type":"CarInteraction"},
          {"type":"TriggerScript"},{"type":"PlayerActive"}]})",
     "a checkpoint that leads on needs \"NextParticle\" set"},
    {"ChaserWithItsModelAndCompanionsIsAccepted",
     R"({"name":"Chaser","components":[{"type":"EnemyAnimations"},{"type":"EnemyAttack"},
          {"type":"PlayerFind","mainModel":"#model"}]},
        {"name":"Model","id":"model","components":[{"type":"Animation"}]})",
     nullptr},
    {"ChaserWithoutItsModelIsRefused",
     R"({"name":"Chaser","components":[{"type":"EnemyAnimations"},{"type":"EnemyAttack"},
          {"type":"PlayerFind"}]})",
     "PlayerFind needs \"mainModel\" set"},
    {"ChaserWithoutItsAttackBesideIsRefused",
     R"({"name":"Chaser","components":[{"type":"EnemyAnimations"},
          {"type":"PlayerFind","mainModel":"#model"}]},
        {"name":"Model","id":"model","components":[{"type":"Animation"}]})",
     "at objects/0 (Chaser)/components/1 (PlayerFind): its object has no EnemyAttack"},
};

class SceneNeeds : public ::testing::TestWithParam<NeedCase> {};

TEST_P(SceneNeeds, TheLoaderChecksThemAndNamesThePlace) {
  const NeedCase& c = GetParam();
  // Locals are destroyed in reverse order, so the capture outlives the engine, and the engine and
  // the parse memory outlive the build that was handed them. Keep this order.
  ft::LogCapture quiet;
  ft::Engine engine;
  ft::SceneParseMemory memory;
  // The folder is joined from adjacent string literals, so the macro must expand to a literal. The
  // name "needs" comes back in the message as "scenes/needs (text)".
  ft::SceneBuild build(engine.GetWorld(), memory, FIELDTRIP_SOURCE_DIR "/scenes", "needs",
                       std::string(R"({"objects":[)") + c.objects + "]}");
  // Runs the build to its end in one call, so the outcome can be read without running frames.
  build.Finish();
  // A null `refused` marks a case that must be accepted. Returning here also keeps the null
  // pointer away from `find` below.
  if (!c.refused) {
    EXPECT_FALSE(build.Failed()) << build.Error();
    return;
  }
  ASSERT_TRUE(build.Failed());
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix: the message has to open with the file.
  EXPECT_EQ(build.Error().rfind("scenes/needs (text): ", 0), 0u) << build.Error();
  // The middle of the message is enough, so a case may spell out the whole place or only the need.
  EXPECT_NE(build.Error().find(c.refused), std::string::npos) << build.Error();
}

// Uses each case's own name in place of its index, so a failure tells which need was judged
// wrongly.
INSTANTIATE_TEST_SUITE_P(Cases, SceneNeeds, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
