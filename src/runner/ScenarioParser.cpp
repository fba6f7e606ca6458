#include "runner/ScenarioParser.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/Input.hpp"

namespace ft::runner {

namespace {

struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits a line into words; "double quotes" keep spaces (\" and \\ inside), # starts a comment.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      for (++i;; ++i) {
        if (i >= line.size()) throw LineError("unterminated quoted text");
        if (line[i] == '"') break;
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
          ++i;
        word += line[i];
      }
      ++i;
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw LineError("quoted text must be followed by a space");
      words.push_back(std::move(word));
    } else {
      const std::size_t end = line.find_first_of(" \t\r", i);
      words.emplace_back(line.substr(i, end - i));
      i = end == std::string_view::npos ? line.size() : end;
    }
  }
  return words;
}

std::string Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  const std::size_t last = line.find_last_not_of(" \t\r");
  return first == std::string_view::npos ? std::string()
                                         : std::string(line.substr(first, last - first + 1));
}

enum class InputKind { Axis, Button };

// The input names a tester can drive; a misspelt one would silently do nothing.
InputKind KindOfInput(const std::string& name) {
  using namespace ft::input;
  for (std::string_view axis : {kHorizontal, kVertical, kThrottle, kBrake, kSteer, kLookX, kLookY})
    if (name == axis) return InputKind::Axis;
  for (std::string_view button : {kJump, kSprint, kFire, kEating, kEscape, kN, kLeftShift})
    if (name == button) return InputKind::Button;
  throw LineError(
      "unknown input \"" + name +
      "\" (axes: Horizontal, Vertical, Throttle, Brake, Steer, LookX, LookY; buttons and keys: "
      "Jump, Sprint, Fire1, Eating, Escape, N, LeftShift)");
}

template <class N>
N Number(const std::string& word, const char* what) {
  N value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size())
    throw LineError("expected " + std::string(what) + ", found \"" + word + "\"");
  if constexpr (std::is_floating_point_v<N>)
    if (!std::isfinite(value))
      throw LineError("expected " + std::string(what) + ", found \"" + word + "\"");
  return value;
}

double Seconds(const std::string& word) {
  const double s = Number<double>(word, "a number of seconds");
  if (s < 0.0) throw LineError("a time cannot be negative: " + word);
  return s;
}

bool Flag(const std::string& word) {
  if (word == "true") return true;
  if (word == "false") return false;
  throw LineError("expected true or false, found \"" + word + "\"");
}

void Arity(const std::vector<std::string>& w, std::size_t n, const char* usage) {
  if (w.size() != n) throw LineError(std::string("expected: ") + usage);
}

// Reads a condition from words[at..]; returns the index past it.
std::size_t ReadCondition(const std::vector<std::string>& w, std::size_t at, Condition& c) {
  if (at < w.size() && w[at] == "not") {
    c.negated = true;
    ++at;
  }
  if (at >= w.size()) throw LineError("expected a condition: log, store, active, scene or quit");
  const std::string& kind = w[at];
  const auto need = [&](std::size_t n, const char* usage) {
    if (at + n >= w.size()) throw LineError(std::string("expected: ") + usage);
  };
  if (kind == "log") {
    need(1, "log \"LINE\"");
    c.kind = Condition::Kind::Log;
    c.subject = w[at + 1];
    return at + 2;
  }
  if (kind == "store") {
    need(2, "store KEY VALUE");
    c.kind = Condition::Kind::Store;
    c.subject = w[at + 1];
    c.value = Number<std::int32_t>(w[at + 2], "a 32-bit integer");
    return at + 3;
  }
  if (kind == "active") {
    need(2, "active PATH true|false");
    c.kind = Condition::Kind::Active;
    c.subject = w[at + 1];
    c.active = Flag(w[at + 2]);
    return at + 3;
  }
  if (kind == "scene") {
    need(1, "scene NAME");
    c.kind = Condition::Kind::Scene;
    c.subject = w[at + 1];
    return at + 2;
  }
  if (kind == "quit") {
    c.kind = Condition::Kind::Quit;
    return at + 1;
  }
  throw LineError("unknown condition \"" + kind +
                  "\" (expected log, store, active, scene or quit)");
}

