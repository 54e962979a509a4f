#pragma once
// Names of an enum's members, for enums authored by name. A header that declares such an enum
// includes only this, not the field codecs and the JSON library behind them.
#include <string_view>
#include <utility>

namespace engine {

// Specialise with SG_ENUM_NAMES.
template <class E>
struct EnumNames {
    static constexpr bool kNamed = false;
};

}  // namespace engine

#define SG_ENUM_NAMES(E, ...)                                                        \
    template <>                                                                      \
    struct engine::EnumNames<E> {                                                    \
        static constexpr bool kNamed = true;                                         \
        static constexpr std::pair<E, std::string_view> kValues[] = {__VA_ARGS__};   \
    }
