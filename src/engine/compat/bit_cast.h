#pragma once
// std::bit_cast where the standard library has it; the compiler's builtin, which it is made of,
// where it does not (emscripten's libc++ for clang 14 lacks it).
#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace engine::compat {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast between types of one size");
    return __builtin_bit_cast(To, from);
}
#endif

}  // namespace engine::compat
