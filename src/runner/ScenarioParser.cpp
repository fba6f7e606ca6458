/*
 * Turns the text of a scenario file into a Scenario, or into one message naming the file and line
 * at fault. Parse hands the text to ParseInto, which cuts it into lines, splits each into words
 * and sends them to ReadHeader, to ReadStep or, for an include, back into itself with the same
 * Scenario. Header lines fill settings and must come before the first step; other lines append
 * steps in reading order. Input names, component classes, fields and operations are checked here,
 * while object paths are only stored as text. The helpers report trouble by throwing LineError,
 * which ParseInto turns into a located message.
 */
#include "runner/ScenarioParser.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Input.hpp"
#include "platform/NumberText.hpp"
#include "platform/TypeRegistry.hpp"
#include "runner/CommandLine.hpp"

namespace ft::runner {

namespace {

// Thrown by the helpers with the bare reason, since they don't know where the line stands.
// ParseInto catches it and adds the file and line number.
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A failure inside an included file, already named with that file and line.
struct IncludedError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Includes nest at most this deep, so a file that includes itself ends with a message.
constexpr int kMaxIncludeDepth = 8;

// Splits a line into words; "double quotes" keep spaces (\" and \\ inside), # starts a comment.
std::vector<std::string> Words(std::string_view line) {
  // A carriage return counts as a blank, like a space or tab, so lines ending in CRLF give the
  // same words as lines ending in LF.
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // This is tested only where a word would begin, so a # inside a word belongs to it: Door#2
      // is one word, while "Door #2" gives Door and a comment.
      break;
    } else if (c == '"') {
      std::string word;
      for (++i;; ++i) {
        // The loop has no end test of its own, so this check must come before line[i] is read.
        if (i >= line.size()) throw LineError("unterminated quoted text");
        if (line[i] == '"') break;
        // A backslash is dropped only before a quote or another backslash. Before other characters
        // it stays as text, so "a\"b" gives a"b but "a\n" keeps both its backslash and its n.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
          ++i;
        word += line[i];
      }
      ++i;
      // Without this check "Door"Left would quietly become two words.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw LineError("quoted text must be followed by a space");
      // Added even when empty, so "" counts as a word and can stand for an empty text.
      words.push_back(std::move(word));
    } else {
      // With no blank left, end is npos and end - i is larger than the rest of the line; substr
      // cuts it to what remains.
      const std::size_t end = line.find_first_of(" \t\r", i);
      words.emplace_back(line.substr(i, end - i));
      i = end == std::string_view::npos ? line.size() : end;
    }
  }
  return words;
}

// Gives the line as failure messages quote it, comment included. For "  wait 2\r" first is 2 and
// last is 7, so six characters remain: "wait 2". A line of blanks gives an empty string.
std::string Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\r");
  const std::size_t last = line.find_last_not_of(" \t\r");
  return first == std::string_view::npos ? std::string()
                                         : std::string(line.substr(first, last - first + 1));
}

// Decides the shape of a hold line: an axis takes a value, a button doesn't.
enum class InputKind { Axis, Button };

// The input names a tester can drive; a misspelt one would silently do nothing.
InputKind KindOfInput(const std::string& name) {
  using namespace ft::input;
  // These lists and the names in the message below are kept by hand, so a new input has to be
  // added to both.
  for (std::string_view axis : {kHorizontal, kVertical, kThrottle, kBrake, kSteer, kLookX, kLookY})
    if (name == axis) return InputKind::Axis;
  for (std::string_view button : {kJump, kSprint, kFire, kEating, kEscape, kN, kLeftShift})
    if (name == button) return InputKind::Button;
  throw LineError(
      "unknown input \"" + name +
      "\" (axes: Horizontal, Vertical, Throttle, Brake, Steer, LookX, LookY; buttons and keys: "
      "Jump, Sprint, Fire1, Eating, Escape, N, LeftShift)");
}

// Reads the whole word as a number or throws; what completes the message "expected ...".
// Floating-point types go through ParseNumber as a double and are then narrowed to N.
template <class N>
N Number(const std::string& word, const char* what) {
  const auto refuse = [&] {
    return LineError("expected " + std::string(what) + ", found \"" + word + "\"");
  };
  if constexpr (std::is_floating_point_v<N>) {
    const std::optional<double> value = ParseNumber(word);
    if (!value) throw refuse();
    return N(*value);
  } else {
    N value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The second test refuses leftovers: for "12x" reading stops at the x. A value outside N's
    // range sets error, so 2147483648 is refused for a 32-bit integer. from_chars takes no leading
    // plus sign either.
    if (error != std::errc() || end != word.data() + word.size()) throw refuse();
    return value;
  }
}

