#include "platform/Scheduler.hpp"

#include <algorithm>
#include <iterator>

#include "platform/TypeRegistry.hpp"
#include "platform/World.hpp"

namespace ft {

void Scheduler::Push(double due, Payload payload) {
  std::uint32_t index = 0;
  if (!freePayloads_.empty()) {
    index = freePayloads_.back();
    freePayloads_.pop_back();
    payloads_[index] = std::move(payload);
  } else {
    index = static_cast<std::uint32_t>(payloads_.size());
    payloads_.push_back(std::move(payload));
  }
  incoming_.push_back(Entry{due, nextOrder_++, index});
}

void Scheduler::Call(Handle component, const OperationInfo& operation, int argument, double dueTime,
                     std::uint64_t frame) {
  Payload payload;
  payload.target = component;
  payload.operation = &operation;
  payload.argument = argument;
  payload.frame = frame;
  Push(dueTime, std::move(payload));
}

void Scheduler::Remove(Handle object, double dueTime, std::uint64_t frame) {
  Payload payload;
  payload.kind = Payload::Kind::kRemove;
  payload.target = object;
  payload.frame = frame;
  Push(dueTime, std::move(payload));
}

void Scheduler::Resume(Handle owner, std::uint32_t ownerDeactivations, Sequence sequence,
                       double dueTime, std::uint64_t frame) {
  Payload payload;
  payload.kind = Payload::Kind::kResume;
  payload.target = owner;
  payload.deactivations = ownerDeactivations;
  payload.sequence = std::move(sequence);
  payload.frame = frame;
  Push(dueTime, std::move(payload));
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
  // Work requested while this phase runs goes to the incoming list and waits for a later run.
  while (head_ < queue_.size() && queue_[head_].due <= now) {
    const Entry entry = queue_[head_++];
    if (payloads_[entry.payload].frame >= frame) {
      deferred_.push_back(entry);
      continue;
    }
    // Moved out first: the work may ask for more, which may reuse the slot or grow the list.
    Payload payload = std::move(payloads_[entry.payload]);
    freePayloads_.push_back(entry.payload);
    Run(payload, now, frame, world);
  }
  // Asked for during this frame: back in line for the next one, in their places.
  incoming_.insert(incoming_.end(), deferred_.begin(), deferred_.end());
  deferred_.clear();
  if (head_ == queue_.size()) {
    queue_.clear();
    head_ = 0;
  }
}

void Scheduler::Run(Payload& payload, double now, std::uint64_t frame, World& world) {
  switch (payload.kind) {
    case Payload::Kind::kCall:
      // A call whose component's object was removed is dropped.
      if (Component* c = world.ResolveComponent(payload.target))
        payload.operation->call(*c, payload.argument);
      return;
    case Payload::Kind::kRemove:
      if (GameObject* o = world.Resolve(payload.target)) world.Remove(*o);
      return;
    case Payload::Kind::kResume: {
      // A sequence stops with its object: removed, or gone inactive since it started.
      const Component* owner = world.ResolveComponent(payload.target);
      if (!owner) return;
      const GameObject& object = owner->gameObject();
      if (object.IsRemoving() || object.DeactivationCount() != payload.deactivations ||
          !object.ActiveInHierarchy())
        return;
      payload.sequence.Resume();
      if (payload.sequence.Done()) return;
      payload.frame = frame;
      const double due = DueAfter(now, payload.sequence.WaitSeconds());
      Push(due, std::move(payload));
      return;
    }
  }
}

}  // namespace ft
