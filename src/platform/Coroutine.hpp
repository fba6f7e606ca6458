#pragma once
// The coroutine support library: the standard header, or the experimental one where the C++
// library is older (the web toolchain's); the compiler finds the traits in either place.
#if __has_include(<coroutine>)
#include <coroutine>
namespace ft::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace ft::coro
#else
#include <experimental/coroutine>
namespace ft::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ft::coro
#endif
