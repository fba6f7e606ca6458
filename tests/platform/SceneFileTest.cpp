/*
 * Loads scenes from JSON, given as text, as files read at once and as files built over several
 * frames, and checks what an accepted file puts into the world and what a refused one leaves
 * behind. The tests read results through the Recorder component, which holds the fields a file set
 * and reports its callbacks to a shared event list, and through `logLines`, which receives the
 * loader's messages. Both lists grow until cleared, so tests clear them before a step whose
 * entries they count. A refused load has to leave the current scene as it was.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "platform/ui/Button.hpp"

namespace fttest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SceneFileTest : public EngineTest {
 protected:
  // "Big.json": a thousand empty objects, so its build takes several frames, then a marker
  // whose Recorder says `label` once it is loaded.
  void WriteBigScene(const std::string& label) {
    // `label` is spliced into the JSON unescaped, so it must hold no quote or backslash.
    std::string objects;
    // The comma stands before each object but the first, and the marker brings its own, so the
    // list stays valid JSON. Names run from N0 to N999; with the marker the scene holds 1001
    // objects.
    for (int i = 0; i < 1000; ++i)
      objects += std::string(i ? "," : "") + R"({"name":"N)" + std::to_string(i) + R"("})";
    WriteScene("Big.json", R"({"objects":[)" + objects +
                               R"(,{"name":"Marker","components":[{"type":"Recorder","label":")" +
                               label + R"("}]}]})");
  }
};

TEST_F(SceneFileTest, FillsFieldsOfEveryKind) {
  // A stands first yet refers to B and C, so its references can only be resolved once the later
  // objects exist. "B/C" is a path from the root, while "#b" is looked up among the ids.
  Load(R"({"objects":[
    {"name":"A","id":"a","tag":"Player","position":[1,2,3],"rotation":[0,90,0],"scale":[2,2,2],
     "components":[{"type":"Recorder","label":"a","count":-7,"speed":0.5,"flag":true,
       "size":[3,4],"offset":[1,2,3],"tint":[0.1,0.2,0.3,0.4],"turn":[0,180,0],
       "numbers":[4,5,6],"target":"B/C","others":["#b",null,"A"],"peer":"#c",
       "bar":"B/C","sound":"Jump","home":{"name":"home","at":[7,8,9],"wait":1.5},
       "route":[{"name":"one"},{"name":"two","wait":2}]}]},
    {"name":"B","id":"b","children":[{"name":"C","id":"c",
       "components":[{"type":"Recorder","label":"c"},{"type":"Image","fillAmount":0.25}]}]}]})");
  const ft::GameObject& a = Find("A");
  const Recorder& r = RecorderAt("A");
  EXPECT_EQ(a.tag, "Player");
  EXPECT_TRUE(a.CompareTag("Player"));
  EXPECT_EQ(a.transform().LocalPosition(), ft::Vec3(1, 2, 3));
  EXPECT_EQ(a.transform().LocalScale(), ft::Vec3(2, 2, 2));
  // A quarter turn about y takes forward from +Z to +X. The distance is compared with a tolerance
  // because the rotation's sines and cosines are rounded.
  EXPECT_NEAR(glm::distance(a.transform().Forward(), ft::Vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_EQ(r.label, "a");
  EXPECT_EQ(r.count, -7);
  EXPECT_FLOAT_EQ(r.speed, 0.5f);
  EXPECT_TRUE(r.flag);
  EXPECT_EQ(r.size, ft::Vec2(3, 4));
  EXPECT_EQ(r.offset, ft::Vec3(1, 2, 3));
  EXPECT_EQ(r.tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  // A half turn about y takes forward to -Z; this is the same check for a rotation held in a field
  // instead of a transform.
  EXPECT_NEAR(glm::distance(r.turn * ft::kForward, ft::Vec3(0, 0, -1)), 0.0f, 1e-5f);
  EXPECT_THAT(r.numbers, ElementsAre(4, 5, 6));
  EXPECT_EQ(r.target.Get(), &Find("B/C"));
  // The size is asserted, not just expected, because the lines below index the list and would read
  // past its end if it were shorter.
  ASSERT_EQ(r.others.size(), 3u);
  EXPECT_EQ(r.others[0].Get(), &Find("B"));
  // The null entry keeps its slot as an empty reference, so "A" stays at index 2 and is not moved
  // up to 1.
  EXPECT_FALSE(r.others[1]);
  EXPECT_EQ(r.others[2].Get(), &a);
  // `peer` and `bar` name an object in the file but resolve to a component on it: "#c" gives C's
  // Recorder, and "B/C" gives the Image whose fill amount of 0.25 is read below.
  EXPECT_EQ(r.peer.Get(), &RecorderAt("B/C"));
  ASSERT_TRUE(r.bar);
  EXPECT_FLOAT_EQ(r.bar->FillAmount(), 0.25f);
  EXPECT_EQ(r.sound.name, "Jump");
  EXPECT_EQ(r.home.name, "home");
  EXPECT_EQ(r.home.at, ft::Vec3(7, 8, 9));
  EXPECT_FLOAT_EQ(r.home.wait, 1.5f);
  ASSERT_EQ(r.route.size(), 2u);
  EXPECT_EQ(r.route[1].name, "two");
  EXPECT_FLOAT_EQ(r.route[1].wait, 2.0f);
}

TEST_F(SceneFileTest, ReadsPastAByteOrderMark) {
  // The three bytes EF BB BF are the UTF-8 byte order mark. The brace may follow them directly
  // because it is no hex digit; a digit or a letter from A to F there would be taken into the last
  // escape.
  Load("\xEF\xBB\xBF{\"objects\":[{\"name\":\"A\",\"position\":[1,2,3]}]}");
  EXPECT_EQ(Find("A").transform().LocalPosition(), ft::Vec3(1, 2, 3));
}

struct BadFile {
  // Printed when a fragment is not found, since the generated test name carries only the case's
  // index.
  const char* what;
  const char* text;
  std::vector<const char*> fragments;  // all must appear in the one message
};

// The recorder at objects/0 is named A; each case breaks one thing.
const BadFile kBadFiles[] = {
    {"parse error",
     "{\"objects\":[\n  {\"name\":\"A\",}\n]}",
     {"scenes/bad (text)", "not valid JSON at line 2, column 15: syntax error"}},
    {"cut short", R"({"objects":[{"name":"A")", {"not valid JSON at line 1, column 24"}},
    {"not an object", "[1,2]", {"scenes/bad (text)", "one JSON object"}},
    {"number beyond any double",
     "{\"objects\":[\n  {\"name\":\"A\",\"position\":[1,1e999,3]}]}",
     {"scenes/bad (text)", "not valid JSON at line 2, column 29", "number too large"}},
    {"integer beyond 64 bits",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","count":123456789012345678901}]}]})",
     {"not valid JSON at line 1, column 66", "number too large"}},
    {"unknown top-level key", R"({"object":[]})", {"unknown key \"object\""}},
    {"unknown object key",
     R"({"objects":[{"name":"A","colour":"red"}]})",
     {"objects/0", "unknown object key \"colour\""}},
    {"object without a name", R"({"objects":[{"tag":"x"}]})", {"objects/0", "needs a \"name\""}},
    {"unknown component",
     R"({"objects":[{"name":"A","components":[{"type":"Rocket"}]}]})",
     {"objects/0 (A)/components/0", "unknown component \"Rocket\""}},
    {"unknown field",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","bogus":1}]}]})",
     {"objects/0 (A)/components/0 (Recorder)", "Recorder has no field \"bogus\""}},
    {"text for an integer",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","count":"three"}]}]})",
     {"objects/0 (A)/components/0 (Recorder)/count", "expected an integer, found string"}},
    {"fraction for an integer",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","count":1.5}]}]})",
     {"/count", "expected an integer"}},
    {"integer out of range",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","count":9999999999}]}]})",
     {"/count", "outside the 32-bit range"}},
    {"short vector",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","offset":[1,2]}]}]})",
     {"/offset", "array of 3 numbers"}},
    {"bad list element",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","numbers":[1,"x"]}]}]})",
     {"/numbers/[1]", "expected an integer"}},
    {"flag as text",
     R"({"objects":[{"name":"A","active":"yes"}]})",
     {"objects/0 (A)/active", "expected true or false"}},
    {"unknown record field",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","home":{"nope":1}}]}]})",
     {"/home", "unknown field \"nope\""}},
    {"dangling reference",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","target":"Nowhere"}]}]})",
     {"/target", "no object \"Nowhere\""}},
    {"dangling id in a list",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","others":["#ghost"]}]}]})",
     {"/others/[0]", "no object \"#ghost\""}},
    {"reference to a missing component",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder","bar":"A"}]}]})",
     {"/bar", "has no Image"}},
    {"unknown operation",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder"},
       {"type":"Button","onClick":[{"target":"A","component":"Recorder","operation":"Fly"}]}]}]})",
     {"components/1 (Button)/onClick/[0]", "Recorder has no operation \"Fly\""}},
    {"binding to a missing component",
     R"({"objects":[{"name":"A","components":[
       {"type":"Button","onClick":[{"target":"A","component":"Recorder","operation":"Mark"}]}]}]})",
     {"onClick/[0]", "has no Recorder"}},
    {"binding without its argument",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder"},
       {"type":"Button","onClick":[{"target":"A","component":"Recorder","operation":"Add"}]}]}]})",
     {"onClick/[0]", "needs an integer \"argument\""}},
    {"duplicate id",
     R"({"objects":[{"name":"A","id":"x"},{"name":"B","id":"x"}]})",
     {"objects/1 (B)/id", "duplicate id \"x\""}},
    {"error deep in a late object",
     R"({"objects":[{"name":"A","components":[{"type":"Recorder"}]},{"name":"B","children":[
       {"name":"C","components":[{"type":"Recorder","speed":"fast"}]}]}]})",
     {"objects/1 (B)/children/0 (C)/components/0 (Recorder)/speed", "expected a number"}},
};

// The fixture already has gtest's Test as a base, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadSceneFileTest : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFileTest, IsRejectedWithOneMessageAndTheCurrentSceneStays) {
  Load(R"({"objects":[{"name":"Old","components":[{"type":"Recorder","label":"old"}]}]})");
  // This frame lets Old's first callbacks happen before the events are cleared, so that they are
  // not taken for effects of the bad file.
  engine.Frame(1.0f / 60);
  const ft::ObjectRef old(&Find("Old"));
  const std::size_t objects = engine.GetWorld().ObjectCount();
  Events().clear();
  logLines.clear();

  EXPECT_FALSE(engine.LoadSceneFromText(GetParam().text, "bad"));
  // Exactly one message per refused file: a second line would mean that one mistake was reported
  // twice. The assertion also guards the reads of `logLines[0]` below.
  ASSERT_EQ(logLines.size(), 1u);
  for (const char* fragment : GetParam().fragments)
    EXPECT_THAT(logLines[0], HasSubstr(fragment)) << GetParam().what;
  // The name stays that of the scene loaded first, although the refused text was offered as "bad".
  EXPECT_EQ(engine.CurrentScene(), "test");
  EXPECT_TRUE(old);
  EXPECT_EQ(engine.GetWorld().FindPath("Old"), old.Get());
  EXPECT_EQ(engine.GetWorld().ObjectCount(), objects);
  // Cases that get as far as a valid object call it A, so finding an A here would mean that part
  // of the refused file had reached the world.
  EXPECT_EQ(engine.GetWorld().FindPath("A"), nullptr);
  // The one Recorder is Old's. Many cases make a Recorder before their error is met, and those
  // must not turn up in the search.
  EXPECT_EQ(engine.GetWorld().FindAll<Recorder>().size(), 1u);
  // The extra frame brings out a late Awake or a delayed removal. Old does not set `recordFrames`,
  // so its own Update adds no event and the list can be expected empty.
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(Events().empty());  // nothing of the bad file woke, nothing old went
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSceneFileTest, ::testing::ValuesIn(kBadFiles));

TEST_F(SceneFileTest, IncludedFragmentsNameAParentFromTheIncludingFile) {
  // The include path is counted from the scenes folder. The fragment has no Canvas of its own, so
  // its "parent" can only be met by the object in the including file.
  WriteScene("Main.json", R"({"include":["parts/Hud.json"],"objects":[{"name":"Canvas"}]})");
  WriteScene("parts/Hud.json", R"({"objects":[{"name":"InfoBox","parent":"Canvas",
    "components":[{"type":"Recorder","label":"info"}]}]})");
  // The streamed text is evaluated only when the assertion fails, so `back()` is not called on an
  // empty log after a successful load.
  ASSERT_TRUE(engine.LoadSceneNow("Main")) << logLines.back();
  EXPECT_EQ(engine.CurrentScene(), "Main");
  EXPECT_EQ(RecorderAt("Canvas/InfoBox").label, "info");
  EXPECT_EQ(Find("Canvas").ChildCount(), 1u);
}

// Each build parses into memory a build before it used: a large scene, a small one, one broken
// in its text, one rejected only once its objects are made and the large one again each hold
// exactly their own file's objects and places.
TEST_F(SceneFileTest, ScenesBuiltOneAfterAnotherHoldOnlyTheirOwnFiles) {
  WriteScene("prefabs/Lamp.json", R"({"name":"Lamp","children":[{"name":"Bulb",
    "components":[{"type":"Recorder","label":"bulb"}]}]})");
  std::string objects;
  for (int i = 0; i < 300; ++i)
    objects += std::string(i ? "," : "") + R"({"name":"N)" + std::to_string(i) +
               R"(","position":[1,2,3],"children":[{"name":"Leaf"}]})";
  WriteScene("Large.json", R"({"objects":[)" + objects +
                               R"(,{"name":"Post","children":[{"prefab":"prefabs/Lamp.json"}]}]})");
  // The name beside "prefab" replaces that of the prefab's root and leaves its children alone, so
  // the bulb is found at "Only/Bulb".
  WriteScene("Small.json", R"({"objects":[{"prefab":"prefabs/Lamp.json","name":"Only"}]})");
  WriteScene("Broken.json", "{\"objects\":[\n{\"name\":}]}");
  // Objects 0 to 299 and the lamp at 300 are valid, so the wrong `count` at index 301 is met only
  // after hundreds of objects have been made.
  WriteScene("BrokenLate.json", R"({"objects":[)" + objects + R"(,{"prefab":"prefabs/Lamp.json"},
    {"name":"Last","components":[{"type":"Recorder","count":"many"}]}]})");

  // The second round only loads the large scene again, which puts it straight after the two
  // refused builds.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(engine.LoadSceneNow("Large")) << logLines.back();
    // 300 objects with a Leaf each make 600; Post, Lamp and Bulb bring the count to 603.
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 603u);
    EXPECT_EQ(RecorderAt("Post/Lamp/Bulb").label, "bulb");
    EXPECT_TRUE(engine.GetWorld().FindPath("N299/Leaf"));
    if (round == 1) break;

    ASSERT_TRUE(engine.LoadSceneNow("Small")) << logLines.back();
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 2u);
    EXPECT_EQ(RecorderAt("Only/Bulb").label, "bulb");

    // Cleared once for both refusals, so the log must hold one line after the first and two after
    // the second.
    logLines.clear();
    EXPECT_FALSE(engine.LoadSceneNow("Broken"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_THAT(logLines[0], HasSubstr("scenes/Broken.json: not valid JSON at line 2, column 9"));
    EXPECT_FALSE(engine.LoadSceneNow("BrokenLate"));
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_THAT(logLines[1], HasSubstr("scenes/BrokenLate.json: at objects/301 (Last)/components/0 "
                                       "(Recorder)/count: expected an integer"));
    // Neither refusal may disturb the small scene, whose two objects are the prefab's root and its
    // bulb.
    EXPECT_EQ(engine.CurrentScene(), "Small");
    EXPECT_EQ(engine.GetWorld().ObjectCount(), 2u);
  }
}

// The asynchronous build holds the engine's parsing memory while a scene is loaded at once
// beside it: the one loaded at once parses into memory of its own, and each holds its own file.
TEST_F(SceneFileTest, ASceneLoadedWhileAnotherIsBuildingLeavesThatBuildWhole) {
  // Both files hold an object called Marker, told apart only by its label, so a mix-up of the two
  // builds would show.
  WriteBigScene("big");
  WriteScene(
      "Small.json",
      R"({"objects":[{"name":"Marker","components":[{"type":"Recorder","label":"small"}]}]})");

  const auto load = engine.LoadSceneAsync("Big");
  Frames(2);
  // The test means something only while the big build is under way. If two frames ever finish it,
  // this stops the test, and the scene has to be made larger.
  ASSERT_FALSE(load->IsDone());
  ASSERT_TRUE(engine.LoadSceneNow("Small")) << logLines.back();
  EXPECT_EQ(RecorderAt("Marker").label, "small");
  // What the big build has made so far must not be found in the world before that build is done.
  EXPECT_FALSE(engine.GetWorld().FindPath("N0"));

  // The limit of 100 frames turns a build that never ends into a failure instead of a hang.
  for (int frame = 0; frame < 100 && !load->IsDone(); ++frame) Frames(1);
  ASSERT_TRUE(load->IsDone());
  // The build asked for first finishes last, so it replaces the small scene that was loaded in
  // between.
  EXPECT_EQ(engine.CurrentScene(), "Big");
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 1001u);
  EXPECT_EQ(RecorderAt("Marker").label, "big");
  EXPECT_TRUE(engine.GetWorld().FindPath("N999"));
}

// Like BadFile, but for mistakes that need real files: `files` pairs a path below the scenes
// folder with its text. An empty list leaves Main.json absent, which is itself a case.
struct BadFileSet {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<const char*> fragments;
};

class BadSceneFileSetTest : public SceneFileTest,
                            public ::testing::WithParamInterface<BadFileSet> {};

TEST_P(BadSceneFileSetTest, IsRejectedNamingTheFile) {
  for (const auto& [path, text] : GetParam().files) WriteScene(path, text);
  // The load and the frame after it together form the action under test; the helper gets them as
  // one callable, with the fragments to look for and the name of the case.
  ExpectRefusedKeepingTheScene(
      [&] {
        engine.LoadScene("Main");
        engine.Frame(1.0f / 60);
      },
      GetParam().fragments, GetParam().what);
}

// A few cases lean on the file system. Writing "Main.json/Part.json" makes Main.json a folder. The
// names of 300 letters exceed the 255 bytes that common file systems allow; as an include this
// gives the system's own error text, as a prefab it is reported as a missing file at its place in
// Main.json.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneFileSetTest,
    ::testing::Values(
        BadFileSet{"missing file", {}, {"scenes/Main.json", "no such scene file"}},
        BadFileSet{"missing include",
                   {{"Main.json", R"({"include":["Gone.json"],"objects":[{"name":"X"}]})"}},
                   {"scenes/Gone.json", "no such scene file"}},
        BadFileSet{"include cycle",
                   {{"Main.json", R"({"include":["B.json"]})"},
                    {"B.json", R"({"include":["Main.json"]})"}},
                   {"scenes/Main.json", "cycle"}},
        BadFileSet{"scene that is a folder",
                   {{"Main.json/Part.json", R"({"objects":[]})"}},
                   {"scenes/Main.json", "no such scene file"}},
        BadFileSet{"include of a folder",
                   {{"Main.json", R"({"include":["parts"]})"}, {"parts/Hud.json", "{}"}},
                   {"scenes/parts", "no such scene file"}},
        BadFileSet{"include whose name is too long for a file",
                   {{"Main.json", R"({"include":[")" + std::string(300, 'a') + R"(.json"]})"}},
                   {"scenes/aaaa", "cannot be read (File name too long)"}},
        BadFileSet{
            "prefab whose name is too long for a file",
            {{"Main.json", R"({"objects":[{"prefab":")" + std::string(300, 'p') + R"(.json"}]})"}},
            {"scenes/Main.json", "objects/0/prefab", "no prefab file \"pppp"}},
        BadFileSet{"include outside the scenes folder",
                   {{"Main.json", R"({"include":["../secret.json"]})"}},
                   {"scenes/Main.json", "inside the scenes directory"}},
        BadFileSet{"error inside a fragment",
                   {{"Main.json", R"({"include":["Part.json"],"objects":[{"name":"X"}]})"},
                    {"Part.json", R"({"objects":[{"name":"Y","components":[{"type":"Nope"}]}]})"}},
                   {"scenes/Part.json", "objects/0 (Y)/components/0", "unknown component"}},
        BadFileSet{"fragment parent that is not there",
                   {{"Main.json", R"({"include":["Part.json"]})"},
                    {"Part.json", R"({"objects":[{"name":"Y","parent":"Canvas"}]})"}},
                   {"scenes/Part.json", "parent", "no parent object \"Canvas\""}}));

TEST_F(SceneFileTest, AsyncLoadReportsRisingProgressThenReplacesTheScene) {
  WriteBigScene("new");
  // With `recordFrames` set, Old logs an Update in each frame it lives through, which is counted
  // at the end.
  Load(R"({"objects":[{"name":"Old","components":[{"type":"Recorder","label":"old",
    "recordFrames":true}]}]})");
  engine.Frame(1.0f / 60);
  Events().clear();

  const auto load = engine.LoadSceneAsync("Big");
  // The first value is taken before a frame has run, so the list starts with the progress of an
  // untouched load.
  std::vector<float> progress{load->Progress()};
  int frames = 0;
  while (!load->IsDone() && frames < 100) {
    engine.Frame(1.0f / 60);
    ++frames;
    progress.push_back(load->Progress());
    // Skipped in the frame that completes the load, because the scenes have already changed places
    // when that frame returns.
    if (!load->IsDone()) {
      EXPECT_TRUE(engine.GetWorld().FindPath("Old")) << "the old scene plays on while loading";
      EXPECT_FALSE(engine.GetWorld().FindPath("Marker"));
    }
  }
  ASSERT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Failed());
  // More than two frames shows that the build was really spread out and not done in one go.
  EXPECT_GT(frames, 2);
  EXPECT_FLOAT_EQ(progress.front(), 0.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) {
    EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_LE(progress[i], 1.0f);
  }
  EXPECT_EQ(engine.CurrentScene(), "Big");
  EXPECT_FALSE(engine.GetWorld().FindPath("Old"));
  EXPECT_TRUE(engine.GetWorld().FindPath("N999"));
  // Old has updated in each counted frame, including the one in which it was replaced. The marker
  // does not set `recordFrames`, so it adds nothing to this count.
  EXPECT_EQ(LabelsOf("Update").size(), static_cast<std::size_t>(frames));
  // Old's own Awake was cleared before the load began, which leaves the marker's alone.
  EXPECT_THAT(LabelsOf("Awake"), ElementsAre("new"));
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 1001u);
}

TEST_F(SceneFileTest, FailedAsyncLoadKeepsTheScene) {
  WriteScene("Broken.json", R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})");
  ExpectRefusedKeepingTheScene(
      [&] {
        const auto load = engine.LoadSceneAsync("Broken");
        Frames(5);
        EXPECT_TRUE(load->Failed());
        // A failed load does not count as done, so code that waits on `IsDone` alone would wait
        // forever; it has to look at `Failed` as well.
        EXPECT_FALSE(load->IsDone());
      },
      {"scenes/Broken.json"}, "a failed asynchronous load");
}

}  // namespace
}  // namespace fttest
