#pragma once
// g++ and clang++ ship <coroutine>; the web toolchain's libc++ has only <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
namespace rd::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace rd::co
#else
#include <experimental/coroutine>
namespace rd::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace rd::co
#endif
