/*
 * Makes mistakes against the engine on purpose and checks that it logs them with a source place
 * and carries on. A test builds what it needs first, then opens a CapturedLog, so that setup
 * output stays out of the counts. The capture takes over the log sink until it goes out of scope,
 * and the tests read its lines directly or through the error filter. Places are matched by file
 * name and colon only, so moving code within the file breaks nothing.
 */
#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Line {
    LogLevel level;
    std::string message, place;
};

// The log lines written while it lives.
struct CapturedLog {
    std::vector<Line> lines;
    CapturedLog() {
        // The sink holds a pointer to this object, so the capture must stay where it was built; a
        // copy or move would leave the sink filling the original.
        log::SetPlacedSink([this](LogLevel l, std::string_view m, const std::string& p) {
            lines.push_back({l, std::string(m), p});
        });
    }
    // Unhooks the sink before the lines are destroyed. No earlier sink is put back, so captures
    // must not be nested: the inner one ending would also end the outer one.
    ~CapturedLog() { log::SetPlacedSink(nullptr); }
    std::vector<Line> Errors() const {
        std::vector<Line> out;
        for (const auto& l : lines)
            if (l.level == LogLevel::Error) out.push_back(l);
        return out;
    }
};

TEST(SoftFailures, AParentingCycleIsRefusedWithTheCallersPlace) {
    Engine engine(testing_support::FixtureSettings());
    GameObject* a = engine.CreateGameObject("a");
    GameObject* b = engine.CreateGameObject("b", &a->transform());
    CapturedLog captured;
    // With b already under a, putting a under b would close the loop a, b, a.
    const struct {
        const char* what;
        Transform* child;
        Transform* parent;
    } cases[] = {{"onto itself", &a->transform(), &a->transform()}, {"under its child", &a->transform(), &b->transform()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        captured.lines.clear();
        c.child->SetParent(c.parent);
        auto errors = captured.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].place.find("soft_failures_test.cpp:"), std::string::npos) << errors[0].place;
        // A refused call must leave the tree as built: a still a root, b still under it.
        EXPECT_EQ(a->transform().parent(), nullptr);
        EXPECT_EQ(b->transform().parent(), &a->transform());
    }
}

struct Twice : Component {};

TEST(SoftFailures, ATypeNameRegisteredTwiceKeepsTheFirstAndNamesBothPlaces) {
    // Registered before the capture starts, so the single error counted below can only come from
    // the second registration.
    TypeRegistrar<Twice, Component> first("SoftFailuresTwice", [](TypeBuilder<Twice>&) {});
    CapturedLog captured;
    TypeRegistrar<Twice, Component> second("SoftFailuresTwice", [](TypeBuilder<Twice>&) {});
    auto errors = captured.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("SoftFailuresTwice"), std::string::npos);
    // Both registrations sit in this file: the message names it twice.
    const std::string& m = errors[0].message;
    size_t at = m.find("soft_failures_test.cpp:");
    // Must stop here on a miss: npos + 1 wraps to 0, and the next search would start over from the
    // beginning.
    ASSERT_NE(at, std::string::npos) << m;
    EXPECT_NE(m.find("soft_failures_test.cpp:", at + 1), std::string::npos) << m;
}

TEST(SoftFailures, LogLinesNameTheirSourcePlace) {
    CapturedLog captured;
    log::Warning("hello");
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_NE(captured.lines[0].place.find("soft_failures_test.cpp:"), std::string::npos);
}

TEST(SoftFailures, ADeadHandleDereferencedSaysWhatAndWhereFrom) {
    Engine engine(testing_support::FixtureSettings());
    GameObject* gone = engine.CreateGameObject("gone");
    // Taken while the object is alive, which is what separates this handle from the one that was
    // never set.
    const Ref<GameObject> stale(gone);
    engine.DestroyImmediate(gone);
    const Ref<GameObject> live(engine.CreateGameObject("live"));
    const struct {
        const char* what;
        Ref<GameObject> handle;
        const char* said;  // null: nothing to say
    } cases[] = {{"destroyed", stale, "a handle to a destroyed engine::GameObject was dereferenced at "},
                 {"never set", Ref<GameObject>(), "an empty handle to engine::GameObject was dereferenced at "},
                 {"live", live, nullptr}};
    CapturedLog captured;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        captured.lines.clear();
        // Called by name to get the raw pointer; writing handle->member would go on to use the
        // null result.
        GameObject* got = c.handle.operator->();
        auto errors = captured.Errors();
        if (!c.said) {
            EXPECT_EQ(got, live.Get());
            EXPECT_TRUE(errors.empty());
            continue;
        }
        EXPECT_EQ(got, nullptr);
        ASSERT_EQ(errors.size(), 1u);
        // rfind from position 0 can match only at the start, so this is a prefix test that leaves
        // the varying tail free.
        EXPECT_EQ(errors[0].message.rfind(c.said, 0), 0u) << errors[0].message;
        // The way there, as module+offset for addr2line: this test binary is on it.
        EXPECT_NE(errors[0].message.find("engine_tests+0x"), std::string::npos) << errors[0].message;
    }
}

}  // namespace

namespace {

// A guard as game code writes one: it may be reached every frame.
bool Guarded(const void* thing) {
    if (!thing) {
        log::WarningOnce("guarded: nothing to work on");
        return false;
    }
    return true;
}

TEST(SoftFailures, AGuardThatFiresEveryFrameLogsOnceWithItsPlace) {
    CapturedLog log;
    for (int i = 0; i < 3; ++i) Guarded(nullptr);
    log::WarningOnce("another guard");  // a second place has its own line
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].message, "guarded: nothing to work on");
    EXPECT_NE(log.lines[0].place.find("soft_failures_test.cpp:"), std::string::npos) << log.lines[0].place;
    // Both places are in this file, so they differ only by where in it the call stands.
    EXPECT_NE(log.lines[0].place, log.lines[1].place);
}

}  // namespace
