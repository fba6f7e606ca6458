/*
 * Decides whether a scenario's condition holds in the running game and, if it does not, what was
 * found instead. Check sends conditions on past events to CheckRecord or CheckSound, answers those
 * on global state itself, and passes the rest to CheckObject once the object is found. Checking
 * changes no marks, so a condition can be asked again each frame. A met event condition reports
 * its match in the verdict, and the caller must hand that to Accept before the next check for the
 * search to start after it.
 */
#include "runner/ScenarioJudge.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Engine.hpp"
#include "platform/LogCapture.hpp"
#include "platform/SettingsStore.hpp"
#include "platform/TypeRegistry.hpp"
#include "platform/ads/SimulatedAdNetworks.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/speech/SpeechRequests.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "runner/FrameLoop.hpp"
#include "runner/ScenarioObjects.hpp"

namespace ft::runner {

namespace {
// Lines, requests or sounds quoted in a message about a missing one.
constexpr std::size_t kQuoted = 8;
// Volumes and field values are authored as short decimals and held as floats.
constexpr double kTolerance = 1e-4;

// Stream formatting gives short numbers, "0.5" where std::to_string would give "0.500000".
std::string Number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// JSON values alike, numbers within the tolerance.
bool SameValue(const nlohmann::json& a, const nlohmann::json& b) {
  // Numbers come before the type test so that an integer 1 equals 1.0. The tolerance grows with b,
  // the wanted value: 0.0001 up to a size of 1, but 0.1 for 1000.
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::abs(x - y) <= kTolerance * std::max(1.0, std::abs(y));
  }
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // With equal sizes, finding every key of a in b is enough to show that neither has an extra
    // one.
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !SameValue(it.value(), b[it.key()])) return false;
    return true;
  }
  return a == b;
}
}  // namespace

ScenarioJudge::Verdict ScenarioJudge::Check(const Condition& c, Words words) const {
  using Kind = Condition::Kind;
  // The verdict starts as not holding. Each case sets holds before calling Say, because Say reads
  // it to decide whether to build the message.
  Verdict v(words);
  switch (c.kind) {
    case Kind::Log:
      return CheckRecord(c, log_.lines, Verdict::Mark::Log, {"the log has", "log line", "lines"},
                         words);
    case Kind::Ad:
      return CheckRecord(c, AdRequests(), Verdict::Mark::Ad,
                         {"the ad networks were asked", "ad request", "requests"}, words);
    case Kind::Url:
      return CheckRecord(c, engine_.Services().OpenedUrls(), Verdict::Mark::Url,
                         {"the game opened", "opened URL", "URLs"}, words);
    case Kind::Spoken:
      return CheckRecord(c, SpeechRequests::Of(engine_).Texts(), Verdict::Mark::Spoken,
                         {"the game asked to speak", "spoken line", "lines"}, words);
    case Kind::Sound:
      return CheckSound(c, words);
    case Kind::Store: {
      const std::int32_t stored = engine_.Store().GetInt(c.subject);
      // Comparing with negated flips the result for "not": a stored 4 against a wanted 4 gives
      // true, and true != true makes "not" fail.
      v.holds = (stored == c.value) != c.negated;
      v.Say([&] { return "store " + Quoted(c.subject) + " is " + std::to_string(stored); });
      return v;
    }
    case Kind::Scene:
      v.holds = (engine_.CurrentScene() == c.subject) != c.negated;
      v.Say([&] { return "the scene is " + Quoted(engine_.CurrentScene()); });
      return v;
    case Kind::Quit: {
      const bool quit = loop_.Quit();
      v.holds = quit != c.negated;
      v.Say([&] { return quit ? "the game asked to quit" : "the game has not asked to quit"; });
      return v;
    }
    case Kind::Removed: {
      const GameObject* object = engine_.GetWorld().FindPath(c.subject);
      // A path that finds nothing counts as removed, as does an object still in the world but
      // being removed. That is why this kind is answered here and not after the lookup below,
      // where a missing object fails.
      const bool gone = !object || object->IsRemoving();
      v.holds = gone != c.negated;
      v.Say([&] {
        return Quoted(c.subject) +
               (gone ? " is not in scene " + engine_.CurrentScene() : " is still there");
      });
      return v;
    }
    case Kind::Count: {
      // The parser took only registered classes.
      const TypeInfo* type = TypeRegistry::Instance().Find(c.subject);
      std::int32_t n = 0;
      // Types are compared by address, so a component counts only if its own class is the named
      // one, not one derived from it.
      for (const Component* component : engine_.GetWorld().LiveComponents())
        if (&component->Type() == type && component->gameObject().ActiveInHierarchy() &&
            !component->gameObject().IsRemoving())
          ++n;
      v.holds = (n == c.value) != c.negated;
      v.Say([&] { return std::to_string(n) + " active " + c.subject; });
      return v;
    }
    case Kind::Time: {
      // With frames of 0.02 s, a wanted time of 1.0 is met from 0.99 to 1.01.
      const double now = engine_.Time();
      // Half a frame either way: at time scale 1 exactly one frame meets it.
      v.holds = (std::abs(now - c.number) <= 0.5 * loop_.FrameSeconds()) != c.negated;
      v.Say([&] { return "the game time is " + Number(now) + " s"; });
      return v;
    }
    default:
      break;
  }
  // The rest look at an object: one that is not found fails either way, since the scenario
  // names something that is not there.
  const GameObject* object = engine_.GetWorld().FindPath(c.subject);
  if (!object) {
    v.Say([&] { return NoObject(engine_, c.subject); });
    return v;
  }
  return CheckObject(c, *object, words);
}

