/*
 * Supplies to_chars and from_chars for float and double in the Emscripten build, on top of
 * snprintf, strtof and strtod. Writing without a precision tries growing digit counts until the
 * text reads back as the same value; with a precision it prints once. Both end in Copy, which
 * checks the room. Reading goes through Parse, which narrows what the C functions accept and turns
 * their results into from_chars ones.
 */
#include "engine/compat/charconv.h"

#if defined(__EMSCRIPTEN__)
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::compat {

namespace {
// Reads in the value's own type: 0.1f is matched by "0.1" as a float, but as a double it would
// need many more digits.
template <class T>
T ReadBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// Writes no terminating zero, and writes nothing at all when the text does not fit.
std::to_chars_result Copy(char* first, char* last, const char* text) {
    const size_t n = std::strlen(text);
    if (static_cast<size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, text, n);
    return {first + n, std::errc()};
}

// The fewest digits that read back as `value`: in fixed notation (decimals), in scientific
// (significant digits), or whichever of the two is shorter, fixed on a tie, as the standard asks.
template <class T>
std::string Shortest(T value, const char* pattern, int from, int most) {
    // Room for the longest case: a sign, 309 digits, the point and 120 decimals make 431
    // characters.
    char text[512];
    // NaN never equals itself, so it runs through every count and still ends as its plain name.
    for (int p = from; p <= most; ++p) {
        std::snprintf(text, sizeof text, pattern, p, static_cast<double>(value));
        if (ReadBack<T>(text) == value) break;
    }
    return text;
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, bool fixedOnly) {
    const std::string fixed = Shortest(value, "%.*f", 0, 120);
    if (fixedOnly) return Copy(first, last, fixed.c_str());
    // 8 and 16 decimals after the leading digit give 9 and 17 significant digits, enough for any
    // finite float or double to read back. 1000 stays "1000" against "1e+03", while 100000 becomes
    // "1e+05".
    const std::string scientific = Shortest(value, "%.*e", 0, std::is_same_v<T, float> ? 8 : 16);
    return Copy(first, last, (scientific.size() < fixed.size() ? scientific : fixed).c_str());
}

template <class T>
std::to_chars_result Format(char* first, char* last, T value, std::chars_format format, int precision) {
    char text[512];
    // With precision 2, 1234 gives "1234.00", "1.23e+03" or "1.2e+03": the last pattern counts
    // significant digits, not decimals.
    const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                       : format == std::chars_format::scientific ? "%.*e"
                                                                 : "%.*g";
    std::snprintf(text, sizeof text, pattern, precision, static_cast<double>(value));
    return Copy(first, last, text);
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    // from_chars takes no leading space or plus sign, and no hexadecimal without being asked.
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    // The C functions need a terminating zero, which the caller's range may not have.
    std::string text(first, last);
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);  // "0x1p3" reads as 0, stopping at the x
    char* end = nullptr;
    // They set errno on a range error but do not clear it on success, so an old ERANGE would be
    // taken for a new one.
    errno = 0;
    const T parsed = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    // The offset in the copy is the same in the caller's text: "1.5abc" ends at first + 3.
    const char* ptr = first + (end - text.c_str());
    // `value` keeps its old content on either error, though here ptr is already past the number.
    if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc()};
}
}  // namespace

std::to_chars_result to_chars(char* first, char* last, float value) { return Shortest(first, last, value, false); }
std::to_chars_result to_chars(char* first, char* last, double value) { return Shortest(first, last, value, false); }
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format) {
    return Shortest(first, last, value, format == std::chars_format::fixed);
}
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format) {
    return Shortest(first, last, value, format == std::chars_format::fixed);
}
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format, int precision) {
    return Format(first, last, value, format, precision);
}
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision) {
    return Format(first, last, value, format, precision);
}
// The overload picks the range: "1e50" is out of range here but reads well as a double.
std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}
std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

}  // namespace engine::compat
#endif
