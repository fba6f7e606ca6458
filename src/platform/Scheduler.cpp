#include "platform/Scheduler.hpp"

#include <algorithm>

#include "platform/TypeRegistry.hpp"
#include "platform/World.hpp"

namespace ft {

void Scheduler::Push(double due, const Payload& payload) {
  std::uint32_t index = 0;
  if (!freePayloads_.empty()) {
    index = freePayloads_.back();
    freePayloads_.pop_back();
    payloads_[index] = payload;
  } else {
    index = static_cast<std::uint32_t>(payloads_.size());
    payloads_.push_back(payload);
  }
  heap_.push_back(Entry{due, nextOrder_++, index});
  SiftUp(heap_.size() - 1);
}

void Scheduler::SiftUp(std::size_t index) {
  const Entry entry = heap_[index];
  while (index > 0) {
    const std::size_t parent = (index - 1) / 4;
    if (!Earlier(entry, heap_[parent])) break;
    heap_[index] = heap_[parent];
    index = parent;
  }
  heap_[index] = entry;
}

Scheduler::Entry Scheduler::PopEarliest() {
  const Entry earliest = heap_.front();
  const Entry last = heap_.back();
  heap_.pop_back();
  const std::size_t n = heap_.size();
  if (n == 0) return earliest;
  std::size_t index = 0;
  for (;;) {
    const std::size_t first = 4 * index + 1;
    if (first >= n) break;
    std::size_t best = first;
    const std::size_t end = std::min(first + 4, n);
    for (std::size_t child = first + 1; child < end; ++child)
      if (Earlier(heap_[child], heap_[best])) best = child;
    if (!Earlier(heap_[best], last)) break;
    heap_[index] = heap_[best];
    index = best;
  }
  heap_[index] = last;
  return earliest;
}

void Scheduler::Call(Handle component, const OperationInfo& operation, int argument, double dueTime,
                     std::uint64_t frame) {
  Push(dueTime, Payload{component, &operation, argument, frame});
}

void Scheduler::Remove(Handle object, double dueTime, std::uint64_t frame) {
  Push(dueTime, Payload{object, nullptr, 0, frame});
}

void Scheduler::Clear() {
  heap_.clear();
  payloads_.clear();
  freePayloads_.clear();
}

void Scheduler::RunDue(double now, std::uint64_t frame, World& world) {
  // Calls requested while this phase runs wait in the heap for a later frame: their frame
  // number stops them below.
  while (!heap_.empty() && heap_.front().due <= now) {
    const Entry entry = PopEarliest();
    const Payload payload = payloads_[entry.payload];
    if (payload.frame >= frame) {
      deferred_.push_back(entry);
      continue;
    }
    freePayloads_.push_back(entry.payload);
    if (payload.operation) {
      // A call whose component's object was removed is dropped.
      if (Component* c = world.ResolveComponent(payload.target))
        payload.operation->call(*c, payload.argument);
    } else if (GameObject* o = world.Resolve(payload.target)) {
      world.Remove(*o);
    }
  }
  for (const Entry& e : deferred_) {
    heap_.push_back(e);
    SiftUp(heap_.size() - 1);
  }
  deferred_.clear();
}

}  // namespace ft