// Shared by wait, until, length and the time condition, so they accept the same range, both ends
// included.
double Seconds(const std::string& word) {
  const double s = Number<double>(word, "a number of seconds");
  if (s < 0.0) throw LineError("a time cannot be negative: " + word);
  // Longer times would overflow the frame count at the shortest frame time, and no run lasts
  // that long anyway.
  if (s > kMaxScenarioSeconds)
    throw LineError("a time lies from 0 to " + std::to_string(std::int64_t(kMaxScenarioSeconds)) +
                    " seconds: " + word);
  return s;
}

bool Flag(const std::string& word) {
  if (word == "true") return true;
  if (word == "false") return false;
  throw LineError("expected true or false, found \"" + word + "\"");
}

// n counts the command word too, so "wait 2" has an arity of 2.
void Arity(const std::vector<std::string>& w, std::size_t n, const char* usage) {
  if (w.size() != n) throw LineError(std::string("expected: ") + usage);
}

// Quoted when a condition is absent or unknown. ReadCondition compares against its own literals,
// so a new kind must be added in both places.
const char* const kConditions =
    "log, store, active, scene, quit, text, sound, ad, url, spoken, removed, count, near, field, "
    "time or refused";

// "COMPONENT.MEMBER" of a registered component class; the class and member are checked here
// so a misspelt name is an error of the file.
const TypeInfo& ComponentOf(const std::string& word, std::string& component, std::string& member,
                            const char* usage) {
  // The first dot divides the word, so A.b.c means member b.c of class A. The test below refuses
  // ".b" and "A.", which would leave one half empty.
  const std::size_t dot = word.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
    throw LineError(std::string("expected ") + usage + ", found \"" + word + "\"");
  component = word.substr(0, dot);
  member = word.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::Instance().Find(component);
  // Record types share the registry with components but can't be named here. Only the class is
  // looked up; the caller looks up the member, as a field in FieldOf or an operation in ReadStep.
  if (!type || type->IsRecord()) throw LineError("unknown component class \"" + component + "\"");
  return *type;
}

// Fills component and member as a side effect, so a caller gets the names to store and the
// FieldInfo that FieldValue needs from one call.
const FieldInfo& FieldOf(const std::string& word, std::string& component, std::string& member) {
  const TypeInfo& type = ComponentOf(word, component, member, "COMPONENT.FIELD");
  const FieldInfo* field = type.FindField(member);
  if (!field) throw LineError(component + " has no field \"" + member + "\"");
  return *field;
}

// A field's value as a scene file writes it. Text and names are taken as written; a reference
// is an object path, or null for none; any other value is JSON (5, 0.5, true, [1, 2, 3]).
std::string FieldValue(const FieldInfo& field, const std::string& word) {
  // rfind with position 0 can only match at the start, which makes it a prefix test for the kinds
  // that begin with "reference to".
  const bool literal = field.kind == "text" || field.kind == "sound clip name" ||
                       field.kind == "object reference" || field.kind.rfind("reference to", 0) == 0;
  // dump adds the quotes and escapes that make the word a JSON string. The bare word null becomes
  // JSON null for references and sound clips, but in a text field it is the four-letter text
  // "null".
  if (literal) return word == "null" && field.kind != "text" ? "null" : nlohmann::json(word).dump();
  // The false argument makes bad JSON come back as a discarded value instead of an exception,
  // which ParseInto wouldn't catch. A value with spaces, such as "[1, 2, 3]", has to be quoted to
  // arrive as one word.
  const nlohmann::json value = nlohmann::json::parse(word, nullptr, false);
  if (value.is_discarded())
    throw LineError("expected a value for a field of " + field.kind + ", found \"" + word + "\"");
  return value.dump();
}

