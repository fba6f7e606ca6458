#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Handle.hpp"

namespace ft {

struct OperationInfo;
class World;

// Delayed calls in game time: a named operation of a component, or the removal of an object,
// run once when due. Due calls run in due-time order, ties in request order; a call requested
// during a frame runs no earlier than the next frame.
class Scheduler {
 public:
  // Runs operation on the component after delaySeconds.
  void Call(Handle component, const OperationInfo& operation, int argument, double dueTime,
            std::uint64_t frame);
  // Removes the object after delaySeconds.
  void Remove(Handle object, double dueTime, std::uint64_t frame);
  // Runs every call due at `now` that was requested before `frame`.
  void RunDue(double now, std::uint64_t frame, World& world);
  std::size_t Pending() const { return queue_.size() - head_ + incoming_.size(); }
  void Clear();

 private:
  // What a call does, kept apart from the queue so the queue stays small and cache-friendly.
  struct Payload {
    Handle target;
    const OperationInfo* operation = nullptr;  // null: remove the target object
    int argument = 0;
    std::uint64_t frame = 0;  // the frame that asked; the call runs in a later one
  };
  struct Entry {
    double due = 0.0;
    std::uint32_t order = 0;  // request order, compared modulo 2^32 (pending calls span far less)
    std::uint32_t payload = 0;
  };
  struct Earlier {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due < b.due || (a.due == b.due && static_cast<std::int32_t>(a.order - b.order) < 0);
    }
  };
  void Push(double due, const Payload& payload);
  // Sorts the calls requested since the last run into the queue. Requests come in bursts (a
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
