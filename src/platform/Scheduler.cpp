#include "platform/Scheduler.hpp"

#include <algorithm>
#include <iterator>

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
  incoming_.push_back(Entry{due, nextOrder_++, index});
}

void Scheduler::Call(Handle component, const OperationInfo& operation, int argument, double dueTime,
                     std::uint64_t frame) {
  Push(dueTime, Payload{component, &operation, argument, frame});
}

void Scheduler::Remove(Handle object, double dueTime, std::uint64_t frame) {
  Push(dueTime, Payload{object, nullptr, 0, frame});
}

void Scheduler::Clear() {
  queue_.clear();
  head_ = 0;
  incoming_.clear();
  payloads_.clear();
  freePayloads_.clear();
}

void Scheduler::MergeIncoming() {
  if (incoming_.empty()) return;
  std::sort(incoming_.begin(), incoming_.end(), Earlier{});
  merged_.clear();
  merged_.reserve(queue_.size() - head_ + incoming_.size());
  std::merge(queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end(), incoming_.begin(),
             incoming_.end(), std::back_inserter(merged_), Earlier{});
  queue_.swap(merged_);
  head_ = 0;
  incoming_.clear();
}

void Scheduler::RunDue(double now, std::uint64_t frame, World& world) {
  MergeIncoming();
  // Calls requested while this phase runs go to the incoming list and wait for a later run.
  while (head_ < queue_.size() && queue_[head_].due <= now) {
    const Entry entry = queue_[head_++];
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
  // Asked for during this frame: back in line for the next one, in their places.
  incoming_.insert(incoming_.end(), deferred_.begin(), deferred_.end());
  deferred_.clear();
  if (head_ == queue_.size()) {
    queue_.clear();
    head_ = 0;
  }
}

}  // namespace ft