// Reads a condition from words[at..]; returns the index past it.
std::size_t ReadCondition(const std::vector<std::string>& w, std::size_t at, Condition& c) {
  using Kind = Condition::Kind;
  // Moving at past "not" lets everything below count from the condition's own name, negated or
  // not.
  if (at < w.size() && w[at] == "not") {
    c.negated = true;
    ++at;
  }
  if (at >= w.size()) throw LineError(std::string("expected a condition: ") + kConditions);
  const std::string& kind = w[at];
  // Checks that n words follow the condition's name. For "expect active Door true" at is 1 and n
  // is 2, and 1 + 2 is below the four words. Extra words pass, because the caller judges what
  // follows the returned index.
  const auto need = [&](std::size_t n, const char* usage) {
    if (at + n >= w.size()) throw LineError(std::string("expected: ") + usage);
  };
  if (kind == "log" || kind == "scene" || kind == "ad" || kind == "url" || kind == "spoken" ||
      kind == "removed" || kind == "refused") {
    // The usage text is a temporary string that lives until the call ends, which is long enough
    // because need copies it into its message.
    need(1, (kind + (kind == "log" || kind == "url" || kind == "spoken" ? " \"TEXT\""
                     : kind == "scene"                                  ? " NAME"
                     : kind == "ad"                                     ? " REQUEST"
                                                                        : " OBJECT/PATH"))
                .c_str());
    // The last branch stands for "refused" without testing for it, so a kind added to the test
    // above needs its own branch here.
    c.kind = kind == "log"       ? Kind::Log
             : kind == "scene"   ? Kind::Scene
             : kind == "ad"      ? Kind::Ad
             : kind == "url"     ? Kind::Url
             : kind == "spoken"  ? Kind::Spoken
             : kind == "removed" ? Kind::Removed
                                 : Kind::Refused;
    // Refused here because a press step already fails when the press doesn't go through.
    if (c.kind == Kind::Refused && c.negated)
      throw LineError("a press that must go through is written: press OBJECT/PATH");
    c.subject = w[at + 1];
    return at + 2;
  }
  if (kind == "store") {
    need(2, "store KEY VALUE");
    c.kind = Kind::Store;
    c.subject = w[at + 1];
    c.value = Number<std::int32_t>(w[at + 2], "a 32-bit integer");
    return at + 3;
  }
  if (kind == "active") {
    need(2, "active PATH true|false");
    c.kind = Kind::Active;
    c.subject = w[at + 1];
    c.active = Flag(w[at + 2]);
    return at + 3;
  }
  // Takes no words of its own, so need isn't called and the index moves by one.
  if (kind == "quit") {
    c.kind = Kind::Quit;
    return at + 1;
  }
  if (kind == "text") {
    need(2, "text OBJECT/PATH \"TEXT\"");
    c.kind = Kind::Text;
    c.subject = w[at + 1];
    c.text = w[at + 2];
    return at + 3;
  }
  if (kind == "sound") {
    need(1, "sound CLIP [VOLUME] [on OBJECT/PATH]");
    c.kind = Kind::Sound;
    c.subject = w[at + 1];
    std::size_t next = at + 2;
    // A word after the clip that isn't "on" is taken as the volume. In "expect sound Bell 0.5 on
    // Door" next goes from 3 to 4 past the volume, then to 6 past the path, which is the number of
    // words.
    if (next < w.size() && w[next] != "on") {
      const float volume = Number<float>(w[next], "a volume from 0 to 1");
      if (volume < 0.0f || volume > 1.0f) throw LineError("a volume lies from 0 to 1: " + w[next]);
      c.volume = volume;
      ++next;
    }
    if (next < w.size() && w[next] == "on") {
      if (next + 1 >= w.size()) throw LineError("expected: sound CLIP [VOLUME] on OBJECT/PATH");
      c.onPath = w[next + 1];
      next += 2;
    }
    return next;
  }
  if (kind == "count") {
    need(2, "count COMPONENT N");
    c.kind = Kind::Count;
    c.subject = w[at + 1];
    const TypeInfo* type = TypeRegistry::Instance().Find(c.subject);
    if (!type || type->IsRecord()) throw LineError("unknown component class \"" + c.subject + "\"");
    c.value = Number<std::int32_t>(w[at + 2], "a number of components");
    // Zero is accepted, so a line can ask for no components of a class.
    if (c.value < 0) throw LineError("a count cannot be negative: " + w[at + 2]);
    return at + 3;
  }
  if (kind == "near") {
    need(5, "near OBJECT/PATH X Y Z RADIUS");
    c.kind = Kind::Near;
    c.subject = w[at + 1];
    // The coordinates are the words at + 2 to at + 4 and the radius is at + 5, which is why need
    // asked for five.
    for (std::size_t i = 0; i < 3; ++i) c.point[i] = Number<float>(w[at + 2 + i], "a coordinate");
    c.number = Number<float>(w[at + 5], "a radius");
    if (c.number < 0.0) throw LineError("a radius cannot be negative: " + w[at + 5]);
    return at + 6;
  }
  if (kind == "field") {
    need(3, "field OBJECT/PATH COMPONENT.FIELD VALUE");
    c.kind = Kind::Field;
    c.subject = w[at + 1];
    // FieldOf runs first and fills c.component and c.member; the field it returns then decides how
    // the fourth word is read.
    c.json = FieldValue(FieldOf(w[at + 2], c.component, c.member), w[at + 3]);
    return at + 4;
  }
  if (kind == "time") {
    need(1, "time SECONDS");
    c.kind = Kind::Time;
    c.number = Seconds(w[at + 1]);
    return at + 2;
  }
  throw LineError("unknown condition \"" + kind + "\" (expected " + kConditions + ")");
}

