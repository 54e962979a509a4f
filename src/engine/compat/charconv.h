#pragma once
// std::to_chars / std::from_chars, with the floating-point forms that emscripten's libc++ (LLVM 14)
// lacks supplied from printf/strtod. Callers write engine::compat::to_chars; on the native build
// that is the standard library's own. The stand-ins give the shortest text that reads back to the
// same value, as the standard asks; where the standard picks between fixed and scientific by length,
// they follow printf's %g choice instead.
#include <charconv>

namespace engine::compat {

using std::from_chars;
using std::to_chars;

#if defined(__EMSCRIPTEN__)
std::to_chars_result to_chars(char* first, char* last, float value);
std::to_chars_result to_chars(char* first, char* last, double value);
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format);
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format, int precision);
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result from_chars(const char* first, const char* last, float& value);
std::from_chars_result from_chars(const char* first, const char* last, double& value);
#endif

}  // namespace engine::compat
