// My: counters shown in texts, number and clock formatting, sums and extremes of lists.
#include "util/my.h"

#include "engine/compat/charconv.h"
#include <cstdint>
#include <limits>

namespace Vornel {

namespace {

int ToInt(double v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// "F0" / "F1": rounded half away from zero, with a point whatever the locale.
std::string Fixed(double v, int decimals) {
    if (decimals == 0) v = std::round(v);
    char buf[400];
    auto r = engine::compat::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

int My::ParseInt(const std::string& text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    int value = 0;
    engine::compat::from_chars(text.data() + i + (text[i] == '+'), text.data() + text.size(), value);
    return value;  // a text that holds no integer counts from 0
}

std::string My::ScoreLerp(std::string& text, float count, float t) {
    const int a = ParseInt(text);
    // nearbyint rounds ties to even in the default rounding mode.
    int b = ToInt(std::nearbyint(engine::Lerp(static_cast<float>(a), count, t)));
    if (b == a && count != static_cast<float>(b)) b += count > static_cast<float>(b) ? 1 : -1;
    text = std::to_string(b);
    return text;
}

engine::Tween My::CountTween(const engine::Object& target, int from, int to, float time,
                             std::function<void(const std::string&)> write) {
    auto& tweens = engine::Tweens();
    tweens.Kill(&target);
    auto show = [write](float v) { write(std::to_string(ToInt(std::nearbyint(v)))); };
    return tweens.Value(static_cast<float>(from), static_cast<float>(to), time, show)
        .SetTarget(&target)
        .OnComplete([write, to] { write(std::to_string(to)); });
}

std::string My::ScoreShow(double Score) {
    static const std::vector<std::string> kSuffixes = [] {
        std::vector<std::string> s = {"", "k", "M", "B", "T"};
        for (char first : {'a', 'b'})
            for (char second = 'a'; second <= 'z'; ++second) s.push_back(std::string{first, second});
        return s;
    }();
    size_t i = 0;
    // Past the last suffix the number grows instead of reading past the table.
    while (i + 1 < kSuffixes.size() && Score >= 990) {
        ++i;
        Score = std::floor(Score / 100) / 10;
    }
    bool whole = Score == std::floor(Score);
    return Fixed(Score, (i == 0 || whole || Score > 100) ? 0 : 1) + kSuffixes[i];
}

std::string My::TimeMinSec(float Timer, bool msecs, bool hours) {
    const int s = ToInt(std::fmod(Timer, 60.0f));
    const int h = ToInt((Timer - std::fmod(Timer, 3600.0f)) / 3600.0f);
    const int m = ToInt((Timer - std::fmod(Timer, 60.0f) - (hours ? static_cast<float>(h) * 3600.0f : 0.0f)) / 60.0f);
    std::string text = TwoDigits(m) + ":" + TwoDigits(s);
    if (msecs) text += ":" + Fixed(std::fmod(Timer, 1.0f) * 100.0f, 0);
    if (hours) text = std::to_string(h) + ":" + text;
    return text;
}

int My::Summ(std::span<const int> values) {
    uint32_t sum = 0;  // wraps like the int it stands for, without undefined overflow
    for (int v : values) sum += static_cast<uint32_t>(v);
    return static_cast<int>(sum);
}

float My::Summ(std::span<const float> values) {
    float sum = 0;
    for (float v : values) sum += v;
    return sum;
}

namespace {
// The extreme value first (only strictly better elements replace the start value), then the index
// of its first occurrence: -1 when no element beat or equalled the start value.
template <class T, class Better>
int IndexOfExtreme(std::span<const T> values, T startValue, Better better) {
    T extreme = startValue;
    for (T v : values)
        if (better(v, extreme)) extreme = v;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == extreme) return static_cast<int>(i);
    return -1;
}
}  // namespace

int My::Minimal(std::span<const int> values) {
    return IndexOfExtreme(values, std::numeric_limits<int>::max(), std::less<int>());
}
int My::Minimal(std::span<const float> values) {
    return IndexOfExtreme(values, std::numeric_limits<float>::max(), std::less<float>());
}
int My::Maximal(std::span<const int> values) {
    return IndexOfExtreme(values, std::numeric_limits<int>::lowest(), std::greater<int>());
}
int My::Maximal(std::span<const float> values) {
    return IndexOfExtreme(values, std::numeric_limits<float>::lowest(), std::greater<float>());
}

}  // namespace Vornel