ScenarioJudge::Verdict ScenarioJudge::CheckObject(const Condition& c, const GameObject& object,
                                                  Words words) const {
  using Kind = Condition::Kind;
  Verdict v(words);
  const auto path = [&] { return Quoted(c.subject); };
  switch (c.kind) {
    case Kind::Active: {
      const bool active = object.ActiveSelf();
      v.holds = (active == c.active) != c.negated;
      v.Say([&] { return path() + " is " + (active ? "active" : "inactive"); });
      return v;
    }
    case Kind::Text: {
      const Text* text = object.Get<Text>();
      // Without the component there is nothing to compare, so the condition fails even with "not";
      // a field that cannot be found below does the same.
      if (!text) {
        v.Say([&] { return path() + " has no Text"; });
        return v;
      }
      v.holds = (text->text == c.text) != c.negated;
      v.Say([&] { return path() + " reads " + Quoted(text->text); });
      return v;
    }
    case Kind::Near: {
      const Vec3 at = object.transform().Position();
      const float distance = glm::length(at - Vec3(c.point[0], c.point[1], c.point[2]));
      // The radius itself is included: an object at (3, 4, 0) is 5 from the origin and meets a
      // radius of 5.
      v.holds = (distance <= c.number) != c.negated;
      v.Say([&] {
        return path() + " is at (" + Number(at.x) + ", " + Number(at.y) + ", " + Number(at.z) +
               "), " + Number(distance) + " from the point";
      });
      return v;
    }
    case Kind::Field: {
      const FieldOnObject field = FindField(object, c.component, c.member);
      if (!field.error.empty()) {
        v.Say([&] { return field.error; });
        return v;
      }
      // The field is written out as JSON and compared in that form, so one comparison serves every
      // field type. The condition's text must be valid JSON, since parse throws otherwise. It goes
      // second in SameValue, where it sets the tolerance.
      nlohmann::json value;
      field.field->write(field.component, value);
      v.holds = SameValue(value, nlohmann::json::parse(c.json)) != c.negated;
      v.Say([&] { return path() + " has " + c.component + "." + c.member + " " + value.dump(); });
      return v;
    }
    case Kind::Refused: {
      const Button* button = object.Get<Button>();
      if (!button) {
        v.Say([&] { return path() + " has no Button"; });
        return v;
      }
      v.holds = !button->CanPress();
      // Say builds this only when the condition fails, that is when the button can be pressed, so
      // one wording is enough.
      v.Say([&] { return path() + " can be pressed"; });
      return v;
    }
    default:
      return v;
  }
}

ScenarioJudge::Verdict ScenarioJudge::CheckRecord(const Condition& c,
                                                  const std::vector<std::string>& record,
                                                  Verdict::Mark kind,
                                                  const RecordWords& recordWords,
                                                  Words words) const {
  // The mark is the index of the first entry not yet passed. Limiting it to the record's size
  // keeps the iterator in range if the record is shorter than the mark.
  const auto from =
      record.begin() + static_cast<std::ptrdiff_t>(std::min(RecordMark(kind), record.size()));
  // The whole entry must equal the subject. In the record A, B, A with the mark at 1, a search for
  // A finds index 2; once accepted the mark is 3, and another A has to be a new entry.
  const auto found = std::find(from, record.end(), c.subject);
  Verdict v(words);
  v.holds = (found != record.end()) != c.negated;
  if (found != record.end()) {
    v.Say([&] { return std::string(recordWords.has) + " " + Quoted(c.subject); });
    // Finding the entry under "not" is a failure, so it leaves no mark and a later condition can
    // still match that entry.
    if (!c.negated) {
      v.mark = kind;
      v.matched = static_cast<std::size_t>(found - record.begin());
    }
    return v;
  }
  v.Say([&] {
    std::string detail = std::string("no ") + recordWords.noun + " " + Quoted(c.subject) +
                         " since the last " + recordWords.noun + " met";
    // Quotes at most the last eight entries past the mark: with 20 entries and the mark at 5 it
    // starts at 12, with the mark at 17 it quotes three.
    const auto quoted = record.end() - std::min<std::ptrdiff_t>(record.end() - from, kQuoted);
    if (quoted != record.end()) {
      detail += std::string("; the last ") + recordWords.plural + ":";
      for (auto it = quoted; it != record.end(); ++it) detail += "\n    " + *it;
    }
    return detail;
  });
  return v;
}

