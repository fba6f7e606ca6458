#include "platform/Scheduler.hpp"

#include <algorithm>

#include "platform/TypeRegistry.hpp"
#include "platform/World.hpp"

namespace ft {

void Scheduler::Push(Entry entry) {
  entry.order = nextOrder_++;
  heap_.push_back(entry);
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void Scheduler::Call(Handle component, const OperationInfo& operation, int argument,
                     double dueTime, std::uint64_t frame) {
  Push(Entry{dueTime, 0, frame, component, &operation, argument});
}

void Scheduler::Remove(Handle object, double dueTime, std::uint64_t frame) {
  Push(Entry{dueTime, 0, frame, object, nullptr, 0});
}

void Scheduler::RunDue(double now, std::uint64_t frame, World& world) {
  // Calls requested while this phase runs wait in the heap for a later frame: their frame
  // number stops them below.
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Entry entry = heap_.back();
    heap_.pop_back();
    if (entry.frame >= frame) {
      deferred_.push_back(entry);
      continue;
    }
    if (entry.operation) {
      // A call whose component's object was removed is dropped.
      if (Component* c = world.ResolveComponent(entry.target)) entry.operation->call(*c, entry.argument);
    } else if (GameObject* o = world.Resolve(entry.target)) {
      world.Remove(*o);
    }
  }
  for (const Entry& e : deferred_) {
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  deferred_.clear();
}

}  // namespace ft
