#pragma once
// The coroutine header: <coroutine> on desktop compilers, <experimental/coroutine> in the web toolchain.
#if __has_include(<coroutine>)
#include <coroutine>
namespace pb::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace pb::co
#else
#include <experimental/coroutine>
namespace pb::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pb::co
#endif