// Builds one step from a line's words and needs at least one word, which ParseInto ensures by
// skipping empty lines. The step's file, line and text are left for ParseInto to fill.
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
    // Compares "is an axis" with "has a value", so both mismatches fail in one test: "hold
    // Horizontal" lacks its value and "hold Jump 1" has one too many.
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
    // A press names an object path, not an input, so it must not go through KindOfInput, which
    // would refuse it. The path is looked up when the step is played.
    if (s.kind != Kind::Press) s.axis = KindOfInput(s.name) == InputKind::Axis;
    if (s.kind == Kind::Tap && s.axis)
      throw LineError(s.name + " is an axis; tap takes a button or key");
  } else if (verb == "until") {
    s.kind = Kind::Until;
    const std::size_t end = ReadCondition(w, 1, s.condition);
    // Exactly one word, the timeout, must be left over. For "until quit 5" ReadCondition returns
    // 2, and 2 + 1 equals the three words.
    if (end + 1 != w.size()) throw LineError("expected: until CONDITION TIMEOUT_SECONDS");
    if (s.condition.kind == Condition::Kind::Refused)
      throw LineError("a refused press is checked once: expect refused OBJECT/PATH");
    s.seconds = Seconds(w[end]);
  } else if (verb == "expect") {
    s.kind = Kind::Expect;
    if (ReadCondition(w, 1, s.condition) != w.size())
      throw LineError("unexpected words after the condition");
  } else if (verb == "call") {
    if (w.size() != 3 && w.size() != 4)
      throw LineError("expected: call OBJECT/PATH COMPONENT.OPERATION [INTEGER]");
    s.kind = Kind::Call;
    s.name = w[1];
    const TypeInfo& type = ComponentOf(w[2], s.component, s.member, "COMPONENT.OPERATION");
    const OperationInfo* operation = type.FindOperation(s.member);
    if (!operation) throw LineError(s.component + " has no operation \"" + s.member + "\"");
    if (w.size() == 4) s.argument = Number<std::int32_t>(w[3], "a 32-bit integer");
    // Both sides are booleans, so this catches an integer that is needed but absent as well as one
    // given to an operation that takes none.
    if (operation->takesInteger != s.argument.has_value())
      throw LineError(
          w[2] + (operation->takesInteger ? " needs an integer argument" : " takes no argument"));
  } else if (verb == "set") {
    Arity(w, 4, "set OBJECT/PATH COMPONENT.FIELD VALUE");
    s.kind = Kind::Set;
    s.name = w[1];
    s.json = FieldValue(FieldOf(w[2], s.component, s.member), w[3]);
  } else {
    throw LineError("unknown command \"" + verb +
                    "\" (expected wait, frames, hold, release, tap, press, until, expect, call, "
                    "set or include)");
  }
  return s;
}

// Must name the same words as the branches of ReadHeader, which has no final else: a word listed
// only here would be accepted and do nothing.
bool IsHeader(const std::string& word) {
  return word == "scenes-dir" || word == "start-scene" || word == "ads" || word == "store" ||
         word == "dt" || word == "length";
}

