#pragma once
// C++20 coroutines by their standard names. Emscripten's libc++ (LLVM 14) still ships them as the
// coroutines TS under std::experimental; clang 14 finds the traits either way, so the engine names
// them once here as engine::compat:: and both builds compile the same routines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::compat
#else
#include <experimental/coroutine>
namespace engine::compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::compat
#endif
