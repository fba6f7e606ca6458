#pragma once
#include "platform/Handle.hpp"

namespace ft {

struct OperationInfo;

// A public operation of one component, chosen when the scene is authored (a button's click).
struct BoundOperation {
  Handle target;                             // the component
  const OperationInfo* operation = nullptr;  // checked against the component's class at load
  int argument = 0;                          // for operations that take an integer

  // Runs the operation; does nothing once the target component is gone.
  void Run() const;
};

}  // namespace ft