// Stores one header line in the scenario. A repeated setting replaces the earlier one, except
// store, whose pairs are all kept in the order read. The file, line number and text are used for
// scenes-dir and length only.
void ReadHeader(const std::vector<std::string>& w, const std::filesystem::path& file,
                int lineNumber, std::string_view line, Scenario& scenario) {
  if (w[0] == "scenes-dir") {
    Arity(w, 2, "scenes-dir FOLDER");
    // Relative to the file holding this line, so in an included file the folder is found from that
    // file's place. An absolute path stays as it is.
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
      throw LineError("unknown ad mode \"" + w[1] + "\" (expected ready, none, slow or failing)");
  } else if (w[0] == "dt") {
    Arity(w, 2, "dt SECONDS");
    const float dt = Number<float>(w[1], "a frame time in seconds");
    // Written as "not within the range" so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(dt >= kMinFrameSeconds && dt <= kMaxFrameSeconds))
      throw LineError("a frame time lies from 0.000001 to 1 second: " + w[1]);
    scenario.frameSeconds = dt;
  } else if (w[0] == "length") {
    Arity(w, 3, "length MIN MAX");
    const double min = Seconds(w[1]);
    const double max = Seconds(w[2]);
    if (min > max) throw LineError("the shortest length is longer than the longest: " + w[1]);
    // The place and text of the line are kept because the length is judged only after the last
    // step, when a failure has to point back here.
    scenario.length = Scenario::Length{min, max, file, lineNumber, Trimmed(line)};
  }
}

// ok tells a file that can't be opened from an empty one, since both give an empty string.
std::string ReadFile(const std::filesystem::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  ok = bool(in);
  std::ostringstream buffer;
  if (ok) buffer << in.rdbuf();
  return buffer.str();
}

// Reads the lines of one file into the scenario; an include reads its file in place.
void ParseInto(std::string_view text, const std::filesystem::path& file, Scenario& scenario,
               std::vector<std::filesystem::path>& including) {
  int lineNumber = 0;
  std::size_t start = 0;
  // The <= lets a final line without a newline be read. For "a\nb" start goes 0, 2, 4 and stops
  // above the size of 3; a text ending in a newline gives one more empty line, which is skipped.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    try {
      const std::vector<std::string> w = Words(line);
      if (w.empty()) continue;
      if (IsHeader(w[0])) {
        // Included files add to the same scenario, so an include that brings in steps also ends
        // the header of the file that includes it.
        if (!scenario.steps.empty())
          throw LineError(w[0] + " belongs to the header, before the first step");
        ReadHeader(w, file, lineNumber, line, scenario);
      } else if (w[0] == "include") {
        Arity(w, 2, "include FILE");
        // Normalized so that different spellings of one path, such as a/../b and b, match in the
        // search below.
        const std::filesystem::path included = (file.parent_path() / w[1]).lexically_normal();
        // The list holds only the files now being read, from the outermost to this one. That
        // catches loops through several files, yet lets a file be included twice in a row.
        if (std::find(including.begin(), including.end(), included) != including.end())
          throw LineError("\"" + w[1] + "\" includes itself");
        // The outermost file counts too: with eight files open, an include in the eighth is
        // refused.
        if (int(including.size()) >= kMaxIncludeDepth)
          throw LineError("includes nest deeper than " + std::to_string(kMaxIncludeDepth));
        // With an error code a failed lookup gives false instead of an exception, and a folder is
        // refused before an attempt to open it.
        std::error_code error;
        bool ok = std::filesystem::is_regular_file(included, error);
        const std::string includedText = ok ? ReadFile(included, ok) : std::string();
        if (!ok) throw LineError("cannot read the included file " + included.string());
        including.push_back(included);
        ParseInto(includedText, included, scenario, including);
        // Skipped when ParseInto throws, which does no harm because the error ends the whole
        // parse.
        including.pop_back();
      } else {
        ScenarioStep step = ReadStep(w);
        step.file = file;
        step.line = lineNumber;
        step.text = Trimmed(line);
        scenario.steps.push_back(std::move(step));
      }
    } catch (const LineError& e) {
      // IncludedError isn't a LineError, so the enclosing ParseInto calls let it through and the
      // message keeps the innermost file and line.
      throw IncludedError(file.string() + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
  }
}

}  // namespace

ScenarioParser::Result ScenarioParser::Parse(std::string_view text,
                                             const std::filesystem::path& file) {
  Scenario scenario;
  scenario.file = file;
  // Starts with the scenario itself, so a file that includes it again is caught as a loop.
  std::vector<std::filesystem::path> including{file.lexically_normal()};
  try {
    ParseInto(text, file, scenario, including);
  } catch (const IncludedError& e) {
    // The half-filled scenario is dropped, so a caller sees either a complete one or a message.
    return Result{std::nullopt, e.what()};
  }
  return Result{std::move(scenario), {}};
}

ScenarioParser::Result ScenarioParser::Load(const std::filesystem::path& file) {
  bool ok = false;
  const std::string text = ReadFile(file, ok);
  if (!ok) return Result{std::nullopt, file.string() + ": cannot read the scenario file"};
  return Parse(text, file);
}

}  // namespace ft::runner
