/*
 * Reads and writes the replay text format. Load takes the file line by line, and ReadLine gathers
 * steps and input in a pending frame until a frame line moves it onto the tape. Any malformed line
 * throws a LineError, which Load turns into a message with file and line number, so no partly read
 * tape is returned. The replay_line functions produce the same lines for the recorder, so a change
 * to either side must be matched in the other.
 */
#include "runner/ReplayTape.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/NumberText.hpp"
#include "runner/ScenarioParser.hpp"

namespace ft::runner {

namespace {

constexpr const char* kHeader = "fieldtrip replay 1";

// Carries only what is wrong with a line; Load adds the file and line number when it catches it.
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

float HexFloat(std::string_view word) {
  const std::optional<float> value = ParseHexFloat(word);
  if (!value) throw LineError("expected a number, found \"" + std::string(word) + "\"");
  return *value;
}

std::uint64_t Hex64(std::string_view word) {
  std::uint64_t value = 0;
  // The whole word must be hexadecimal digits: "ff" gives 255, while "fg" stops at the g and is
  // refused. An empty word or a value above 64 bits is refused too.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  if (error != std::errc() || end != word.data() + word.size())
    throw LineError("expected a hash, found \"" + std::string(word) + "\"");
  return value;
}

// The word after the keyword, and the rest of the line after it.
std::pair<std::string_view, std::string_view> Split(std::string_view text) {
  // Only the first space divides, so later ones stay in the rest: "button Jump 1 0" gives "button"
  // and "Jump 1 0", and splitting again gives "Jump" and "1 0". Without a space the rest is empty.
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return {text, {}};
  return {text.substr(0, space), text.substr(space + 1)};
}

bool Flag(std::string_view word) {
  if (word == "1") return true;
  if (word == "0") return false;
  throw LineError("expected 0 or 1, found \"" + std::string(word) + "\"");
}

// Reads one line into the tape; the input carried from frame to frame is pending.
void ReadLine(std::string_view line, const std::filesystem::path& file, ReplayTape& tape,
              ReplayFrame& pending, bool& started) {
  const auto [keyword, rest] = Split(line);
  const bool startLine = keyword == "scene" || keyword == "scenes-dir" || keyword == "scenes" ||
                         keyword == "ads" || keyword == "store";
  // The start must be complete before the first input, step or frame line, as each of those sets
  // started.
  if (startLine && started) throw LineError(std::string(keyword) + " belongs before the frames");
  if (keyword == "scene") {
    tape.start.scene = rest;
  } else if (keyword == "scenes-dir") {
    tape.start.scenesDir = std::filesystem::path(rest);
  } else if (keyword == "scenes") {
    tape.start.scenesHash = Hex64(rest);
  } else if (keyword == "ads") {
    const auto mode = ads::ParseAdMode(rest);
    if (!mode) throw LineError("unknown ad mode \"" + std::string(rest) + "\"");
    tape.start.adMode = *mode;
  } else if (keyword == "store") {
    // The value comes first so that the key can be the whole remainder of the line, spaces
    // included.
    const auto [value, key] = Split(rest);
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || key.empty())
      throw LineError("expected: store VALUE KEY");
    // When a key is repeated, the later line wins.
    tape.start.store[std::string(key)] = n;
  } else if (keyword == "axis") {
    started = true;
    const auto [name, value] = Split(rest);
    pending.axes.emplace_back(name, HexFloat(value));
  } else if (keyword == "button") {
    started = true;
    const auto [name, flags] = Split(rest);
    const auto [held, tapped] = Split(flags);
    pending.buttons.emplace_back(name, Input::ButtonWrite{Flag(held), Flag(tapped)});
  } else if (keyword == "press" || keyword == "close-ad" || keyword == "click-ad") {
    started = true;
    ReplayPress press;
    press.kind = keyword == "press"      ? UiEvent::Kind::PressButton
                 : keyword == "close-ad" ? UiEvent::Kind::CloseAd
                                         : UiEvent::Kind::ClickAd;
    const auto [x, more] = Split(rest);
    const auto [y, path] = Split(more);
    press.x = HexFloat(x);
    press.y = HexFloat(y);
    press.path = path;
    // Throws when both sides agree: a button press without a path (true and true), or an ad tap
    // with one (false and false).
    if ((press.kind == UiEvent::Kind::PressButton) == press.path.empty())
      throw LineError(keyword == "press" ? "expected: press X Y PATH"
                                         : "expected: " + std::string(keyword) + " X Y");
    pending.presses.push_back(std::move(press));
  } else if (keyword == "do") {
    started = true;
    // The step is parsed as a small scenario of its own, which must yield exactly one step.
    ScenarioParser::Result parsed = ScenarioParser::Parse(rest, file);
    if (!parsed.scenario || parsed.scenario->steps.size() != 1)
      throw LineError("not a step: " + std::string(rest) +
                      (parsed.error.empty() ? "" : " (" + parsed.error + ")"));
    pending.stepsBefore.push_back(std::move(parsed.scenario->steps[0]));
  } else if (keyword == "frame") {
    started = true;
    pending.seconds = HexFloat(rest);
    // Moving leaves the pending frame's contents unspecified, so it is reset before the next
    // frame's lines are gathered.
    tape.frames.push_back(std::move(pending));
    pending = ReplayFrame{};
  } else if (keyword == "end") {
    const auto [transforms, more] = Split(rest);
    const auto [store, objects] = Split(more);
    StateHash hash;
    hash.transforms = Hex64(transforms);
    hash.store = Hex64(store);
    std::size_t n = 0;
    // The object count is decimal, unlike the two hashes before it.
    const auto [end, error] = std::from_chars(objects.data(), objects.data() + objects.size(), n);
    if (error != std::errc() || end != objects.data() + objects.size())
      throw LineError("expected: end TRANSFORMS STORE OBJECTS");
    hash.objects = n;
    tape.end = hash;
  } else {
    throw LineError("unknown line \"" + std::string(keyword) + "\"");
  }
}

}  // namespace

