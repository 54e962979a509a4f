#pragma once
// Base64 with the standard alphabet and padding. Decoding is strict: a wrong length, a character
// outside the alphabet, padding anywhere but the end or non-zero bits under the padding make it
// fail, so a damaged stored value is recognised instead of read as other bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
