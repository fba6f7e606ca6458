#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Handle.hpp"
#include "platform/Sequence.hpp"

namespace ft {

struct OperationInfo;
class World;

// The one clock of delayed work in game time: named operations of components, removals of
// objects and timed sequences waiting to resume. Each is due at a game time and was asked for in
// a frame; due work runs in due-time order, ties in request order, and never in the frame that
// asked for it (a wait of 0 s is the next frame).
class Scheduler {
 public:
  // The due time of work asked for at `now` with a wait of delaySeconds (none below 0).
  static double DueAfter(double now, float delaySeconds) {
    return now + std::max(0.0f, delaySeconds);
  }

  // Runs operation on the component when due; dropped if its object was removed by then.
  void Call(Handle component, const OperationInfo& operation, int argument, double dueTime,
            std::uint64_t frame);
  // Removes the object when due.
  void Remove(Handle object, double dueTime, std::uint64_t frame);
  // Resumes a sequence of its owner component when due, and again at each of its later waits;
  // it stops once the owner is removed, or goes inactive after ownerDeactivations deactivations.
  void Resume(Handle owner, std::uint32_t ownerDeactivations, Sequence sequence, double dueTime,
              std::uint64_t frame);
  // Runs every call due at `now` that was requested before `frame`.
  void RunDue(double now, std::uint64_t frame, World& world);
  // Calls, removals and sequences waiting.
  std::size_t Pending() const { return queue_.size() - head_ + incoming_.size(); }

 private:
  // What a call does, kept apart from the queue so the queue stays small and cache-friendly.
  struct Payload {
    enum class Kind : std::uint8_t { kCall, kRemove, kResume };
    Kind kind = Kind::kCall;
    Handle target;
    const OperationInfo* operation = nullptr;  // kCall
    int argument = 0;                          // kCall
    std::uint32_t deactivations = 0;           // kResume: the owner's count when it started
    Sequence sequence;                         // kResume
    std::uint64_t frame = 0;                   // the frame that asked; the work runs in a later one
  };
  struct Entry {
    double due = 0.0;
    std::uint32_t order = 0;  // request order, compared modulo 2^32 (pending work spans far less)
    std::uint32_t payload = 0;
  };
  struct Earlier {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due < b.due || (a.due == b.due && static_cast<std::int32_t>(a.order - b.order) < 0);
    }
  };
  void Push(double due, Payload payload);
  void Run(Payload& payload, double now, std::uint64_t frame, World& world);
  // Sorts the work requested since the last run into the queue. Requests come in bursts (a
  // level arming its timers, a wave of enemies), and one sort and merge per frame beats keeping
  // a heap ordered call by call.
  void MergeIncoming();

  std::vector<Entry> queue_;  // sorted by Earlier; queue_[head_] is the next due
  std::size_t head_ = 0;
  std::vector<Entry> incoming_;
  std::vector<Entry> merged_;
  std::vector<Entry> deferred_;
  std::vector<Payload> payloads_;
  std::vector<std::uint32_t> freePayloads_;
  std::uint32_t nextOrder_ = 0;
};

}  // namespace ft