ReplayTape::Loaded ReplayTape::Load(const std::filesystem::path& file) {
  // Binary mode keeps carriage returns, so a file saved with CRLF line endings fails the header
  // comparison on its first line.
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, file.string() + ": cannot read the replay file"};
  ReplayTape tape;
  ReplayFrame pending;
  bool started = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      if (number == 1) {
        if (line != kHeader) throw LineError("not a replay file (it starts with \"" + line + "\")");
      } else if (tape.end) {
        throw LineError("nothing may follow the end");
      } else if (!line.empty()) {
        ReadLine(line, file, tape, pending, started);
      }
    } catch (const LineError& e) {
      return {std::nullopt, file.string() + ":" + std::to_string(number) + ": " + e.what()};
    }
  }
  if (tape.start.scene.empty()) return {std::nullopt, file.string() + ": names no scene"};
  // Input only has meaning in a frame, so leftovers here mean a frame line is lacking. Leftover
  // steps are allowed and become stepsAfter.
  if (!pending.presses.empty() || !pending.axes.empty() || !pending.buttons.empty())
    return {std::nullopt, file.string() + ": input after the last frame"};
  tape.stepsAfter = std::move(pending.stepsBefore);
  return {std::move(tape), {}};
}

std::int64_t ReplayTape::FramesUntil(double seconds) const {
  double time = 0.0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    time += frames[i].seconds;
    // The result is a count, not an index: with frames of 0.5 s, asking for 1.0 returns 2. The
    // small tolerance keeps rounding in the sum from adding a frame. A time of 0 still gives 1
    // when there are frames.
    if (time >= seconds - 1e-9) return static_cast<std::int64_t>(i + 1);
  }
  return static_cast<std::int64_t>(frames.size());
}

namespace replay_line {

std::string Header() {
  return kHeader;
}

std::string Start(const ReplayStart& start) {
  // The lines are joined by newlines with none at the end, since the recorder's Line adds the last
  // one.
  std::string text = "scene " + start.scene + "\nscenes-dir " + start.scenesDir.string();
  if (start.scenesHash) {
    std::ostringstream hash;
    hash << std::hex << *start.scenesHash;
    text += "\nscenes " + hash.str();
  }
  text += "\nads " + std::string(ads::AdModeName(start.adMode));
  for (const auto& [key, value] : start.store)
    text += "\nstore " + std::to_string(value) + " " + key;
  return text;
}

std::string Axis(const std::string& name, float value) {
  // Hexadecimal text brings back the exact float, which a replay needs to reach the same state.
  return "axis " + name + " " + HexText(value);
}

std::string Button(const std::string& name, const Input::ButtonWrite& write) {
  return "button " + name + " " + (write.held ? "1" : "0") + " " + (write.tapped ? "1" : "0");
}

std::string Press(const ReplayPress& press) {
  // The position precedes the path so that a path with spaces can run to the end of the line.
  const std::string at = HexText(press.x) + " " + HexText(press.y);
  switch (press.kind) {
    case UiEvent::Kind::PressButton:
      return "press " + at + " " + press.path;
    case UiEvent::Kind::CloseAd:
      return "close-ad " + at;
    case UiEvent::Kind::ClickAd:
      return "click-ad " + at;
  }
  return {};
}

std::string Step(const std::string& text) {
  return "do " + text;
}

std::string Frame(float seconds) {
  return "frame " + HexText(seconds);
}

std::string End(const StateHash& hash) {
  std::ostringstream out;
  // Switches back to decimal for the count, because std::hex stays in force on the stream: hashes
  // 255 and 16 with 12 objects give "end ff 10 12".
  out << "end " << std::hex << hash.transforms << ' ' << hash.store << ' ' << std::dec
      << hash.objects;
  return out.str();
}

}  // namespace replay_line

}  // namespace ft::runner
