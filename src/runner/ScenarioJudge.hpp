#pragma once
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

  // Whether a verdict says why: a wait asks every frame and wants the words only at its end.
  enum class Words { Wanted, Unwanted };

  struct Verdict {
    explicit Verdict(Words wanted = Words::Wanted) : words(wanted) {}
    bool holds = false;
    std::string detail;
    Words words = Words::Wanted;
    // Sets the detail to what make() writes, if words are wanted.
    template <class Make>
    void Say(const Make& make) {
      if (words == Words::Wanted) detail = make();
    }
    // What a met condition matched; later conditions of its kind look past it.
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
  Verdict CheckRecord(const Condition& c, const std::vector<std::string>& record, std::size_t mark,
                      Verdict::Mark kind, const RecordWords& recordWords, Words words) const;
  Verdict CheckSound(const Condition& c, Words words) const;
  Verdict CheckObject(const Condition& c, const GameObject& object, Words words) const;
  // The ad networks' request record, or none when no networks are installed.
  const std::vector<std::string>& AdRequests() const;

  Engine& engine_;
  const FrameLoop& loop_;
  const LogCapture& log_;
  std::size_t logMark_ = 0;
  std::size_t adMark_ = 0;
  std::size_t urlMark_ = 0;
  std::size_t spokenMark_ = 0;
  // One-shots before this game time are behind the mark; at it, those of a source below its
  // count (keyed by the source's handle).
  struct SoundMark {
    double time = -1.0;
    std::map<std::uint64_t, std::size_t> consumed;
  } soundMark_;
};

}  // namespace ft::runner
