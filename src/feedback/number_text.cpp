#include "feedback/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Vornel {

namespace {
// `v` is whole already. Health bars and counters print every frame: an integer's digits cost a
// tenth of printf's, and below 2^53 they are the same text.
std::string Whole(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[48];
    if (std::fabs(v) < 0x1p53) return {buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v)).ptr};
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}
}  // namespace

std::string NumberText::F0(float value) {
    return Whole(std::round(static_cast<double>(value)));
}

std::string NumberText::F2(float value) {
    double v = std::round(static_cast<double>(value) * 100) / 100;
    if (v == 0) v = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

std::string NumberText::Ceil(float value) {
    return Whole(std::ceil(static_cast<double>(value)));
}

std::string NumberText::General(float value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

}  // namespace Vornel
