#pragma once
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
  void Clear() { heap_.clear(); }

 private:
  struct Entry {
    double due = 0.0;
    std::uint64_t order = 0;
    std::uint64_t frame = 0;
    Handle target;
    const OperationInfo* operation = nullptr;  // null: remove the target object
    int argument = 0;
  };
  static bool Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  void Push(Entry entry);

  std::vector<Entry> heap_;
  std::vector<Entry> deferred_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace ft
