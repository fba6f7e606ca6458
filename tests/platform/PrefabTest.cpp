/*
 * Checks how scene files place prefabs, change them through overrides and refuse bad ones. Each
 * test writes its prefab and scene files into the fixture's own directory, loads "Main", and then
 * looks objects up by path to compare fields and references. Override keys have the form
 * "Child/Component.field", "Child.active" or, for list elements, "Component.field[N]", with paths
 * counted from the prefab's root. The parameterized part runs one bad placement per case and
 * expects a single log line that tells where the fault lies, with the previous scene left
 * untouched.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"

namespace fttest {
namespace {

class PrefabTest : public EngineTest {};

// A house whose parts point at each other: each placement must get its own.
constexpr const char* kHouse = R"({"name":"House","id":"house","tag":"Building",
  "components":[{"type":"Recorder","label":"house","target":"#door","count":1}],
  "children":[
    {"name":"Door","id":"door","components":[{"type":"Recorder","label":"door","target":"#house",
      "peer":"./Knob","speed":1}],"children":[{"name":"Knob","components":[{"type":"Recorder"}]}]},
    {"name":"Chimney","components":[{"type":"Recorder","label":"chimney","tint":[1,1,1,1]}]}]})";

// One scene covers a full placement (Red), one that is merely switched off (Blue) and a prefab
// made of prefabs (Street). Red and Blue come from the same file, so checking them side by side
// shows that an override on one does not leak into the other or into the prefab.
TEST_F(PrefabTest, InstancesArePlacedOverriddenAndKeepTheirReferencesInside) {
  WriteScene("prefabs/House.json", kHouse);
  // A street of two houses, itself a prefab, with the second house's door painted.
  WriteScene("prefabs/Street.json", R"({"name":"Street","children":[
    {"prefab":"prefabs/House.json","name":"A"},
    {"prefab":"prefabs/House.json","name":"B","position":[10,0,0],
     "overrides":{"Door/Recorder.speed":2,"Door/Recorder.label":"inner"}}]})");
  WriteScene("Main.json", R"({"objects":[
    {"name":"Plain","id":"door"},
    {"prefab":"prefabs/House.json","name":"Red","id":"red","position":[1,2,3],
     "rotation":[0,90,0],"scale":[2,2,2],
     "overrides":{"Recorder.count":5,"Chimney/Recorder.tint":[1,0,0,1],"Chimney.active":false,
                  "Door/Recorder.target":"#door"}},
    {"prefab":"prefabs/House.json","name":"Blue","active":false},
    {"prefab":"prefabs/Street.json","position":[0,0,50],
     "overrides":{"B/Door/Recorder.label":"outer","A/Chimney/Recorder.enabled":false}},
    {"name":"Sign","components":[{"type":"Recorder","target":"#red"}]}]})");
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << logLines.back();

  const ft::GameObject& red = Find("Red");
  // The placement gives no tag, so the value must come from the prefab file.
  EXPECT_EQ(red.tag, "Building");
  EXPECT_EQ(red.transform().LocalPosition(), ft::Vec3(1, 2, 3));
  EXPECT_EQ(red.transform().LocalScale(), ft::Vec3(2, 2, 2));
  // A quarter turn about the y axis leaves forward pointing along +x. The tolerance absorbs
  // rounding in the rotation.
  EXPECT_NEAR(glm::distance(red.transform().Forward(), ft::Vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_EQ(RecorderAt("Red").count, 5);
  EXPECT_EQ(RecorderAt("Blue").count, 1);
  EXPECT_EQ(RecorderAt("Red/Chimney").tint, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(RecorderAt("Blue/Chimney").tint, glm::vec4(1, 1, 1, 1));
  EXPECT_FALSE(Find("Red/Chimney").ActiveSelf());
  // Blue itself is inactive, but ActiveSelf reports an object's own flag, so its Chimney still
  // reads true.
  EXPECT_TRUE(Find("Blue/Chimney").ActiveSelf());
  EXPECT_FALSE(Find("Blue").ActiveSelf());
  // "#id" inside a prefab names this instance's object; an override's "#id" is the scene's.
  EXPECT_EQ(RecorderAt("Blue").target.Get(), &Find("Blue/Door"));
  EXPECT_EQ(RecorderAt("Blue/Door").target.Get(), &Find("Blue"));
  // The "./Knob" path is resolved from the Door that carries the field, and the typed reference
  // lands on the Knob's Recorder, not on its object.
  EXPECT_EQ(RecorderAt("Blue/Door").peer.Get(), &RecorderAt("Blue/Door/Knob"));
  // Two objects answer to the id "door": the scene's Plain and the Door inside the prefab. The
  // override was written in the scene, so it has to pick Plain.
  EXPECT_EQ(RecorderAt("Red/Door").target.Get(), &Find("Plain"));
  // The id given on the placement makes the instance's root reachable from elsewhere in the scene.
  EXPECT_EQ(RecorderAt("Sign").target.Get(), &red);
  // Prefabs in prefabs: the enclosing placement's override wins over the inner one.
  EXPECT_EQ(Find("Street").transform().LocalPosition(), ft::Vec3(0, 0, 50));
  // Three layers set this label: House says "door", Street's override says "inner" and Main's
  // override says "outer". The outermost one wins.
  EXPECT_EQ(RecorderAt("Street/B/Door").label, "outer");
  // Main overrides only the label of this door, so the speed of 2 from Street must survive beside
  // it.
  EXPECT_EQ(RecorderAt("Street/B/Door").speed, 2.0f);
  // Street changes house B alone, so A keeps the 1 from House.
  EXPECT_EQ(RecorderAt("Street/A/Door").speed, 1.0f);
  // With two houses inside one street, "#house" must still mean the house that this door belongs
  // to.
  EXPECT_EQ(RecorderAt("Street/B/Door").target.Get(), &Find("Street/B"));
  EXPECT_FALSE(RecorderAt("Street/A/Chimney").IsEnabled());
  EXPECT_TRUE(RecorderAt("Street/B/Chimney").IsEnabled());
}

// A list field's element, or a member of a record element, is changed alone; the rest of the
// list stays as the prefab (or an inner placement's whole value) gives it.
TEST_F(PrefabTest, ElementOverridesChangeOneElementOfAList) {
  WriteScene("prefabs/Walk.json", R"({"name":"Walk","components":[{"type":"Recorder",
    "numbers":[1,2,3],"others":["#self","#self"],"route":[{"name":"a","wait":1},{"name":"b"}]}],
    "id":"self"})");
  WriteScene("prefabs/Park.json", R"({"name":"Park","children":[
    {"prefab":"prefabs/Walk.json","name":"Inner","overrides":{"Recorder.numbers":[7,8]}}]})");
  WriteScene("Main.json", R"({"objects":[
    {"name":"Elsewhere","id":"elsewhere"},
    {"prefab":"prefabs/Walk.json","name":"W","overrides":{"Recorder.numbers[1]":20,
      "Recorder.route[0].wait":5,"Recorder.route[1].at":[1,2,3]}},
    {"prefab":"prefabs/Park.json","name":"P","overrides":{"Inner/Recorder.numbers[0]":70}}]})");
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << logLines.back();

  const Recorder& w = RecorderAt("W");
  // Indexes count from zero, so "[1]" replaces the 2 of [1,2,3] and leaves its neighbours alone.
  EXPECT_EQ(w.numbers, (std::vector<std::int32_t>{1, 20, 3}));
  ASSERT_EQ(w.route.size(), 2u);
  EXPECT_EQ(w.route[0].name, "a");
  EXPECT_EQ(w.route[0].wait, 5.0f);
  EXPECT_EQ(w.route[1].name, "b");
  // The prefab gives this element just a name, so a member override may also fill a member that
  // the prefab left at its default.
  EXPECT_EQ(w.route[1].at, ft::Vec3(1, 2, 3));
  // The untouched rest keeps the prefab's own references: its instance's object.
  EXPECT_EQ(w.others.size(), 2u);
  // The prefab wrote "#self", which must mean this placement's root even though the instance was
  // renamed to W.
  EXPECT_EQ(w.others[1].Get(), &Find("W"));
  // The layers apply from the inside out: Walk gives [1,2,3], Park replaces the whole list with
  // [7,8], and Main then changes element 0, giving [70,8].
  EXPECT_EQ(RecorderAt("P/Inner").numbers, (std::vector<std::int32_t>{70, 8}));
}

// One refused placement: `what` labels the case in failure output, and every entry of `fragments`
// must occur somewhere in the single logged line, in no particular order.
struct BadPrefab {
  const char* what;
  const char* placement;  // the scene's one object
  std::vector<const char*> fragments;
};

// The parameter interface is mixed in alone because PrefabTest already derives from the GoogleTest
// base class; TestWithParam would bring in a second copy of it.
class BadPrefabTest : public PrefabTest, public ::testing::WithParamInterface<BadPrefab> {};

// Every case writes the full set of prefab files, although its placement names at most one of them
// directly. Unused broken files must therefore not disturb the load, since an extra log line would
// fail the case.
TEST_P(BadPrefabTest, IsRejectedNamingTheFileThePlaceAndTheFault) {
  WriteScene("prefabs/House.json", kHouse);
  WriteScene("prefabs/Broken.json", R"({"name":"Broken","children":[
    {"name":"Part","components":[{"type":"Recorder","speed":"fast"}]}]})");
  // Loop places Loop2 and Loop2 places Loop, so the cycle closes while Loop2 is being read. This
  // is why the expected message names Loop2.json and not the file that the scene placed.
  WriteScene("prefabs/Loop.json",
             R"({"name":"Loop","children":[{"prefab":"prefabs/Loop2.json"}]})");
  WriteScene("prefabs/Loop2.json",
             R"({"name":"Loop2","children":[{"prefab":"prefabs/Loop.json"}]})");
  WriteScene("prefabs/NotObject.json", "[1,2]");
  WriteScene("prefabs/Listed.json",
             R"({"name":"Listed","components":[{"type":"Recorder","numbers":[1,2]}]})");
  // The text stops right after a key, so the JSON parser itself has to report the fault.
  WriteScene("prefabs/Truncated.json", R"({"name":)");
  WriteScene("prefabs/Parented.json", R"({"name":"P","parent":"Canvas"})");
  // The placement becomes the scene's first object, hence the "objects/0 (H)" in the expected
  // messages.
  WriteScene("Main.json", std::string(R"({"objects":[)") + GetParam().placement + "]}");
  // The load has to return false as well as log; the helper checks the message and that the
  // earlier scene is still there.
  ExpectRefusedKeepingTheScene([&] { EXPECT_FALSE(engine.LoadSceneNow("Main")); },
                               GetParam().fragments, GetParam().what);
}

// The cases run from prefab files that cannot be used, through placements with keys that don't
// belong together, to overrides that don't fit the prefab. The file named depends on where the bad
// text was written: a wrong speed inside Broken.json is reported against that file, while the same
// wrong speed given as an override is reported against Main.json. In the case past the end, a list
// of 2 has elements 0 and 1, so 3 is refused and the list does not grow. The last case refuses
// "#door" because this scene has no object with that id, and the prefab's inner ids don't count.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrefabTest,
    ::testing::Values(
        BadPrefab{"missing prefab",
                  R"({"name":"H","prefab":"prefabs/Gone.json"})",
                  {"scenes/Main.json", "objects/0 (H)/prefab", "no prefab file"}},
        BadPrefab{"prefab outside the folder",
                  R"({"name":"H","prefab":"../House.json"})",
                  {"scenes/Main.json", "prefab", "inside the scenes directory"}},
        BadPrefab{"prefab named by a number",
                  R"({"name":"H","prefab":3})",
                  {"objects/0 (H)/prefab", "expected text"}},
        BadPrefab{"fault inside the prefab names the prefab's file",
                  R"({"name":"H","prefab":"prefabs/Broken.json"})",
                  {"scenes/prefabs/Broken.json",
                   "at children/0 (Part)/components/0 (Recorder)/speed", "expected a number"}},
        BadPrefab{"prefab not valid JSON",
                  R"({"name":"H","prefab":"prefabs/Truncated.json"})",
                  {"scenes/prefabs/Truncated.json: not valid JSON at line 1"}},
        BadPrefab{"prefab not an object",
                  R"({"name":"H","prefab":"prefabs/NotObject.json"})",
                  {"scenes/prefabs/NotObject.json: a prefab file holds one object"}},
        BadPrefab{"prefab's own object names a parent",
                  R"({"name":"H","prefab":"prefabs/Parented.json"})",
                  {"scenes/prefabs/Parented.json", "takes no \"parent\""}},
        BadPrefab{"cycle of prefabs",
                  R"({"name":"H","prefab":"prefabs/Loop.json"})",
                  {"scenes/prefabs/Loop2.json", "children/0", "contains itself"}},
        BadPrefab{"instance with its own children",
                  R"({"name":"H","prefab":"prefabs/House.json","children":[]})",
                  {"objects/0 (H)", "takes its components and children from the prefab"}},
        BadPrefab{"overrides without a prefab",
                  R"({"name":"H","overrides":{}})",
                  {"objects/0 (H)", "belong to a prefab instance"}},
        BadPrefab{
            "override of a child that is not there",
            R"({"name":"H","prefab":"prefabs/House.json","overrides":{"Garage.active":false}})",
            {"objects/0 (H)/overrides/Garage.active", "no object \"Garage\""}},
        BadPrefab{"override of a missing component",
                  R"({"name":"H","prefab":"prefabs/House.json",
                      "overrides":{"Door/Knob/Image.fillAmount":1}})",
                  {"overrides/Door/Knob/Image.fillAmount", "\"Knob\" of the prefab has no Image"}},
        BadPrefab{"override of an unknown component type",
                  R"({"name":"H","prefab":"prefabs/House.json","overrides":{"Door/Nope.x":1}})",
                  {"overrides/Door/Nope.x", "unknown component \"Nope\""}},
        BadPrefab{"override of a missing field",
                  R"({"name":"H","prefab":"prefabs/House.json",
                      "overrides":{"Door/Recorder.colour":1}})",
                  {"overrides/Door/Recorder.colour", "Recorder has no field \"colour\""}},
        BadPrefab{"override of the wrong kind",
                  R"({"name":"H","prefab":"prefabs/House.json",
                      "overrides":{"Door/Recorder.speed":"fast"}})",
                  {"scenes/Main.json", "objects/0 (H)/overrides/Door/Recorder.speed",
                   "expected a number"}},
        BadPrefab{"override of an active flag by a number",
                  R"({"name":"H","prefab":"prefabs/House.json","overrides":{"Chimney.active":0}})",
                  {"overrides/Chimney.active", "expected true or false"}},
        BadPrefab{"override naming no field",
                  R"({"name":"H","prefab":"prefabs/House.json","overrides":{"Chimney":false}})",
                  {"overrides/Chimney", "\"Child.active\" or \"Child/Component.field\""}},
        BadPrefab{"element override of a field that is no list",
                  R"({"name":"H","prefab":"prefabs/House.json",
                      "overrides":{"Chimney/Recorder.tint[0]":1}})",
                  {"overrides/Chimney/Recorder.tint[0]", "Recorder.tint is no list"}},
        BadPrefab{"element override of a list the prefab does not give",
                  R"({"name":"H","prefab":"prefabs/House.json",
                      "overrides":{"Door/Recorder.numbers[0]":1}})",
                  {"overrides/Door/Recorder.numbers[0]", "no list whose element"}},
        BadPrefab{"element override past the end",
                  R"({"name":"H","prefab":"prefabs/Listed.json",
                      "overrides":{"Recorder.numbers[3]":1}})",
                  {"overrides/Recorder.numbers[3]", "no element 3 to change (the list has 2)"}},
        BadPrefab{"element override of the wrong kind",
                  R"({"name":"H","prefab":"prefabs/Listed.json",
                      "overrides":{"Recorder.numbers[1]":"two"}})",
                  {"scenes/Main.json", "objects/0 (H)/overrides/Recorder.numbers[1]"}},
        BadPrefab{"element override not naming an element",
                  R"({"name":"H","prefab":"prefabs/Listed.json",
                      "overrides":{"Recorder.numbers[x]":1}})",
                  {"overrides/Recorder.numbers[x]", "\"Component.field[N]\""}},
        BadPrefab{"override reference to a prefab's inner id",
                  R"({"name":"H","prefab":"prefabs/House.json",
                      "overrides":{"Recorder.target":"#door"}})",
                  {"overrides/Recorder.target", "no object \"#door\""}}));

}  // namespace
}  // namespace fttest
