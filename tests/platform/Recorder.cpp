/*
 * Implements the shared event list, the recording components and the engine fixture that the tests
 * build on. Components append "label:what" lines as the engine calls them, and tests compare the
 * list afterwards. The list is global to the process, so the fixture's constructor empties it for
 * each test. The fixture also gives each test its own scenes directory, which is prepared before
 * the engine is built on it.
 */
#include <gtest/gtest.h>

#include "Recorder.hpp"

#include <fstream>

namespace fttest {

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

void Record(const std::string& label, const std::string& what) {
  Events().push_back(label + ":" + what);
}

std::vector<std::string> LabelsOf(const std::string& hook) {
  std::vector<std::string> labels;
  for (const std::string& e : Events()) {
    const std::size_t colon = e.find(':');
    // The split is at the first colon, so a label that contains one would be cut short and its
    // hook would not match.
    if (e.substr(colon + 1) == hook) labels.push_back(e.substr(0, colon));
  }
  return labels;
}

void Waypoint::Bind(ft::Binder<Waypoint>& b) {
  b.Field("name", &Waypoint::name).Field("at", &Waypoint::at).Field("wait", &Waypoint::wait);
}

void Recorder::Update() {
  if (recordFrames) Record(label, "Update");
}
void Recorder::FixedUpdate() {
  if (recordFrames) Record(label, "FixedUpdate");
}
void Recorder::LateUpdate() {
  if (recordFrames) Record(label, "LateUpdate");
}

void Recorder::Mark() {
  ++marks;
  Record(label, "Mark");
}

void Recorder::Add(int amount) {
  lastArgument = amount;
  count += amount;
  // The amount becomes part of the event, so Add(5) on label "r" records "r:Add5".
  Record(label, "Add" + std::to_string(amount));
}

void Recorder::Bind(ft::Binder<Recorder>& b) {
  b.Field("label", &Recorder::label)
      .Field("recordFrames", &Recorder::recordFrames)
      .Field("count", &Recorder::count)
      .Field("speed", &Recorder::speed)
      .Field("flag", &Recorder::flag)
      .Field("size", &Recorder::size)
      .Field("offset", &Recorder::offset)
      .Field("tint", &Recorder::tint)
      .Field("turn", &Recorder::turn)
      .Field("numbers", &Recorder::numbers)
      .Field("target", &Recorder::target)
      .Field("others", &Recorder::others)
      .Field("peer", &Recorder::peer)
      .Field("bar", &Recorder::bar)
      .Field("sound", &Recorder::sound)
      .Field("home", &Recorder::home)
      .Field("route", &Recorder::route)
      .Operation("Mark", &Recorder::Mark)
      .Operation("Add", &Recorder::Add);
}
FT_REGISTER_COMPONENT(Recorder);

void EarlyStarter::Bind(ft::Binder<EarlyStarter>& b) {
  b.Field("label", &EarlyStarter::label).StartOrder(-10);
}
FT_REGISTER_COMPONENT(EarlyStarter);

namespace {
std::filesystem::path FreshScenesDir() {
  // GoogleTest gives a current test only while one is running; the fixture's constructor falls
  // within that time.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterized tests have slashes in their names, as in "Cases/BadPrefabTest", which would
  // otherwise create extra directory levels.
  for (char& ch : name)
    if (ch == '/') ch = '_';
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "enginetests" / name / "scenes";
  // Files left by an earlier run under the same name must go first, or a scene meant to be absent
  // could still be found.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

EngineTest::EngineTest()
    : scenesDir(FreshScenesDir()), engine(ft::EngineConfig{scenesDir, nullptr}) {
  Events().clear();
}

void EngineTest::Load(std::string_view sceneText) {
  // A failed ASSERT returns from this helper alone; the calling test carries on with its next
  // line.
  ASSERT_TRUE(engine.LoadSceneFromText(sceneText))
      << (logLines.empty() ? std::string("no message") : logLines.back());
}

ft::GameObject& EngineTest::Find(std::string_view path) {
  ft::GameObject* o = engine.GetWorld().FindPath(path);
  // A function returning a reference cannot use ASSERT, so it throws, which ends the test, and
  // GoogleTest reports the exception as a failure.
  if (!o) throw std::runtime_error("no object " + std::string(path));
  return *o;
}

Recorder& EngineTest::RecorderAt(std::string_view path) {
  Recorder* r = Find(path).Get<Recorder>();
  if (!r) throw std::runtime_error("no recorder on " + std::string(path));
  return *r;
}

void EngineTest::WriteScene(const std::string& relativePath, std::string_view text) {
  const std::filesystem::path file = scenesDir / relativePath;
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps the text byte for byte. The temporary stream closes at the end of this
  // statement, so the file is complete before a load reads it.
  std::ofstream(file, std::ios::binary) << text;
}

void EngineTest::Frames(int n, float seconds) {
  for (int i = 0; i < n; ++i) engine.Frame(seconds);
}

void EngineTest::ExpectRefusedKeepingTheScene(const std::function<void()>& load,
                                              const std::vector<const char*>& fragments,
                                              std::string_view what) {
  Load(R"({"objects":[{"name":"Old"}]})");
  // Lines logged while loading "Old" must not count towards the one line expected from the
  // refusal.
  logLines.clear();
  load();
  // This has to be an ASSERT, because the loop below indexes the first line.
  ASSERT_EQ(logLines.size(), 1u) << what;
  for (const char* fragment : fragments)
    EXPECT_THAT(logLines[0], ::testing::HasSubstr(fragment)) << what;
  EXPECT_TRUE(engine.GetWorld().FindPath("Old")) << what;
  // The count catches objects that a refused load left behind, which finding "Old" alone would
  // miss.
  EXPECT_EQ(engine.GetWorld().ObjectCount(), 1u) << what;
}

}  // namespace fttest
