#pragma once
// std::bit_cast, which emscripten's libc++ (LLVM 14) lacks; both compilers have the builtin it is
// made of. Callers write engine::compat::bit_cast; on the native build that is the standard one.
#include <bit>
#include <type_traits>

namespace engine::compat {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

}  // namespace engine::compat
