#pragma once
// A test-only behaviour that records every engine hook it receives, with fields of every kind a
// scene file can fill, and a few operations for bindings and delayed calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SoundClip.hpp"
#include "platform/ui/Image.hpp"

namespace fttest {

// The shared event list, "label:Hook" in the order the hooks ran.
std::vector<std::string>& Events();
// Appends "label:what" to the event list.
void Record(const std::string& label, const std::string& what);
// Events whose hook part equals `hook`, as labels in order.
std::vector<std::string> LabelsOf(const std::string& hook);

// A plain record authored as a JSON object.
struct Waypoint {
  std::string name;
  ft::Vec3 at{0.0f};
  float wait = 0.0f;
  static void Bind(ft::Binder<Waypoint>& b);
};

class Recorder : public ft::Component {
 public:
  std::string label = "r";
  // Which hooks go to the event list; the per-frame ones are opt-in to keep logs readable.
  bool recordFrames = false;
  std::int32_t count = 0;
  float speed = 1.0f;
  bool flag = false;
  ft::Vec2 size{0.0f};
  ft::Vec3 offset{0.0f};
  glm::vec4 tint{1.0f};
  ft::Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<std::int32_t> numbers;
  ft::ObjectRef target;
  std::vector<ft::ObjectRef> others;
  ft::Ref<Recorder> peer;
  ft::Ref<ft::Image> bar;
  ft::SoundClip sound;
  Waypoint home;
  std::vector<Waypoint> route;

  std::int32_t marks = 0;
  std::int32_t lastArgument = 0;

  void Awake() override { Record(label, "Awake"); }
  void OnEnable() override { Record(label, "OnEnable"); }
  void OnDisable() override { Record(label, "OnDisable"); }
  void Start() override { Record(label, "Start"); }
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override { Record(label, "OnDestroy"); }

  void Mark();
  void Add(int amount);

  static void Bind(ft::Binder<Recorder>& b);
};

// A second class with its own start order (it starts before Recorder within a start phase).
class EarlyStarter : public ft::Component {
 public:
  std::string label = "early";
  void Start() override { Record(label, "Start"); }
  static void Bind(ft::Binder<EarlyStarter>& b);
};

// Records each fixed step of the engine systems as a "physics:Step" event.
class RecordingSystem : public ft::EngineSystem {
 public:
  void FixedStep(float) override { Record("physics", "Step"); }
};

// Clears the event list and captures log lines for one test.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  // Loads a fixture scene, failing the test with the loader's message on error.
  void Load(std::string_view sceneText);
  ft::GameObject& Find(std::string_view path);
  Recorder& RecorderAt(std::string_view path);
  void Frames(int n, float seconds = 1.0f / 60);
  // Loads a one-object scene "Old", then runs `load`, which must fail: the refusal is one log
  // line holding every fragment (`what` names the case), and "Old" is still the only object.
  void ExpectRefusedKeepingTheScene(const std::function<void()>& load,
                                    const std::vector<const char*>& fragments,
                                    std::string_view what);

  // Writes scenes/NAME.json (or a fragment path) into this test's own scenes directory.
  void WriteScene(const std::string& relativePath, std::string_view text);

  ft::LogCapture capture;
  std::vector<std::string>& logLines = capture.lines;
  // A fresh scenes directory per test, so file-based cases never see each other's files.
  std::filesystem::path scenesDir;
  ft::Engine engine;
};

}  // namespace fttest