ScenarioStep ReadStep(const std::vector<std::string>& w) {
  using Kind = ScenarioStep::Kind;
  ScenarioStep s;
  const std::string& verb = w[0];
  if (verb == "wait") {
    Arity(w, 2, "wait SECONDS");
    s.kind = Kind::Wait;
    s.seconds = Seconds(w[1]);
  } else if (verb == "frames") {
    Arity(w, 2, "frames COUNT");
    s.kind = Kind::Frames;
    s.frames = Number<std::int64_t>(w[1], "a frame count");
    if (s.frames < 0) throw LineError("a frame count cannot be negative: " + w[1]);
  } else if (verb == "hold") {
    if (w.size() != 2 && w.size() != 3) throw LineError("expected: hold NAME [AXIS_VALUE]");
    s.kind = Kind::Hold;
    s.name = w[1];
    s.axis = KindOfInput(s.name) == InputKind::Axis;
    if (s.axis != (w.size() == 3))
      throw LineError(s.axis ? s.name + " is an axis: hold " + s.name + " VALUE"
                             : s.name + " is a button or key: hold " + s.name + " takes no value");
    if (s.axis) {
      const float v = Number<float>(w[2], "an axis value from -1 to 1");
      if (v < -1.0f || v > 1.0f) throw LineError("an axis value lies from -1 to 1: " + w[2]);
      s.axisValue = v;
    }
  } else if (verb == "release" || verb == "tap" || verb == "press") {
    Arity(w, 2, verb == "press" ? "press OBJECT/PATH" : (verb + " NAME").c_str());
    s.kind = verb == "release" ? Kind::Release : verb == "tap" ? Kind::Tap : Kind::Press;
    s.name = w[1];
    if (s.kind != Kind::Press) s.axis = KindOfInput(s.name) == InputKind::Axis;
    if (s.kind == Kind::Tap && s.axis)
      throw LineError(s.name + " is an axis; tap takes a button or key");
  } else if (verb == "until") {
    s.kind = Kind::Until;
    const std::size_t end = ReadCondition(w, 1, s.condition);
    if (end + 1 != w.size()) throw LineError("expected: until CONDITION TIMEOUT_SECONDS");
    s.seconds = Seconds(w[end]);
  } else if (verb == "expect") {
    s.kind = Kind::Expect;
    if (ReadCondition(w, 1, s.condition) != w.size())
      throw LineError("unexpected words after the condition");
  } else {
    throw LineError("unknown command \"" + verb +
                    "\" (expected wait, frames, hold, release, tap, press, until or expect)");
  }
  return s;
}

}  // namespace

ScenarioParser::Result ScenarioParser::Parse(std::string_view text,
                                             const std::filesystem::path& file) {
  Scenario scenario;
  scenario.file = file;
  Result result;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    try {
      const std::vector<std::string> w = Words(line);
      if (w.empty()) continue;
      const bool header =
          w[0] == "scenes-dir" || w[0] == "start-scene" || w[0] == "ads" || w[0] == "store";
      if (header && !scenario.steps.empty())
        throw LineError(w[0] + " belongs to the header, before the first step");
      if (w[0] == "scenes-dir") {
        Arity(w, 2, "scenes-dir FOLDER");
        scenario.scenesDir = (file.parent_path() / w[1]).lexically_normal();
      } else if (w[0] == "start-scene") {
        Arity(w, 2, "start-scene NAME");
        scenario.startScene = w[1];
      } else if (w[0] == "store") {
        Arity(w, 3, "store KEY VALUE");
        scenario.storedValues.emplace_back(w[1], Number<std::int32_t>(w[2], "a 32-bit integer"));
      } else if (w[0] == "ads") {
        Arity(w, 2, "ads ready|none|slow|failing");
        scenario.adMode = ads::ParseAdMode(w[1]);
        if (!scenario.adMode)
          throw LineError("unknown ad mode \"" + w[1] +
                          "\" (expected ready, none, slow or failing)");
      } else {
        ScenarioStep step = ReadStep(w);
        step.line = lineNumber;
        step.text = Trimmed(line);
        scenario.steps.push_back(std::move(step));
      }
    } catch (const LineError& e) {
      result.error = file.string() + ":" + std::to_string(lineNumber) + ": " + e.what();
      return result;
    }
  }
  result.scenario = std::move(scenario);
  return result;
}

ScenarioParser::Result ScenarioParser::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result{std::nullopt, file.string() + ": cannot read the scenario file"};
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), file);
}

}  // namespace ft::runner
