#pragma once
// The caller's stack for a diagnostic line: glibc's backtrace() where there is one; the web build
// has no execinfo.h and reports no frames.
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#endif

namespace engine::compat {

inline int Backtrace(void** frames, int size) {
#if __has_include(<execinfo.h>)
    return ::backtrace(frames, size);
#else
    (void)frames;
    (void)size;
    return 0;
#endif
}

}  // namespace engine::compat
