#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runner/Scenario.hpp"

namespace ft {
class Engine;
class GameObject;
class LogCapture;
}  // namespace ft

namespace ft::runner {

class FrameLoop;

// Judges a scenario's conditions against the running game. Conditions on what happened (log
// lines, one-shot sounds, ad requests, opened URLs) look past what the last met condition of
// their kind matched, so a row of them checks order.
class ScenarioJudge {
 public:
  ScenarioJudge(Engine& engine, const FrameLoop& loop, const LogCapture& log)
      : engine_(engine), loop_(loop), log_(log) {}

  // Whether a verdict that fails says why: a wait asks every frame and wants the words only
  // at its end. One that holds says nothing either way.
  enum class Words { Wanted, Unwanted };

  struct Verdict {
    explicit Verdict(Words wanted = Words::Wanted) : words(wanted) {}
    bool holds = false;
    // Why the condition does not hold: what was found instead.
    std::string detail;
    Words words = Words::Wanted;
    // Sets the detail to what make() writes, once holds is known, if it fails and words are
    // wanted.
    template <class Make>
    void Say(const Make& make) {
      if (!holds && words == Words::Wanted) detail = make();
    }
    // What a met condition matched; later conditions of its kind look past it. Log to Spoken
    // are places in the records, one after another.
    enum class Mark { None, Log, Ad, Url, Spoken, Sound } mark = Mark::None;
    std::size_t matched = 0;
    struct Shot {
      std::uint64_t source = 0;
      std::size_t index = 0;
      double time = 0.0;
    } shot;
  };

  Verdict Check(const Condition& condition, Words words = Words::Wanted) const;
  // Moves the marks past what a met condition matched.
  void Accept(const Verdict& verdict);

 private:
  // How a message names a record and its entries: "the log has", "log line", "lines".
  struct RecordWords {
    const char* has;
    const char* noun;
    const char* plural;
  };
  Verdict CheckRecord(const Condition& c, const std::vector<std::string>& record,
                      Verdict::Mark kind, const RecordWords& recordWords, Words words) const;
  Verdict CheckSound(const Condition& c, Words words) const;
  Verdict CheckObject(const Condition& c, const GameObject& object, Words words) const;
  // The ad networks' request record, or none when no networks are installed.
  const std::vector<std::string>& AdRequests() const;

  // Where the next look at a record starts: past what the last met condition of its kind
  // matched in it, by the mark's kind (Log, Ad, Url, Spoken).
  std::size_t& RecordMark(Verdict::Mark kind) { return recordMarks_[RecordIndex(kind)]; }
  std::size_t RecordMark(Verdict::Mark kind) const { return recordMarks_[RecordIndex(kind)]; }
  static std::size_t RecordIndex(Verdict::Mark kind) {
    return static_cast<std::size_t>(kind) - static_cast<std::size_t>(Verdict::Mark::Log);
  }

  Engine& engine_;
  const FrameLoop& loop_;
  const LogCapture& log_;
  std::array<std::size_t, 4> recordMarks_{};
  // One-shots before this game time are behind the mark; at it, those of a source below its
  // count (keyed by the source's handle).
  struct SoundMark {
    double time = -1.0;
    std::map<std::uint64_t, std::size_t> consumed;
  } soundMark_;
};

}  // namespace ft::runner
