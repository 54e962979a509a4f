/*
 * Builds a text trace of the simulation in memory, a summary line per frame, and writes it out in
 * one go at the end. Each frame's objects are folded into one digest in the order the engine
 * visits them, so a changed order alters the digest even when the poses agree. With an empty file
 * name, both steps do nothing.
 */
#include "app/state_trace.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace app {

namespace {
// FNV-1a over raw bytes: the same bits give the same digest on every platform.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

// Copies the value's bytes into a zeroed 64-bit integer, so T may be at most 8 bytes. On a
// little-endian machine 1.0f prints as 3f800000.
template <class T>
uint64_t Bits(T v) {
    uint64_t out = 0;
    std::memcpy(&out, &v, sizeof v);
    return out;
}

// snprintf returns the length the whole text needs, so the count is capped at the 511 characters
// the buffer can hold.
void Append(std::string& text, const char* format, auto... args) {
    char line[512];
    const int n = std::snprintf(line, sizeof line, format, args...);
    if (n > 0) text.append(line, std::min<size_t>(static_cast<size_t>(n), sizeof line - 1));
}
}  // namespace

void StateTrace::AfterFrame(engine::Engine& engine) {
    if (!enabled()) return;
    const engine::Time& time = engine.time();
    const auto frame = static_cast<long long>(time.frameCount);
    Digest poses;
    long long objects = 0;
    // Gathered apart because the summary line, known only after the visit, has to come before it.
    std::string detail;
    engine::Vector3 hero{};
    engine.ForEachObject(false, [&](engine::GameObject* go) {
        // The world only: the interface is laid out from it, and the testers' build adds its own.
        if (go->GetComponent<engine::ui::RectTransform>()) return;
        const engine::Transform& t = go->transform();
        const engine::Vector3 p = t.position();
        const engine::Quaternion q = t.rotation();
        const float pose[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
        poses.Add(go->name.data(), go->name.size());
        poses.Add(pose, sizeof pose);
        ++objects;
        if (go->CompareTag("Player")) hero = p;
        if (frame == objectsFrame_)
            Append(detail, "  %s %08" PRIx64 " %08" PRIx64 " %08" PRIx64 " %.9g %.9g %.9g\n", go->name.c_str(),
                   Bits(p.x), Bits(p.y), Bits(p.z), p.x, p.y, p.z);
    });
    Append(text_, "%lld time=%016" PRIx64 " draws=%" PRIu64 " objects=%lld poses=%016" PRIx64 " hero=%.9g,%.9g,%.9g\n",
           frame, Bits(time.time), engine.random().draws(), objects, poses.h, hero.x, hero.y, hero.z);
    text_ += detail;
}

bool StateTrace::Write(std::string& error) const {
    if (!enabled()) return true;
    std::FILE* out = std::fopen(file_.c_str(), "w");
    if (!out) return error = "cannot write " + file_, false;
    const bool written = std::fwrite(text_.data(), 1, text_.size(), out) == text_.size();
    // fclose stands first in the test so the file is closed even after a short write, and its
    // result reports buffered data that failed to reach the file.
    if (std::fclose(out) != 0 || !written) return error = "cannot write " + file_, false;
    return true;
}

}  // namespace app
