#pragma once
// std::source_location where the standard library has it; a stand-in on the same compiler builtins
// where it does not (Debian's clang 14 over libstdc++ 12 and emscripten's libc++ both lack it), so
// the fuzz and web builds compile the same log calls as the native one.
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace engine::compat {

#if defined(__cpp_lib_source_location)
using source_location = std::source_location;
#else
class source_location {
public:
    static constexpr source_location current(const char* file = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION(),
                                             unsigned line = __builtin_LINE()) noexcept {
        source_location where;
        where.file_ = file;
        where.function_ = function;
        where.line_ = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr unsigned line() const noexcept { return line_; }
    constexpr unsigned column() const noexcept { return 0; }

private:
    const char* file_ = "";
    const char* function_ = "";
    unsigned line_ = 0;
};
#endif

}  // namespace engine::compat
