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
  std::size_t Pending() const { return heap_.size(); }
  void Clear();

 private:
  // What a call does, kept apart from the heap so the heap stays small and cache-friendly.
  struct Payload {
    Handle target;
    const OperationInfo* operation = nullptr;  // null: remove the target object
    int argument = 0;
    std::uint64_t frame = 0;  // the frame that asked; the call runs in a later one
  };
  struct Entry {
    double due = 0.0;
    std::uint64_t order = 0;
    std::uint32_t payload = 0;
  };
  static bool Earlier(const Entry& a, const Entry& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  }
  // A four-way heap ordered by Earlier: shallower than a binary one, and the children of a node
  // share cache lines, which is what popping ten thousand calls spends its time on.
  void SiftUp(std::size_t index);
  Entry PopEarliest();
  void Push(double due, const Payload& payload);

  std::vector<Entry> heap_;
  std::vector<Entry> deferred_;
  std::vector<Payload> payloads_;
  std::vector<std::uint32_t> freePayloads_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace ft
