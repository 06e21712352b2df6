#pragma once
// The coroutine header: <coroutine> on desktop compilers, <experimental/coroutine> in the web toolchain.
//
// PB_ROUTINE_SYMMETRIC_TRANSFER: whether a routine hands over to the routine it awaits by returning its
// handle from await_suspend. That needs tail calls, which WebAssembly has only in browsers since 2023-24
// (Safari 18.2), so the web build resumes awaited routines directly instead. Either can be built anywhere
// (-DPB_ROUTINE_SYMMETRIC_TRANSFER=0 runs the desktop tests on the web's way).
#ifndef PB_ROUTINE_SYMMETRIC_TRANSFER
#if defined(__EMSCRIPTEN__)
#define PB_ROUTINE_SYMMETRIC_TRANSFER 0
#else
#define PB_ROUTINE_SYMMETRIC_TRANSFER 1
#endif
#endif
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
