#pragma once
// One spelling of the coroutine library for both compilers: g++ 12 ships <coroutine>, the web
// compiler's libc++ 13 only <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace qv::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace qv::coro
#else
#include <experimental/coroutine>
namespace qv::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace qv::coro
#endif