ScenarioJudge::Verdict ScenarioJudge::CheckSound(const Condition& c, Words words) const {
  Verdict v(words);
  std::vector<const AudioSource*> sources;
  if (c.onPath) {
    const GameObject* object = engine_.GetWorld().FindPath(*c.onPath);
    // A named object that is missing fails the condition even with "not", as in Check.
    if (!object) {
      v.Say([&] { return NoObject(engine_, *c.onPath); });
      return v;
    }
    for (const AudioSource* source : object->GetAll<AudioSource>()) sources.push_back(source);
  } else {
    for (Component* component : engine_.GetWorld().LiveComponents())
      if (const auto* source = ComponentCast<AudioSource>(component)) sources.push_back(source);
  }
  // The first fresh one-shot that fits, in the order played.
  std::optional<Verdict::Shot> first;
  // Gathered only for words a failed verdict may say.
  std::vector<std::pair<const AudioSource*, const AudioSource::OneShot*>> fresh;
  for (const AudioSource* source : sources) {
    const std::uint64_t key = source->GetHandle().Key();
    const auto consumed = soundMark_.consumed.find(key);
    const std::vector<AudioSource::OneShot>& shots = source->OneShots();
    for (std::size_t i = 0; i < shots.size(); ++i) {
      const AudioSource::OneShot& shot = shots[i];
      // Time alone cannot separate shots played in the same frame, so at the mark's time the count
      // per source decides. With the mark at 2.0 and a count of 1 for one source, its shot 0 at
      // 2.0 is behind, while its shot 1 and another source's shot 0 at 2.0 are still fresh.
      const bool behind = shot.time < soundMark_.time ||
                          (shot.time == soundMark_.time && consumed != soundMark_.consumed.end() &&
                           i < consumed->second);
      if (behind) continue;
      if (words == Words::Wanted) fresh.emplace_back(source, &shot);
      const bool fits = shot.clip.name == c.subject &&
                        (!c.volume || std::abs(shot.volume - *c.volume) <= kTolerance);
      // Sources are scanned one after another, so the earliest fit has to be picked across them:
      // 2.5 on the second source beats 3.0 on the first. On equal times the one scanned first
      // stays.
      if (fits && (!first || shot.time < first->time)) first = Verdict::Shot{key, i, shot.time};
    }
  }
  v.holds = first.has_value() != c.negated;
  if (first) {
    v.Say([&] { return "the sound " + Quoted(c.subject) + " was played"; });
    if (!c.negated) {
      v.mark = Verdict::Mark::Sound;
      v.shot = *first;
    }
    return v;
  }
  v.Say([&] {
    std::string detail = "no sound " + Quoted(c.subject) +
                         (c.volume ? " at volume " + Number(*c.volume) : std::string()) +
                         (c.onPath ? " on " + Quoted(*c.onPath) : std::string()) +
                         " since the last one met";
    if (!fresh.empty()) detail += "; played since:";
    // Subtracting no more than the size keeps the unsigned index from wrapping: 3 shots start at
    // 0, 12 start at 4.
    for (std::size_t i = fresh.size() - std::min(fresh.size(), kQuoted); i < fresh.size(); ++i) {
      const auto [source, shot] = fresh[i];
      detail += "\n    " + shot->clip.name + " at " + Number(shot->volume) + " on " +
                source->gameObject().Path();
    }
    return detail;
  });
  return v;
}

const std::vector<std::string>& ScenarioJudge::AdRequests() const {
  // A static empty list gives the reference something lasting to refer to. Without networks a
  // wanted ad request then fails and a "not" one holds.
  static const std::vector<std::string> kNone;
  const auto* networks = engine_.FindSystem<ads::SimulatedAdNetworks>();
  return networks ? networks->Calls() : kNone;
}

// A verdict that failed, or that holds through "not", carries no mark, so passing it here changes
// nothing.
void ScenarioJudge::Accept(const Verdict& verdict) {
  switch (verdict.mark) {
    case Verdict::Mark::None:
      return;
    case Verdict::Mark::Log:
    case Verdict::Mark::Ad:
    case Verdict::Mark::Url:
    case Verdict::Mark::Spoken:
      // The next search starts after the match, so entries skipped on the way to it are passed as
      // well.
      RecordMark(verdict.mark) = verdict.matched + 1;
      return;
    case Verdict::Mark::Sound:
      // Once the time moves on, older shots are behind by time alone and their counts can go. From
      // 2.0 to a match at 2.5 with index 3, only that source is left, with a count of 4.
      if (verdict.shot.time > soundMark_.time) {
        soundMark_.time = verdict.shot.time;
        soundMark_.consumed.clear();
      }
      // The count also covers the source's earlier shots at this time, whatever their clip. A
      // source not seen yet starts at 0, and max keeps a count from going down.
      soundMark_.consumed[verdict.shot.source] =
          std::max(soundMark_.consumed[verdict.shot.source], verdict.shot.index + 1);
      return;
  }
}

}  // namespace ft::runner
