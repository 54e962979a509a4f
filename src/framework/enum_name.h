#pragma once
// The authored name of an enum value, or its number when the enum has no names or the value none.
#include "engine/core/enum_names.h"

#include <string>
#include <type_traits>

namespace Vornel {

template <class E>
std::string EnumName(E value) {
    if constexpr (std::is_enum_v<E>) {
        if constexpr (engine::EnumNames<E>::kNamed) {
            for (const auto& [v, name] : engine::EnumNames<E>::kValues)
                if (v == value) return std::string(name);
        }
        return std::to_string(static_cast<std::underlying_type_t<E>>(value));
    } else {
        return std::to_string(value);
    }
}

}  // namespace Vornel
